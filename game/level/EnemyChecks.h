#pragma once

#include "game/level/SectionData.h"
#include "game/level/SectionJson.h"

namespace Valdrin::Maps {

// Every enemy type a section names (markers, arena spawn points and turns) must be one the game
// can build (game/config/EnemyKinds.h): otherwise the level would ask for it at play time.
void CheckEnemyKinds(const SectionData& section, IssueSink& issues);

}  // namespace Valdrin::Maps
