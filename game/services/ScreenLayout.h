#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

namespace ThirdPartySDK {

// The few layout pieces of the services' own screens (the loading screen, the ad network's
// sponsor cards and consent form), in the game's UI style: panels #232842, gold accents, text
// #F4F4F8 with a dark outline. Positions are anchored positions in canvas units (1920 x 1080,
// y down) from the anchor, the parent's centre unless given.
struct ScreenLayout {
  static constexpr std::uint32_t kPanel = 0x232842;
  static constexpr std::uint32_t kNight = 0x1B1F3B;
  static constexpr std::uint32_t kText = 0xF4F4F8;
  static constexpr std::uint32_t kInk = 0x15182B;
  static constexpr std::uint32_t kGold = 0xF2C14E;

  engine::World& world;

  engine::GameObject* Node(engine::GameObject* parent, std::string name, glm::vec2 pos,
                           glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f}) const;
  engine::GameObject* Fill(engine::GameObject* parent, std::string name) const;
  engine::Image* Sprite(engine::GameObject* parent, std::string name, std::string spriteId,
                        glm::vec2 pos, glm::vec2 size) const;
  engine::Image* Panel(engine::GameObject* parent, std::string name, glm::vec2 pos,
                       glm::vec2 size) const;
  engine::Text* Label(engine::GameObject* parent, std::string name, std::string text, glm::vec2 pos,
                      glm::vec2 size, float fontSize, std::uint32_t rgb = kText) const;
  engine::Button* TextButton(engine::GameObject* parent, std::string name, std::string text,
                             glm::vec2 pos, bool primary, std::function<void()> onClick,
                             glm::vec2 size = {360, 110}) const;
  // A full-screen root (inactive) on a canvas of its own with an opacity group, over a backdrop of
  // the night colour at `dim` opacity that catches the pointer. Kept across scene loads when asked.
  engine::GameObject* Screen(std::string name, int sortOrder, float dim,
                             bool keepAcrossScenes) const;
};

}  // namespace ThirdPartySDK
