/*
 * Plays the reactions of plants and jump-through platforms when a collider tagged as the player
 * touches their trigger areas. Plants and platforms fire an animator trigger and then set the
 * integer that picks the variant; butterflies play a particle effect instead. A platform also
 * switches its ground collider between trigger and solid by the hero's vertical speed, and carries
 * the hero as its child while it is not rising.
 */
#include "game/level/MapDecorations.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/level/LevelHero.h"

namespace Valdrin::Maps {

namespace {

constexpr std::string_view kPlayerTag = "Player";

bool IsHero(const engine::Collider& other) { return other.gameObject().CompareTag(kPlayerTag); }

}  // namespace

void FlowerAndGrassAnimation::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
  if (type == FlowerAndGrassType::butterflies && !butterfliesFx)
    butterfliesFx = GetComponentInChildren<engine::ParticleSystem>(true);
}

void FlowerAndGrassAnimation::Start() {
  if (type == FlowerAndGrassType::butterflies || !animator) return;
  animator->SetTrigger("Idle");
  SetVariant();
}

void FlowerAndGrassAnimation::OnTriggerEnter(engine::Collider& other) {
  if (!IsHero(other)) return;
  if (type == FlowerAndGrassType::butterflies) {
    if (butterfliesFx) butterfliesFx->Play();
    return;
  }
  if (!animator) return;
  animator->SetTrigger("Impact");
  SetVariant();
}

void FlowerAndGrassAnimation::SetVariant() {
  // The enum's own number goes to the animator, so renumbering FlowerAndGrassType would change the
  // variant picked.
  int value = static_cast<int>(type);
  switch (type) {
    case FlowerAndGrassType::flower1:
    case FlowerAndGrassType::flower2:
    case FlowerAndGrassType::flower3:
    case FlowerAndGrassType::flower4:
      animator->SetInteger("Flower", value);
      break;
    case FlowerAndGrassType::grass1:
    case FlowerAndGrassType::grass2:
      animator->SetInteger("Grass", value);
      break;
    case FlowerAndGrassType::vine1:
    case FlowerAndGrassType::vine2:
      animator->SetInteger("VineType", value);
      break;
    default:
      break;
  }
  // Neighbouring plants move out of step.
  animator->speed = world().random().Range(0.5f, 1.5f);
}

void JumpPlatformAnimation::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

void JumpPlatformAnimation::Start() {
  if (!animator) return;
  animator->SetTrigger("Idle");
  SetJumpType();
}

void JumpPlatformAnimation::SetJumpType() {
  if (animator && jumpType != RoadJumpType::None) animator->SetInteger("JumpType", static_cast<int>(jumpType));
}

void JumpPlatformAnimation::OnTriggerEnter(engine::Collider& other) {
  if (!IsHero(other) || !animator) return;
  animator->SetTrigger("Impact");
  SetJumpType();
}

void JumpPlatformAnimation::OnTriggerStay(engine::Collider& other) {
  if (!IsHero(other)) return;
  ILevelHero* hero = CurrentHero(world());
  engine::Transform& heroTransform = other.gameObject().transform();
  // Without a registered hero this counts as not rising, so the platform turns solid.
  bool rising = hero && hero->Velocity().y > 0;
  if (rising) {
    if (groundPlayer) groundPlayer->isTrigger = true;
    heroTransform.SetParent(nullptr);
  } else {
    if (groundPlayer) groundPlayer->isTrigger = false;
    // Stay events repeat while the hero is inside, so the parent is set only when it differs.
    if (heroTransform.Parent() != &transform()) heroTransform.SetParent(&transform());
  }
}

void JumpPlatformAnimation::OnTriggerExit(engine::Collider& other) {
  if (!IsHero(other)) return;
  if (groundPlayer) groundPlayer->isTrigger = true;
  // Another platform may already have taken the hero over; its parenting must survive this exit.
  if (other.gameObject().transform().Parent() == &transform()) other.gameObject().transform().SetParent(nullptr);
}

}  // namespace Valdrin::Maps
