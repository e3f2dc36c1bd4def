#pragma once

#include <iosfwd>
#include <string>

namespace Valdrin::App {

// The designer's pictures of sections: a whole section drawn to one PNG with no window, its tiles,
// plants, platforms, elevators, pickups and chest as the game builds them, under the designer's
// overlay (enemy markers, arenas and their spawn points, gates and where they lead, revive points,
// traps, a ruler every ten tiles). The backdrop is left out so the map reads clearly.
struct SectionRender {
  // Pixels per tile; sections wider than kMaxWidth pixels are drawn smaller.
  static constexpr int kPixelsPerTile = 16;
  static constexpr int kMaxWidth = 8192;

  // `valdrin --render-section ID OUT.png`: returns the exit status (1 for an unknown or broken
  // section, listing its problems, or a file that cannot be written).
  static int Section(const std::string& assetsDir, const std::string& id, const std::string& png,
                     std::ostream& out, std::ostream& err);
  // `valdrin --render-level A:L DIR`: every section of the level as DIR/<id>.png.
  static int Level(const std::string& assetsDir, int act, int level, const std::string& dir,
                   std::ostream& out, std::ostream& err);
};

}  // namespace Valdrin::App
