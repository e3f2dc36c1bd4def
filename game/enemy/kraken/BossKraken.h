#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/config/SoundID.h"
#include "game/enemy/EnemyBase.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace Valdrin::Enemy {

class Tentacle;

// The second big boss ("Kraken" on the HUD). One second after it is enabled it rises with a
// warning and a growl, then loops: idle for coolDown, one of three attacks drawn at random
// (tentacles bursting from the ground one after another, a barrel rolled in from each side, logs
// dropped from above), idle again, until it dies; its death animation wins the level. Its fight
// has its own music, started as soon as it is enabled.
class BossKraken : public EnemyBase {
 public:
  static constexpr std::string_view kBossName = "Kraken";

  std::string skill1 = "shotone";
  std::string skill2 = "attack";
  std::string skill3 = "shothree";
  // Looped under water during the second before the entrance.
  std::string submerged = "submerged";
  engine::Ref<engine::Collider> coll;
  Tessary::Audio::SoundID bossAppearSf = Tessary::Audio::SoundID::Boss2Growl;
  Tessary::Audio::SoundID bossSkillSf = Tessary::Audio::SoundID::Boss2Skill;
  int currenSkill = 1;
  std::vector<engine::Ref<Tentacle>> tentacles;
  // The falling log's pool template, and the points it drops from.
  std::string bulletTemplate;
  std::vector<engine::Ref<engine::GameObject>> posSpwamBullet;
  std::string barrelLeftTemplate;
  std::string barrelRightTemplate;
  engine::Ref<engine::GameObject> barrelLeftPos;
  engine::Ref<engine::GameObject> barrelRightPos;

  static constexpr float kEntranceDelay = 1;
  static constexpr float kTentacleInterval = 1;
  static constexpr float kTentacleRest = 5;
  static constexpr float kLogInterval = 0.5f;

  void Apear();
  void HandelAction();
  void RunSkill1();
  void RunSkill2();
  void RunSkill3();
  void Appear() override;
  void HandelOnGetHit() override;
  void Die() override;
  // Entrances begun since the last enabling (one, once the first second is over).
  int Entrances() const { return entrances_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine TentacleRoutine(int step);
  engine::Routine LogRoutine(int step);
  // Runs `then` when the state `name` has played once, unless the kraken has moved on since
  // (died, or was despawned and enabled again).
  void PlayOnce(const std::string& name, void (*then)(BossKraken&));
  void Spawn(const std::string& templateId, const engine::GameObject* at) const;
  void RetractTentacles();
  template <class T>
  void ShuffleInPlace(std::vector<T>& list);

  // Each step of the fight has its own number; callbacks of an older step are stale and do
  // nothing, so one loop runs however the animations and routines end.
  int step_ = 0;
  int entrances_ = 0;
  double enabledAt_ = 0;
};

}  // namespace Valdrin::Enemy
