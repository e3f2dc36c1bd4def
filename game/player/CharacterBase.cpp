#include "game/player/CharacterBase.h"

#include <any>

#include "engine/animation/AnimationState.h"
#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/core/AudioManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extentions.h"

namespace Valdrin::Player::Controller {

using Tessary::AnimationUtilities::SkeletonAnimationHandle;

CharacterBase* CharacterBase::instance() {
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  return static_cast<CharacterBase*>(world->SingleInstance(typeid(CharacterBase)).Get());
}

void CharacterBase::Awake() {
  // A new hero replaces the previous one (a level creates exactly one).
  world().SingleInstance(typeid(CharacterBase)) = static_cast<engine::Object*>(this);
  world().Get<Maps::LevelHeroSlot>().Set(this);
  controller = GetComponent<engine::CharacterController>();
  animationHandle = GetComponentInChildren<SkeletonAnimationHandle>(true);
}

void CharacterBase::OnDestroy() {
  auto& slot = world().SingleInstance(typeid(CharacterBase));
  if (slot.Get() == this) slot.Reset();
}

void CharacterBase::Start() {
  StartUp();
}

void CharacterBase::StartUp() {
  WireSkillButtons();
  ResetPlayer();
  loadDone_ = true;
}

void CharacterBase::ResetPlayer() {
  RunSpeed = characterData.runSpeed;
  skillDuration = characterData.skillDuration;
  SkillCoolDown = characterData.skillCoolDown;
  disableControl = false;
  if (animationHandle) animationHandle->PlayAnimationForState(characterData.idle, 0, true, true);
  if (controller) controller->SetEnabled(true);
  noAction = false;
  // Cleared so that the first state change of the next step plays its animation from scratch.
  if (animationHandle && animationHandle->Skeleton() && animationHandle->Skeleton()->state())
    animationHandle->Skeleton()->state()->ClearTracks();
  EndSkill();
}

void CharacterBase::EnablePlayerControl() {
  disableControl = false;
}

void CharacterBase::DisablePlayerControl() {
  disableControl = true;
  inputMove = {0, 0};
}

void CharacterBase::DisableAction() {
  noAction = true;
  if (controller) controller->SetEnabled(false);
  DisablePlayerControl();
}

void CharacterBase::EnableAction() {
  noAction = false;
  if (controller) controller->SetEnabled(true);
  disableControl = false;
}

void CharacterBase::RunSkill() {
  PlaySfx(charSkill);
  using Tessary::DesignPatterns::Observers::EventDispatcher;
  if (auto* bus = world().FindObjectOfType<EventDispatcher>()) bus->PostEvent(EventID::useSkill);
  Tessary::Utilities::Extentions::StartDelayAction(this, skillDuration, [this] { EndSkill(); });
}

void CharacterBase::PlaySfx(Tessary::Audio::SoundID id) {
  // Through the manager, so the effects switch and the minimum interval between effects hold.
  if (auto* audio = Tessary::Audio::AudioManager::Existing()) audio->PlayEffect(id);
}

engine::GameObject* CharacterBase::SpawnFx(std::string_view templateId, glm::vec3 position) {
  if (templateId.empty()) return nullptr;
  return world().Get<engine::SpawnService>().Spawn(Tessary::Utilities::Extentions::kSpawnPool,
                                                   templateId, position);
}

}  // namespace Valdrin::Player::Controller
