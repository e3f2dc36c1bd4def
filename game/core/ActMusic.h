#pragma once

#include <string_view>

namespace Valdrin {

// The music loop of each act's levels (ids of the sound book), by act index from 0; an act
// without a loop of its own plays the generic level loop.
constexpr std::string_view ActMusicClip(int act) {
  switch (act) {
    case 0:
      return "Music1";
    case 1:
      return "music.caverns";
    case 2:
      return "music.harbour";
    case 3:
      return "music.citadel";
    default:
      return "Music2";
  }
}

}  // namespace Valdrin
