#include "game/data/TimeUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace Utilities {

std::string TimeUtil::ShowTimer(float elapsedTime, ShowTimerType type) {
  double t = std::isnan(elapsedTime) ? 0.0 : std::max(0.0, static_cast<double>(elapsedTime));
  // Beyond this the minutes would not fit the counter; a clock that far gone shows its limit.
  const double limit = static_cast<double>(std::numeric_limits<int>::max()) * 60;
  if (t > limit) t = limit;
  long long minutes = static_cast<long long>(t / 60);
  int seconds = static_cast<int>(std::fmod(t, 60.0));
  if (type == ShowTimerType::ms) return fmt::format("{}m {:02}s", minutes, seconds);
  return fmt::format("{}:{:02}", minutes, seconds);
}

}  // namespace Utilities
