#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/Renderer.h"

namespace engine {
class World;
}

namespace Valdrin::Maps {

// A small test map to try the hero in: a ground row of act-1 tiles, a few platforms, a coin, the
// parallax backdrop, a following camera and the on-screen controls.
struct Sandbox {
  static constexpr std::string_view kScene = "Sandbox";
  // When a template of this name exists, the sandbox spawns it as the hero; until the hero's
  // template lands it spawns the SandboxRunner stand-in below.
  static constexpr std::string_view kHeroTemplate = "Hero";
  static constexpr glm::vec2 kSpawn{2, 0};
  // The tops of the ground and of the platforms (x from, x to, y), in world units.
  struct Ledge {
    float x0, x1, y;
  };
  static constexpr Ledge kGround{-8, 56, 0};
  static constexpr Ledge kPlatforms[] = {{8, 12, 2.5f}, {15, 19, 4.5f}, {23, 28, 3}, {33, 36, 5.5f}};
  static constexpr glm::vec2 kCoin{17, 5.8f};

  static void Register(engine::World& world);
  static void Build(engine::World& world);
};

// Stand-in for the hero while its movement is being written: runs on the Horizontal axis (or the
// "player" joystick), jumps from the ground or a platform on Jump, dashes on Dash, falls onto
// ledges from above. Shown as Luna Shadow's skeleton (idle, run, jump, fall, dash), or as a few
// shapes in her colours when the skeleton cannot be loaded.
class SandboxRunner : public engine::Behaviour {
 public:
  float runSpeed = 6;
  float jumpSpeed = 13;
  float gravity = 32;
  float dashSpeed = 16;
  float dashTime = 0.18f;

  glm::vec2 velocity{0, 0};
  bool grounded = false;
  bool facingRight = true;

 protected:
  void Update() override;

 private:
  void Animate();
  float dashLeft_ = 0;
  std::string playing_;
};

class SandboxRunnerView : public engine::Drawable {
 public:
  void Draw(engine::DrawList& list) override;
};

// Spins a coin around its vertical axis and bobs it; the runner collects it by touching it.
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
