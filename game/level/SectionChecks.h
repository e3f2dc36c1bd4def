#pragma once

#include "game/level/SectionData.h"
#include "game/level/SectionJson.h"

namespace Valdrin::Maps {

// The checks that need the whole file read: gates, arenas, abysses and their revive points, map
// ends. Also works out the abyss boxes and the revive point of each.
void CheckSection(SectionData& section, IssueSink& issues);

}  // namespace Valdrin::Maps
