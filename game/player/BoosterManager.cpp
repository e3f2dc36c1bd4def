/*
 * Records the boosters claimed in a level and puts them into effect. AddBooster is the way in: it
 * raises the stack, lets RunBooster apply the immediate effect to the hero or gun, then has
 * PublishValues rebuild the shared BoosterValues from the stacks. Awake registers the object in
 * the world's single-instance slot, which Instance depends on, and OnDestroy clears the shared
 * values.
 */
#include "game/player/BoosterManager.h"

#include <typeinfo>

#include "engine/core/SpawnService.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/config/LoadedContent.h"
#include "game/core/Extentions.h"
#include "game/core/RunReport.h"
#include "game/player/BoosterValues.h"
#include "game/player/CharacterBase.h"
#include "game/player/GunBase.h"

namespace Valdrin::Player::Controller {

BoosterManager* BoosterManager::Instance() {
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  return static_cast<BoosterManager*>(world->SingleInstance(typeid(BoosterManager)).Get());
}

void BoosterManager::Awake() {
  world().SingleInstance(typeid(BoosterManager)) = static_cast<engine::Object*>(this);
  if (boosterDatas.boosters.empty())
    boosterDatas = world().Get<Content::LoadedContent>().content.boosters;
  // With no claims yet this writes zeros, replacing whatever the shared values held before.
  PublishValues();
}

// A manager whose slot has been taken by another leaves the values alone, so it cannot wipe what
// its successor published.
void BoosterManager::OnDestroy() {
  // The level's claims end with it: the next level fights without them.
  if (Instance() == this) BoosterValues::Of(world()).Clear();
}

const Datas::BoosterSo* BoosterManager::GetBoosterData(BoosterType type) const {
  return boosterDatas.Find(type);
}

int BoosterManager::Amount(BoosterType type) const {
  for (const Booster& b : boosterHasClaim)
    if (b.type == type) return b.amount;
  return 0;
}

float BoosterManager::StackValue(BoosterType type) const {
  const Datas::BoosterSo* data = GetBoosterData(type);
  return data ? data->value * static_cast<float>(Amount(type)) : 0.0f;
}

void BoosterManager::AddBooster(BoosterType type) {
  if (type == BoosterType::None) return;
  // Points into boosterHasClaim, and push_back may move the elements, so it must not be used after
  // the push.
  Booster* claimed = nullptr;
  for (Booster& b : boosterHasClaim)
    if (b.type == type) claimed = &b;
  if (!claimed)
    boosterHasClaim.push_back({type, 1});
  else if (claimed->amount < kMaxStack)
    ++claimed->amount;
  ++claimCount_;
  ReportOf(world()).AddTo("boostersClaimed", EnumName(type));
  RunBooster(type);
  // Has to come after the stack change, since the published values are computed from
  // boosterHasClaim.
  PublishValues();
  CharacterBase* hero = CharacterBase::instance();
  if (hero && !fxClaim.empty() && world().Get<engine::Templates>().Has(fxClaim))
    world().Get<engine::SpawnService>().Spawn(Tessary::Utilities::Extentions::kSpawnPool, fxClaim,
                                              hero->transform().Position() + glm::vec3(0, 4, 0));
}

// Passes on the plain record value, not the stacked one: three HpPlus claims mean three calls of
// HpPlus(v). Gun effects reach only the gun in hand at the claim, and without a hero or gun the
// call does nothing.
void BoosterManager::RunBooster(BoosterType type) {
  const Datas::BoosterSo* data = GetBoosterData(type);
  if (!data) return;
  float v = data->value;
  CharacterBase* hero = CharacterBase::instance();
  Guns::GunBase* gun = hero ? hero->CurrentGun.Get() : nullptr;
  switch (type) {
    case BoosterType::HpPlus:
      if (hero) hero->HpPlus(v);
      break;
    case BoosterType::Healing:
      if (hero) hero->Healing(v);
      break;
    case BoosterType::AtkPlus:
      if (gun) gun->AtkPlus(v);
      break;
    case BoosterType::AtkSpeedPlus:
      if (gun) gun->AtkSpeedPlus(v);
      break;
    case BoosterType::SkillCooldownReduce:
      if (hero) hero->RunSkillCooldownReduce(v);
      break;
    case BoosterType::FreezeRounds:
      if (gun) gun->RunFreezeRounds(v);
      break;
    case BoosterType::ExplosiveShots:
      if (gun) gun->RunExplosiveShots(v);
      break;
    // The shot patterns belong to every shot of whichever gun is in hand: the guns and their
    // projectiles read them from BoosterValues.
    default:
      break;
  }
}

void BoosterManager::PublishValues() {
  BoosterValues& values = BoosterValues::Of(world());
  values.freezeValue = GetFreezeValue();
  values.explosiveShotValue = GetExplosiveShotValue();
  // The cast drops the fraction: a value of 1 at stack 2 gives 2, while 0.5 at stack 3 gives 1.
  auto count = [this](BoosterType type) { return static_cast<int>(StackValue(type)); };
  values.multishot = count(BoosterType::Multishot);
  values.diagonal = count(BoosterType::Diagonal);
  values.ricochet = count(BoosterType::Ricochet);
  values.bouncyWall = count(BoosterType::BouncyWall);
}

}  // namespace Valdrin::Player::Controller
