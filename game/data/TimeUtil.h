#pragma once

#include <string>

#include "game/config/MapAndUiEnums.h"

namespace Utilities {

// Play time as minutes and seconds: 2:05 or 2m 05s.
struct TimeUtil {
  static std::string ShowTimer(float elapsedTime, ShowTimerType type);
};

}  // namespace Utilities
