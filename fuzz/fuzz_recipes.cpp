// Sprite and sound recipe files are authored content: any text is read or refused with a message.
// What is read is also drawn and rendered, as the game does at start-up, so a recipe that passes
// cannot crash or exhaust memory later.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "app/art/SpriteBook.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/JsonFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  nlohmann::json doc;
  try {
    doc = engine::ParseJson(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  }
  try {
    auto book = Valdrin::Art::SpriteBook::Parse(doc, "fuzz-sprites");
    // At a sixteenth of the size: every shape still goes through the drawing code, and the whole
    // book of the game stays well under the time limit of one run.
    for (auto& [id, recipe] : book.Recipes()) book.Rasterise(id, 1.0f / 16);
  } catch (const std::runtime_error&) {
  }
  try {
    auto sounds = engine::SoundBank::Parse(doc, "fuzz-sounds");
    // A low rate keeps each run short; the length of what is rendered is what matters.
    for (auto& [id, effect] : sounds.effects) sounds.Render(id, 4000);
    for (auto& [id, music] : sounds.music) sounds.Render(id, 4000);
  } catch (const std::runtime_error&) {
  }
  return 0;
}
