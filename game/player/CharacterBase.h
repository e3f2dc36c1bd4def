#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/config/CharacterSo.h"
#include "game/config/HeroEnums.h"
#include "game/config/MotionEnums.h"
#include "game/config/SoundID.h"
#include "game/level/LevelHero.h"

namespace engine {
class CharacterController;
class GameObject;
}  // namespace engine

namespace Tessary::AnimationUtilities {
class SkeletonAnimationHandle;
}

namespace Valdrin::Player {
class SkillBtn;
}

namespace Valdrin::Player::Controller {

// The hero's controller, on the hero's root object (tagged "Player", carrying the character
// controller). One class split by concern: CharacterBase.cpp holds the lifecycle and the control
// flags, CharacterMovement.cpp the per-frame step, CharacterStates.cpp the state derivation and
// its animations, CharacterInput.cpp the joystick and the action buttons. Health, guns and items
// join as further files of the same class.
class CharacterBase : public engine::Behaviour, public Maps::ILevelHero {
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

  // Health as far as movement needs it: the step stops at 0 or less.
  int Hp = 1000;
  int CurrentHp = 1000;
  float skillDuration = 0;
  float SkillCoolDown = 0;
  bool skillRunning = false;

  bool Alive() const { return CurrentHp > 0; }

  // The action buttons' press handler; ignored while disableControl is set.
  void RunSkill(SkillType type);
  // The hero's own skill. The common frame: the skill sound, EventID.useSkill, and EndSkill after
  // skillDuration.
  virtual void RunSkill();
  // Safe when no skill runs: ResetPlayer calls it.
  virtual void EndSkill() {}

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

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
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

  void PlaySfx(Tessary::Audio::SoundID id);
  // Spawns an effect template from the "SpawnObj" pool; an empty id spawns nothing.
  engine::GameObject* SpawnFx(std::string_view templateId, glm::vec3 position);

 private:
  void WireSkillButtons();
  // Stick axes of the "player" joystick, falling back to the Input axes when there is none.
  glm::vec2 ReadJoystick() const;

  bool loadDone_ = false;
};

}  // namespace Valdrin::Player::Controller
