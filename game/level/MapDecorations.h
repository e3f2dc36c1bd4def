#pragma once

#include "engine/animator/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/config/MapAndUiEnums.h"

namespace Valdrin::Maps {

// A plant that sways and reacts when the hero brushes through it; butterflies fly up instead.
class FlowerAndGrassAnimation : public engine::Behaviour {
 public:
  FlowerAndGrassType type = FlowerAndGrassType::grass1;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ParticleSystem> butterfliesFx;

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void SetVariant();
};

// A platform the hero jumps through from below and rides once it lands on it: `groundPlayer` is
// solid only while the hero stands in the platform's area without rising.
class JumpPlatformAnimation : public engine::Behaviour {
 public:
  RoadJumpType jumpType = RoadJumpType::None;
  engine::Ref<engine::Collider> groundPlayer;
  engine::Ref<engine::Animator> animator;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void SetJumpType();
};

}  // namespace Valdrin::Maps
