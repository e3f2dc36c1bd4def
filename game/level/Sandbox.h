#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "game/config/HeroEnums.h"

namespace engine {
class World;
}

namespace Valdrin::Maps {

// A small test map to try the hero in, in the game's units (tiles of 2, the hero 8 tall): a ground
// row of act-1 tiles, jump-through platforms, two pillars to cling to and jump between, a coin,
// the parallax backdrop, a following camera and the on-screen controls.
struct Sandbox {
  static constexpr std::string_view kScene = "Sandbox";
  static constexpr float kTile = 2;
  // Where the hero's feet start.
  static constexpr glm::vec2 kSpawn{8, 0};
  // The tops of the ground and of the platforms (x from, x to, y), in world units.
  struct Ledge {
    float x0, x1, y;
  };
  static constexpr Ledge kGround{-32, 224, 0};
  static constexpr Ledge kPlatforms[] = {{32, 48, 10}, {60, 76, 18}, {92, 112, 12}, {132, 144, 22}};
  // Solid pillars with cling areas on both sides, from kClingFrom up to their top.
  struct Pillar {
    float x0, x1, height;
  };
  static constexpr Pillar kPillars[] = {{160, 164, 40}, {178, 182, 40}};
  static constexpr float kClingFrom = 10;
  static constexpr float kClingWidth = 0.6f;
  static constexpr glm::vec2 kCoin{68, 23.2f};
  static constexpr float kCameraSize = 18;

  // `hero` picks the hero to play; without it the sandbox plays the saved choice.
  static void Register(engine::World& world, std::optional<CharacterType> hero = {});
  static void Build(engine::World& world, std::optional<CharacterType> hero = {});
  // The hero's registered template: `hero`, else the DataManager's current hero; empty when
  // there is no such template.
  static std::string HeroTemplate(engine::World& world, std::optional<CharacterType> hero);
};

// Spins a coin around its vertical axis and bobs it; the hero collects it by touching it.
class SandboxCoinSpin : public engine::Behaviour {
 protected:
  void Start() override;
  void Update() override;

 private:
  glm::vec2 home_{0, 0};
  float hiddenUntil_ = 0;
};

// Starts the AudioSource beside it (the sandbox's music loop).
class SandboxMusic : public engine::Behaviour {
 protected:
  void Start() override;
};

}  // namespace Valdrin::Maps
