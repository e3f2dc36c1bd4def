#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/enemy/EnemyBase.h"

namespace engine {
class Collider;
}

namespace Valdrin::Enemy {

class KenNhen;
class LegBoss;

// The spider boss, "Spider King". It stands in place: after its entrance (warning, growl,
// `appear`) it rests `coolDown` seconds, then draws one of three attacks at random, each drawn
// independently: two volleys of a projectile fan (`skill1`), its giant legs stabbing the ground
// one after another (`skill2`), or an egg thrown to a nest that hatches small spiders (`skill3`,
// the nests used in turn). Hits flash it and feed the HUD's boss bar but never interrupt an
// attack. Its death plays out, then wins the level; the boss is not reused.
class Boss : public EnemyBase {
 public:
  static constexpr float kLegGap = 1.0f;
  static constexpr float kLegsLinger = 3.0f;

  std::string bossName = "Spider King";
  std::string eventName = "Ondaming";
  std::string skill1 = "shotone";
  std::string skill2 = "attack";
  std::string skill3 = "shothree";
  std::string bulletTemplate;
  // The muzzle; each child is one aim point of the fan.
  engine::Ref<engine::GameObject> posSpwamBullet;
  std::vector<engine::Ref<LegBoss>> legBosses;
  std::vector<engine::Ref<KenNhen>> kenNhens;
  engine::Ref<engine::GameObject> posKen;
  Tessary::Audio::SoundID bossAppearSf = Tessary::Audio::SoundID::Boss1Growl;
  Tessary::Audio::SoundID bossSkillSf = Tessary::Audio::SoundID::Boss1Skill;
  // The body point the hero's shots go for: the centre of `coll`.
  engine::Ref<engine::GameObject> posBody;
  int currenSkill = 1;
  int countKen = 0;
  engine::Ref<engine::Collider> coll;
  // Clip of the sound book played as an egg leaves for its nest; empty for none.
  std::string sfxThrow;
  // The fight's music, started with the entrance; empty keeps the level's.
  std::string music;

  void Appear() override;
  void Apear();
  void HandelAction();
  void RunSkill(int skill);
  void RunSkill1();
  void RunSkill2();
  void RunSkill3();
  void OnAnimationTrigger(const std::string& name);
  void HandelOnGetHit() override;
  void Die() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine LegRoutine();
  void ShuffleLegs();
  void FireFan();
  void ThrowEgg();
  // Plays a state once and runs `then` when it completes (at once without a skeleton).
  void PlayOnce(const std::string& state, std::function<void()> then);
  void Won();

  double appearedAt_ = 0;
  double diedAt_ = 0;
};

}  // namespace Valdrin::Enemy
