/*
 * Sets the hero up, restores it for play and switches its control on and off. Awake publishes the
 * hero in the World and finds its parts, then StartUp wires the buttons, resets the stats, equips
 * the default gun and lastly reports the hero as loaded. ResetPlayer also serves OnRevive in
 * CharacterCombat.cpp, so whatever it restores comes back after a death too. Control stops at two
 * depths: disableControl drops the player's input, while noAction freezes the hero and comes with
 * the collider switched off. Skills open through AnnounceSkill and end through a delayed EndSkill.
 */
#include "game/player/CharacterBase.h"

#include <any>

#include "engine/animation/AnimationState.h"
#include "engine/camera/CameraShake.h"
#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "game/animation/AnimationSkeletonEvent.h"
#include "game/animation/ChangeColorMaterial.h"
#include "game/animation/EquipSystem.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/core/AudioManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extentions.h"
#include "game/core/RunReport.h"
#include "game/data/DataManager.h"
#include "game/level/LevelEvents.h"
#include "game/player/GunBase.h"
#include "game/player/InputShoot.h"

namespace Valdrin::Player::Controller {

using Tessary::AnimationUtilities::SkeletonAnimationHandle;

CharacterBase* CharacterBase::instance() {
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  // Awake stores a CharacterBase in the slot of this type as an engine::Object, which is what
  // makes the downcast valid.
  return static_cast<CharacterBase*>(world->SingleInstance(typeid(CharacterBase)).Get());
}

void CharacterBase::Awake() {
  // A new hero replaces the previous one (a level creates exactly one).
  world().SingleInstance(typeid(CharacterBase)) = static_cast<engine::Object*>(this);
  world().Get<Maps::LevelHeroSlot>().Set(this);
  controller = GetComponent<engine::CharacterController>();
  animationHandle = GetComponentInChildren<SkeletonAnimationHandle>(true);
  // The references below are looked up only when still unset, so one assigned beforehand wins over
  // the search.
  if (animationHandle) {
    if (!changeColorMaterial)
      changeColorMaterial =
          animationHandle->GetComponent<Tessary::AnimationUtilities::ChangeColorMaterial>();
    if (!equipSystem)
      equipSystem = animationHandle->GetComponent<Tessary::AnimationUtilities::EquipSystem>();
  }
  if (!impulseSource) impulseSource = GetComponent<engine::CameraImpulseSource>();
  eventRelay_ = GetComponentInChildren<Tessary::AnimationUtilities::AnimationSkeletonEvent>(true);
  // A rack that was filled beforehand is kept as it is. The search passes true, as the other child
  // lookups here do.
  if (listGun.empty())
    for (Guns::GunBase* gun : gameObject().GetComponentsInChildren<Guns::GunBase>(true))
      listGun.push_back(gun);
}

namespace {
using Tessary::DesignPatterns::Observers::EventCallback;
}

// Pairs with OnDisable, which removes the same handlers. A listener added here needs its removal
// there, or it stays registered while the hero is disabled.
void CharacterBase::OnEnable() {
  if (auto* bus = Maps::LevelEvents(world())) {
    bus->RegisterListener(EventID::revive, EventCallback::Bind(this, &CharacterBase::OnRevive));
    bus->RegisterListener(EventID::fallInAbyss,
                          EventCallback::Bind(this, &CharacterBase::OnFallInAbyss));
  }
  using Trigger = engine::Multicast<const std::string&>::Handler;
  if (eventRelay_)
    eventRelay_->OnAction.Add(Trigger::Bind(this, &CharacterBase::OnAnimationTrigger));
}

void CharacterBase::OnDisable() {
  if (auto* bus = Maps::LevelEvents(world())) {
    bus->RemoveListener(EventID::revive, EventCallback::Bind(this, &CharacterBase::OnRevive));
    bus->RemoveListener(EventID::fallInAbyss,
                        EventCallback::Bind(this, &CharacterBase::OnFallInAbyss));
  }
  using Trigger = engine::Multicast<const std::string&>::Handler;
  if (eventRelay_)
    eventRelay_->OnAction.Remove(Trigger::Bind(this, &CharacterBase::OnAnimationTrigger));
}

void CharacterBase::OnDestroy() {
  auto& slot = world().SingleInstance(typeid(CharacterBase));
  // A newer hero may have taken the slot in its own Awake. Clearing it unconditionally would make
  // instance() return null while that hero is still there.
  if (slot.Get() == this) slot.Reset();
}

void CharacterBase::Start() {
  StartUp();
}

// The order matters: ResetPlayer sets gunDefault, which SetGun then reads, and loadDone_ comes
// last so that LoadDone() turns true only for a hero that is wired, reset and armed.
void CharacterBase::StartUp() {
  WireSkillButtons();
  WireItemButtons();
  WireGunButtons();
  ResetPlayer();
  SetGun(gunDefault);
  usingDefaultGun = true;
  loadDone_ = true;
}

// Without a DataManager the level stays 0 and there is no second gun. Health is refilled to the
// maximum, so each call also heals the hero completely.
void CharacterBase::ReadLevelStats() {
  const Datas::CharacterSo& c = characterData;
  int level = 0;
  auto* data = world().FindObjectOfType<Tessary::Data::DataManager>();
  if (data) level = data->GetCharacterLevel(c.characterType);
  // The results start at the base values and are read back after the upgrade call. The two prices
  // are received only because the call takes them.
  float damage = c.baseDamage, critical = c.baseCrit;
  int hp = c.baseHp, coinPrice = 0, mysticPrice = 0;
  Tessary::Data::DataManager::GetStatsUpgradeCharacter(level, c.baseDamage, c.baseCrit, c.baseHp,
                                                       c.baseCoin, c.baseMystic, damage, critical,
                                                       hp, coinPrice, mysticPrice);
  Hp = CurrentHp = hp;
  CharacterDamage = damage;
  CriticalRate = critical;
  // Cleared first, so a missing record, or one saved for a different character type, leaves the
  // hero without a second gun.
  gunSecond = GunType::None;
  if (data)
    if (auto* saved = data->GetCurrentCharacter(); saved && saved->charcterType == c.characterType)
      gunSecond = saved->gunSecond;
}

// ReadLevelStats has to run first: ShowHealth below needs the new Hp and CurrentHp, and the
// change-gun icon needs gunSecond.
void CharacterBase::ResetPlayer() {
  ReadLevelStats();
  RunSpeed = characterData.runSpeed;
  ShowHealth(CurrentHp);
  skillDuration = characterData.skillDuration;
  SkillCoolDown = characterData.skillCoolDown;
  skillStar = characterData.skillStar;
  disableControl = false;
  gunDefault = characterData.gunDefault;
  if (animationHandle) animationHandle->PlayAnimationForState(characterData.idle, 0, true, true);
  if (controller) controller->SetEnabled(true);
  noAction = false;
  if (changunIconObj) changunIconObj->SetActive(gunSecond != GunType::None);
  // Cleared so that the first state change of the next step plays its animation from scratch.
  if (animationHandle && animationHandle->Skeleton() && animationHandle->Skeleton()->state())
    animationHandle->Skeleton()->state()->ClearTracks();
  // Die drops the delayed calls that would have ended the cloak, the shield and the skill, so a
  // reset ends them itself. EndShield also clears isImmortal, so protection meant to last past a
  // reset must be set after it.
  EndInvisibilityCloak();
  EndShield();
  EndSkill();
}

void CharacterBase::EnablePlayerControl() {
  disableControl = false;
  ResumeHeldFire();
}

void CharacterBase::ResumeHeldFire() {
  // A fire button held through a gate's walk or a freeze fires once control is back, instead of
  // waiting for a new press.
  if (CurrentGun && inputShoot && inputShoot->Held()) CurrentGun->OnShootAction(true);
}

// Zeroing inputMove keeps the last stick position from moving the hero on, and clearing IsShooting
// stops a gun that was firing when control went.
void CharacterBase::DisablePlayerControl() {
  disableControl = true;
  inputMove = {0, 0};
  if (CurrentGun) CurrentGun->IsShooting = false;
}

void CharacterBase::DisableAction() {
  noAction = true;
  if (controller) controller->SetEnabled(false);
  DisablePlayerControl();
}

// Undoes DisableAction. Held fire is resumed last, once the collider and control are back.
void CharacterBase::EnableAction() {
  noAction = false;
  if (controller) controller->SetEnabled(true);
  disableControl = false;
  ResumeHeldFire();
}

void CharacterBase::RunSkill() {
  AnnounceSkill();
  // The delay runs on this hero, so Die drops it with the other routines and ends the skill
  // through EndSkillOnDeath instead.
  Tessary::Utilities::Extentions::StartDelayAction(this, skillDuration, [this] { EndSkill(); });
}

void CharacterBase::AnnounceSkill() {
  PlaySfx(charSkill);
  using Tessary::DesignPatterns::Observers::EventDispatcher;
  if (auto* bus = world().FindObjectOfType<EventDispatcher>()) bus->PostEvent(EventID::useSkill);
  ReportOf(world()).Add("skillUses");
}

void CharacterBase::PlaySfx(Tessary::Audio::SoundID id) {
  // Through the manager, so the effects switch and the minimum interval between effects hold.
  if (auto* audio = Tessary::Audio::AudioManager::Existing()) audio->PlayEffect(id);
}

engine::GameObject* CharacterBase::SpawnFx(std::string_view templateId, glm::vec3 position) {
  // Returns null without asking the pool, so callers that use the result must check it.
  if (templateId.empty()) return nullptr;
  return world().Get<engine::SpawnService>().Spawn(Tessary::Utilities::Extentions::kSpawnPool,
                                                   templateId, position);
}

}  // namespace Valdrin::Player::Controller
