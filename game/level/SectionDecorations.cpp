/*
 * Reads one decoration from its JSON fields and adds it to the section only if its sprite, size
 * and depth hold up. A problem clears a flag instead of ending the function, so a single pass can
 * report several of them.
 */
#include "game/level/SectionDecorations.h"

#include <fmt/format.h>

#include "game/level/SectionGeometry.h"

namespace Valdrin::Maps {

void ReadDecoration(JsonFields& f, SectionData& section, const SourceRef& source,
                    glm::vec2 position) {
  IssueSink& issues = f.issues();
  // The position lies on the bottom edge of a tile, so the probe goes half a tile up: with tiles
  // of 2, y 4 is looked up at y 5, clear of the border between two rows.
  glm::ivec2 cell = TileAt(section, position + glm::vec2(0, section.tileSize / 2));
  std::string place = fmt::format("map row {}, column {}", cell.y, cell.x);
  DecorationData d;
  d.source = source;
  d.position = position;
  bool sound = true;
  auto sprite = f.Text("sprite");
  if (!f.Has("sprite"))
    issues.Error(source.where,
                 fmt::format("the decoration at {} needs its \"sprite\" (a prop.* id)", place));
  if (sprite && sprite->empty()) issues.Error(f.PathOf("sprite"), "the sprite id is empty");
  if (!sprite || sprite->empty()) sound = false;
  if (sprite) d.sprite = *sprite;

  if (!f.Has("size")) {
    issues.Error(
        source.where,
        fmt::format("the decoration at {} needs its \"size\": [width, height] in tiles", place));
    sound = false;
  } else if (auto size = f.Pair("size")) {
    for (double v : {size->first, size->second})
      if (!Content::Ranges::kDecorationSize.Contains(v)) {
        issues.Error(f.PathOf("size"), Content::Ranges::kDecorationSize.Problem(v));
        sound = false;
      }
    // Turns tiles into world units: [3, 2] with tiles of 2 becomes 6 by 4.
    d.size = glm::vec2(static_cast<float>(size->first), static_cast<float>(size->second)) *
             section.tileSize;
  } else {
    sound = false;
  }

  // Optional: without it, or with "props", the default depth stays.
  if (auto depth = f.Text("depth")) {
    if (*depth == "back")
      d.depth = DecorationDepth::back;
    else if (*depth == "front")
      d.depth = DecorationDepth::front;
    else if (*depth != "props") {
      issues.Error(f.PathOf("depth"),
                   fmt::format("unknown depth \"{}\" (known: back, props, front)", *depth));
      sound = false;
    }
  }
  d.flipX = f.Bool("flip").value_or(false);
  if (sound) section.decorations.push_back(std::move(d));
}

}  // namespace Valdrin::Maps
