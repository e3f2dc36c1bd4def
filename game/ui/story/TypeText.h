#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {
class Text;
class World;
}  // namespace engine

namespace Valdrin::UI {

// Every typed character is followed by this wait: a sentence of n characters takes n times it.
inline constexpr float kTypingSeconds = 0.025f;

// End of the UTF-8 character that starts at `at` (a broken sequence counts byte by byte), so a
// typed text never shows half a character.
std::size_t NextCharEnd(std::string_view text, std::size_t at);

// Types `text` into `label` a character at a time in scaled game time. Call Step() once a frame
// from the routine that owns the typing; characters due in the same frame appear together, so the
// pace does not depend on the frame rate.
class Typewriter {
 public:
  Typewriter(engine::World& world, engine::Ref<engine::Text> label, std::string text);
  // Shows what is due by now; true once every character shows and its wait has passed (at once
  // for an empty text).
  bool Step();

 private:
  engine::World& world_;
  engine::Ref<engine::Text> label_;
  std::string text_;
  std::size_t count_ = 0, shown_ = 0, shownBytes_ = 0;
  double start_ = 0;
};

// A press that should advance a typed text: a pointer going down anywhere on the screen in this
// frame, or Submit (Enter, the gamepad's A) or Jump pressed. Keep one per presenter.
class TapWatch {
 public:
  bool Began(engine::World& world);

 private:
  bool wasDown_ = true;
};

}  // namespace Valdrin::UI
