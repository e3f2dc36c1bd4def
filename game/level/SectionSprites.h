#pragma once

#include <set>
#include <string>
#include <vector>

#include "game/level/SectionData.h"
#include "game/level/SectionIssue.h"

namespace Valdrin::Maps {

// The pictures a section names (its backdrop layers and decorations) that no sprite recipe
// draws: in play they would show as magenta check markers.
std::vector<SectionIssue> UnknownSprites(const SectionData& section,
                                         const std::set<std::string>& spriteIds);

}  // namespace Valdrin::Maps
