/*
 * Turns a string into text that appears over time, one whole UTF-8 character after another. The
 * typewriter counts the characters once when built, then each step works out from the clock how
 * long the visible prefix should be. A separate watcher turns a held pointer into single presses.
 */
#include "game/ui/story/TypeText.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/NavigationControls.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Controls.h"

namespace Valdrin::UI {

std::size_t NextCharEnd(std::string_view text, std::size_t at) {
  if (at >= text.size()) return text.size();
  auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 1;
  // A cut-off or malformed sequence advances by one byte, so loops over the text still move
  // forward.
  for (std::size_t i = 1; i < length; ++i)
    if (at + i >= text.size() || (static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
      return at + 1;
  return at + length;
}

Typewriter::Typewriter(engine::World& world, engine::Ref<engine::Text> label, std::string text)
    : world_(world), label_(label), text_(std::move(text)) {
  for (std::size_t at = 0; at < text_.size(); at = NextCharEnd(text_, at)) ++count_;
  start_ = world_.time().TimeSinceStart();
  if (label_) label_->text.clear();
}

bool Typewriter::Step() {
  double elapsed = world_.time().TimeSinceStart() - start_;
  // Character i shows after i waits; the text is done after `count_` waits.
  auto due = static_cast<std::size_t>(std::floor(elapsed / kTypingSeconds + 1e-6)) + 1;
  // At 0.06 s elapsed, 0.06 / 0.025 is 2.4, so three characters are due. The small epsilon keeps
  // rounding from delaying one.
  while (shown_ < count_ && shown_ < due) {
    shownBytes_ = NextCharEnd(text_, shownBytes_);
    ++shown_;
  }
  if (label_) label_->text = text_.substr(0, shownBytes_);
  return elapsed + 1e-6 >= static_cast<double>(count_) * kTypingSeconds;
}

bool TapWatch::Began(engine::World& world) {
  bool down = world.Get<engine::UiSystem>().AnyPointerDown();
  // With `wasDown_` starting true, a pointer already held at the first call must lift before it
  // counts.
  bool began = down && !wasDown_;
  wasDown_ = down;
  auto& input = world.Get<engine::Input>();
  return began || input.GetButtonDown(engine::NavigationControls::kSubmit) ||
         input.GetButtonDown(Controls::kJump);
}

}  // namespace Valdrin::UI
