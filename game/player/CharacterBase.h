#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/config/CharacterSo.h"
#include "game/config/HeroEnums.h"
#include "game/config/MotionEnums.h"
#include "game/config/SoundID.h"
#include "game/core/IGetHit.h"
#include "game/level/LevelHero.h"

namespace engine {
class CameraImpulseSource;
class CharacterController;
class Component;
class GameObject;
}  // namespace engine

namespace Tessary::AnimationUtilities {
class AnimationSkeletonEvent;
class ChangeColorMaterial;
class EquipSystem;
class SkeletonAnimationHandle;
}  // namespace Tessary::AnimationUtilities

namespace Valdrin {
class HealthBar;
}
namespace Valdrin::Guns {
class GunBase;
}

namespace Valdrin::Player {
class InputShoot;
class ItemSkillBtn;
class SkillBtn;
}  // namespace Valdrin::Player

namespace Valdrin::Player::Controller {

// The hero's controller, on the hero's root object (tagged "Player", carrying the character
// controller). One class split by concern: CharacterBase.cpp holds the lifecycle and the control
// flags, CharacterMovement.cpp the per-frame step, CharacterStates.cpp the state derivation and
// its animations, CharacterInput.cpp the joystick and the action buttons, CharacterCombat.cpp
// health, hits, protective states, death and revive, CharacterGuns.cpp the gun rack,
// CharacterItems.cpp the item buttons, the items and the bomb throws.
//
// Death hand-off: when the death animation has played, the hero calls HeroDeathFlow::HeroDied
// (game/player/HeroDeathFlow.h). The revive popup takes that over (it posts EventID.revive to
// bring the hero back at posDie, or requests GameState lose); until it exists the default asks
// the level host for GameState lose.
class CharacterBase : public engine::Behaviour, public Maps::ILevelHero, public IGetHit {
 public:
  // The one hero of the running level: the newest one created in the current World, null once it
  // is destroyed.
  static CharacterBase* instance();

  Datas::CharacterSo characterData;

  // Horizontal speed; ResetPlayer copies characterData.runSpeed.
  float RunSpeed = 20;
  // Stick axes of this frame; only x moves the hero.
  glm::vec2 inputMove{0, 0};
  glm::vec3 velocity{0, 0, 0};
  // The feet from the root (the hero's template sets it).
  glm::vec3 feetOffset{0, 0, 0};
  bool wasGrounded = false;
  bool inputJump = false;
  bool dashInput = false;
  bool isDashing = false;
  float dashEndTime = 0;
  float forceCrouchEndTime = 0;
  bool IsClinging = false;
  bool isJumpCling = false;
  // Faces left.
  bool IsFlip = false;
  // Player input is ignored; the hero still falls, lands and finishes a dash.
  bool disableControl = false;
  // Frozen: no per-frame step at all.
  bool noAction = false;
  CharacterState currentState = CharacterState::None;
  CharacterState previousState = CharacterState::None;

  engine::Ref<Tessary::AnimationUtilities::SkeletonAnimationHandle> animationHandle;
  engine::Ref<engine::GameObject> fxRun;
  Tessary::Audio::SoundID charHardFall = Tessary::Audio::SoundID::PlayerHardFall;
  Tessary::Audio::SoundID charDash = Tessary::Audio::SoundID::PlayerDash;
  Tessary::Audio::SoundID charSkill = Tessary::Audio::SoundID::PlayerChar1Skill;
  engine::Ref<engine::CharacterController> controller;

  // The dash, skill and jump buttons. Left unset, start-up takes the scene's buttons of each type,
  // or makes a button of its own that listens to the type's Input control.
  engine::Ref<SkillBtn> skillBtn1;
  engine::Ref<SkillBtn> skillBtn2;
  engine::Ref<SkillBtn> skillJump;

  // ---- combat (CharacterCombat.cpp)
  // Maximum and remaining health; the per-frame step stops at 0 or less.
  int Hp = 1000;
  int CurrentHp = 1000;
  // Damage bonus from the hero's level, added to every gun's damage.
  float CharacterDamage = 0;
  float CriticalRate = 0;
  float skillDuration = 0;
  float SkillCoolDown = 0;
  std::vector<float> skillStar;
  bool skillRunning = false;
  // Hits are ignored (the shield, the flicker after a revive).
  bool isImmortal = false;
  // Cloaked: enemies do not attack it. Hits still land.
  bool IsInvisible = false;
  bool isChangingColor = false;
  // Where the hero died, or where a fall into an abyss puts it back; a revive moves it there.
  glm::vec3 posDie{0, 0, 0};
  engine::Ref<HealthBar> healthBar;
  engine::Ref<Tessary::AnimationUtilities::ChangeColorMaterial> changeColorMaterial;
  engine::Ref<engine::CameraImpulseSource> impulseSource;
  // The shield bubble: its collider is tagged "shield player" and stops enemy projectiles.
  engine::Ref<engine::GameObject> shield;
  engine::Ref<engine::GameObject> fxHealing;
  engine::Ref<engine::GameObject> fxRevive;
  Tessary::Audio::SoundID charDie = Tessary::Audio::SoundID::PlayerChar1Die;

  bool Alive() const { return CurrentHp > 0; }
  // Item buttons work; never while the hero is dead.
  bool CanUseItem() const { return canUseItem_ && Alive(); }
  void SetCanUseItem(bool value) { canUseItem_ = value; }

  // ---- items (CharacterItems.cpp)
  // The five item buttons. Left unset, start-up takes the scene's button of each item type, or
  // makes a hidden one of its own that listens to the item's Input control.
  engine::Ref<ItemSkillBtn> healthItemSkill;
  engine::Ref<ItemSkillBtn> shieldItemSkill;
  engine::Ref<ItemSkillBtn> molotovItemSkill;
  engine::Ref<ItemSkillBtn> freezeBombItemSkill;
  engine::Ref<ItemSkillBtn> invisibleCloakItemSkill;
  // Health, shield, freeze bomb, molotov, cloak: built at start.
  std::vector<engine::Ref<ItemSkillBtn>> itemSkillButtons;
  BombType bombType = BombType::None;
  std::string evenThrowBomb = "throw_bomb";
  // Where the freeze bomb leaves the hand; the hero's own position without it.
  engine::Ref<engine::GameObject> posSpawnBomb;
  std::string molotovTemplate = "bullet.molotov";
  std::string freezeBombTemplate = "bullet.freezeBomb";
  // The shield item's length.
  static constexpr float kShieldItemSeconds = 3;
  // Uses of each item the hero starts a level with (the level record's heroItems); start-up
  // shows those buttons.
  std::vector<Datas::HeroItem> startItems;
  void SetStartItems(const std::vector<Datas::HeroItem>& items) override { startItems = items; }

  // True while every item button is hidden, and never for a dead hero.
  bool CanGetItem() const override;
  void OnGotActiveSkill(ItemType type) override;
  void RunActiveItemSkill(ItemType type);
  // Hides the item buttons that have no uses left.
  void DeactiveSkillButton();
  // The button of that carried item type; null for the others.
  ItemSkillBtn* ItemButton(ItemType type) const;

  // The hit interface: ignored while dead or immortal; effects and cause do not matter to the hero.
  void GetHit(int damage, const std::vector<EffectAttack>* effectAttacks,
              const std::string& causeDamageName) override;
  void Die();
  void OnFallInAbyss(engine::Component* sender, const std::any& argument);
  void OnRevive(engine::Component* sender, const std::any& argument);
  void CharacterFlicker();
  void RunShield(float time);
  void EndShield();
  void RunInvisibilityCloak();
  void EndInvisibilityCloak();
  void ChangeColorWhenHit();
  void Healing(float value);
  void HpPlus(float value);
  void RunSkillCooldownReduce(float value);

  // ---- guns (CharacterGuns.cpp)
  // The rack: one gun object per gun, children of the hero; exactly one is active.
  std::vector<engine::Ref<Guns::GunBase>> listGun;
  engine::Ref<Guns::GunBase> CurrentGun;
  GunType gunDefault = GunType::None;
  GunType gunSecond = GunType::None;
  bool usingDefaultGun = true;
  engine::Ref<Tessary::AnimationUtilities::EquipSystem> equipSystem;
  // The fire button the guns listen to; left unset, start-up takes the scene's or makes one.
  engine::Ref<InputShoot> inputShoot;
  // The change-gun button's icon: shown only when the hero has a second gun.
  engine::Ref<engine::GameObject> changunIconObj;

  // Makes that gun current; logs "No {0} in player" and leaves none current without it.
  virtual void SetGun(GunType gunType);
  // Between the default and the second gun; not while reloading or without a second gun.
  virtual void ChangeGun();
  // The reload button: not while control is disabled or the hero clings.
  void ReloadBullet();

  // The action buttons' press handler; ignored while disableControl is set.
  void RunSkill(SkillType type);
  // The hero's own skill. The common frame: the skill sound, EventID.useSkill, and EndSkill after
  // skillDuration.
  virtual void RunSkill();
  // The skill sound, EventID.useSkill and the run report's count: every skill's opening.
  void AnnounceSkill();
  // Safe when no skill runs: ResetPlayer calls it.
  virtual void EndSkill() {}
  // A skill does not outlive its hero: the head fire and the drone go with the death. Sergeant
  // Steel's ship flies on and gives nothing back when it lands (CharacterSergeantSteel).
  virtual void EndSkillOnDeath() { EndSkill(); }

  void GetInputMove();
  void EnablePlayerControl();
  void DisablePlayerControl();
  void DisableAction() override;
  void EnableAction() override;
  // Plays a state on track 0 with mixing and faces left when `flip` (gates' scripted walks).
  void PlayAnimation(const std::string& animName, bool loop, bool flip) override;
  bool LoadDone() const override { return loadDone_; }
  glm::vec3 Velocity() const override { return velocity; }
  glm::vec3 FeetOffset() const override { return feetOffset; }

  // Restores the hero for play: speed from the record, control and collider back, animation
  // tracks cleared so the first state change plays.
  virtual void ResetPlayer();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void PlaySfx(Tessary::Audio::SoundID id);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Run on the hero's first frame: wire the buttons, reset, then report LoadDone.
  virtual void StartUp();

  // One frame of movement and animation (skipped when dead or frozen).
  void Step();
  void HandelJump(bool grounded, bool& doCrouch, float now);
  void HandleMove(bool grounded, bool doCrouch, glm::vec3 gravityDelta);
  void HandelDash(float now);
  void HandelFlip();
  CharacterState HandleChangeState(bool grounded, bool doCrouch) const;
  void HandleStateChanged();

  // Spawns an effect template from the "SpawnObj" pool; an empty id spawns nothing.
  engine::GameObject* SpawnFx(std::string_view templateId, glm::vec3 position);

 private:
  void WireSkillButtons();
  void WireItemButtons();
  void ThrowBomb();
  // The reload and change-gun buttons, and the fire button the guns listen to.
  void WireGunButtons();
  // The stats of the hero's level and its second gun, from the saved records.
  void ReadLevelStats();
  void OnAnimationTrigger(const std::string& name);
  // Health shown on the bar and kept in the run report (the value after a hit, 0 or below).
  void ShowHealth(int shown);
  // Once per death: on to the revive popup's flow.
  void HandOffDeath();
  void ResumeHeldFire();
  // Stick axes of the "player" joystick, falling back to the Input axes when there is none.
  glm::vec2 ReadJoystick() const;

  engine::Ref<Tessary::AnimationUtilities::AnimationSkeletonEvent> eventRelay_;
  bool loadDone_ = false;
  bool canUseItem_ = true;
  bool deathHandedOff_ = false;
};

}  // namespace Valdrin::Player::Controller
