#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "game/level/SectionData.h"
#include "game/level/SectionJson.h"

namespace Valdrin::Maps {

// Reads a "woodFalling" object: logs dropping from its cell (`position`, the cell's bottom
// middle) while the hero is inside its fall area. `hasArea` says whether the object gave an
// "area" at all; `area` is that area when it could be read (a bad one is already reported).
void ReadWoodFalling(JsonFields& f, SectionData& section, const SourceRef& source,
                     glm::vec2 position, bool hasArea, std::optional<WorldRect> area);

}  // namespace Valdrin::Maps
