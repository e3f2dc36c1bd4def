#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"

namespace engine {
class World;
}

namespace Valdrin::Prefabs {

// How a burst of particles looks: how many, for how long, how fast, how big, pulled which way.
struct BurstLook {
  int count;
  float lifetime;
  float speed;
  float size;
  glm::vec2 gravity;
  engine::Color color;
};

// Gives `object` a ParticleSystem that bursts with `look`.
void AddBurst(engine::GameObject& object, const BurstLook& look, int sortingLayer,
              int orderInLayer = 0);

// A pooled one-shot effect: bursts its ParticleSystem each time it is taken from the pool and goes
// back to the pool once the particles have faded.
class EffectBurst : public engine::Behaviour {
 protected:
  void OnEnable() override;
};

// Dust kicked up at the feet while the object is active (the hero's fxRun).
class RunDust : public engine::Behaviour {
 public:
  float interval = 0.12f;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float untilNext_ = 0;
};

// The small effects the hero records name: "fx.jumpDust" (jump and hard landing), "fx.dashTrail"
// and "fx.wallCling".
struct EffectTemplates {
  static constexpr std::string_view kJumpDust = "fx.jumpDust";
  static constexpr std::string_view kDashTrail = "fx.dashTrail";
  static constexpr std::string_view kWallCling = "fx.wallCling";

  static void Register(engine::World& world);
  // Adds the running dust's particles and RunDust to `object`.
  static void AddRunDust(engine::GameObject& object);
};

}  // namespace Valdrin::Prefabs
