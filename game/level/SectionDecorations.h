#pragma once

#include <glm/vec2.hpp>

#include "game/level/SectionData.h"
#include "game/level/SectionJson.h"

namespace Valdrin::Maps {

// Reads a "decoration" object: a picture (`sprite`, `size` [w, h] in tiles) standing with its
// bottom middle on `position`, optionally mirrored (`flip`) and drawn at a `depth` other than
// among the props.
void ReadDecoration(JsonFields& f, SectionData& section, const SourceRef& source,
                    glm::vec2 position);

}  // namespace Valdrin::Maps
