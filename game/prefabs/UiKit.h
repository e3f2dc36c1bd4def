#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

namespace Valdrin::UI {
class ToggleSwitch;
}

// Small builders for the windows' layouts, in the game's one UI style: panels #232842 at 85 %,
// gold-bordered primary buttons, DejaVu Sans Bold text #F4F4F8. Positions are anchored positions
// in canvas units (1920 x 1080, y down) from the anchor point, which is the parent's centre
// unless given.
namespace Valdrin::Prefabs {

namespace Style {
inline constexpr std::uint32_t kPanel = 0x232842;
inline constexpr float kPanelAlpha = 0.85f;
inline constexpr std::uint32_t kGold = 0xF2C14E;
inline constexpr std::uint32_t kText = 0xF4F4F8;
inline constexpr std::uint32_t kInk = 0x15182B;
inline constexpr std::uint32_t kNight = 0x1B1F3B;
inline constexpr float kTitleSize = 56;
inline constexpr float kLabelSize = 40;
}  // namespace Style

class UiKit {
 public:
  explicit UiKit(engine::World& world) : world_(world) {}

  engine::World& world() const { return world_; }

  // An empty rectangle.
  engine::GameObject* Node(engine::GameObject* parent, std::string name, glm::vec2 pos,
                           glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f}) const;
  // A rectangle filling its parent.
  engine::GameObject* Fill(engine::GameObject* parent, std::string name) const;
  // A full-screen plain colour (backdrops); catches the pointer so nothing below is pressed.
  engine::Image* Backdrop(engine::GameObject* parent, std::string name,
                          const engine::Color& color) const;
  engine::Image* Panel(engine::GameObject* parent, std::string name, glm::vec2 pos,
                       glm::vec2 size) const;
  // A window's body, centred on it: a panel without the see-through, so a popup covers what is
  // under it (the level screen's panels and finger, another popup) instead of letting it show
  // through its backdrop.
  engine::Image* WindowBody(engine::GameObject* window, glm::vec2 size) const;
  engine::Text* Label(engine::GameObject* parent, std::string name, std::string text, glm::vec2 pos,
                      glm::vec2 size, float fontSize = Style::kLabelSize) const;
  engine::Image* Sprite(engine::GameObject* parent, std::string name, std::string spriteId,
                        glm::vec2 pos, glm::vec2 size) const;
  // Makes `button` the main action of the window it belongs to (focused when the window opens).
  static engine::Button* MainAction(engine::Button* button);
  // A wide button with a label: gold-bordered when primary. A primary button is its window's main
  // action.
  engine::Button* TextButton(engine::GameObject* parent, std::string name, std::string label,
                             glm::vec2 pos, bool primary, std::function<void()> onClick,
                             glm::vec2 size = {360, 110}) const;
  // A round button showing a sprite (close, back, settings, play).
  engine::Button* IconButton(engine::GameObject* parent, std::string name, std::string spriteId,
                             glm::vec2 pos, std::function<void()> onClick, float size = 120) const;
  // A labelled sliding switch (track, handle and icon); starts in the on position.
  UI::ToggleSwitch* Switch(engine::GameObject* parent, std::string name, std::string iconSprite,
                           std::string label, glm::vec2 pos) const;

 private:
  engine::World& world_;
};

}  // namespace Valdrin::Prefabs
