#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/config/BoosterSo.h"
#include "game/config/HeroEnums.h"

namespace engine {
class World;
}

namespace Valdrin::Player::Controller {

// One claimed booster and its stack count (1 to 3).
struct Booster {
  BoosterType type = BoosterType::None;
  int amount = 1;
};

// The boosters claimed in the running level, on an object of the level scene, so claims last
// one level. Each claim is applied at once to the hero or to the hero's current gun; the effect
// and shot-pattern strengths (value x stack) go to BoosterValues for the projectiles, guns and
// enemies to read.
class BoosterManager : public engine::Behaviour {
 public:
  static constexpr int kMaxStack = 3;

  // The manager of the current World's level, or null.
  static BoosterManager* Instance();

  // Left empty, the run's loaded records (records/boosters.json) are taken when it is created.
  Datas::ListBooster boosterDatas;
  // In the order of first claim.
  std::vector<Booster> boosterHasClaim;
  // Bursts over the hero at each claim (once its template exists).
  std::string fxClaim = "fx.boosterClaim";

  // Claims one booster: one more stack (up to kMaxStack), and its effect once more, also when
  // the stack is already full.
  void AddBooster(BoosterType type);
  float GetFreezeValue() const { return StackValue(BoosterType::FreezeRounds); }
  float GetExplosiveShotValue() const { return StackValue(BoosterType::ExplosiveShots); }
  // The record's value times the stack count; 0 without a record or a claim.
  float StackValue(BoosterType type) const;
  // The stack count of that booster; 0 when not claimed.
  int Amount(BoosterType type) const;
  // Claims made so far, every one counted (views refresh when it changes).
  int ClaimCount() const { return claimCount_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  const Datas::BoosterSo* GetBoosterData(BoosterType type) const;
  void RunBooster(BoosterType type);
  void PublishValues();

  int claimCount_ = 0;
};

}  // namespace Valdrin::Player::Controller
