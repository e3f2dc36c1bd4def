/*
 * Picks the hero's state for the frame and shows it through animation, effects and sound. Step
 * calls HandleChangeState after moving and HandleStateChanged only when the result differs from
 * the previous state, so effects come once per change and not once per frame. AnimationOf links
 * the two by mapping a state to a clip in the hero's record.
 */
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/player/CharacterBase.h"

namespace Valdrin::Player::Controller {

namespace {

// How a state is shown on track 0. `name` points into the hero's record; null plays nothing.
struct StateAnimation {
  const std::string* name = nullptr;
  bool loop = true;
  bool autoTransition = true;
};

// The result points into c, so the record has to outlive it; a temporary would leave name
// dangling.
StateAnimation AnimationOf(CharacterState state, const Datas::CharacterSo& c) {
  switch (state) {
    case CharacterState::Idle:
      return {&c.idle};
    case CharacterState::Walk:
      return {&c.walk};
    case CharacterState::Run:
      return {&c.run};
    // Cut in at once, without mixing out of the fall.
    case CharacterState::Crouch:
      return {&c.crouch, false, false};
    case CharacterState::Fall:
      return {&c.fall};
    case CharacterState::RunBack:
      return {&c.runback};
    case CharacterState::Rise:
    case CharacterState::JumpCling:
      return {&c.raise};
    case CharacterState::Dash:
      return {&c.dash, false, true};
    case CharacterState::Cling:
      return {&c.slide};
    // These have no clip here: the empty result has a null name, and track 0 goes on with what it
    // was playing.
    case CharacterState::Attack:
    case CharacterState::None:
      break;
  }
  return {};
}

}  // namespace

// Later checks override earlier ones, so a hero who touches a cling wall in mid-dash shows Cling,
// not Dash. On the ground the stick's deflection chooses the clip only, since HandleMove uses one
// speed: 0.5 walks, -0.7 runs, and exactly 0.6 still walks.
CharacterState CharacterBase::HandleChangeState(bool grounded, bool doCrouch) const {
  CharacterState state;
  if (grounded) {
    if (doCrouch)
      state = CharacterState::Crouch;
    else if (inputMove.x == 0)
      state = CharacterState::Idle;
    else if (std::abs(inputMove.x) > 0.6f)
      state = CharacterState::Run;
    else
      state = CharacterState::Walk;
  } else {
    // Zero counts as falling, as on the first frame off a ledge, where HandleMove resets the
    // downward speed.
    state = velocity.y > 0 ? CharacterState::Rise : CharacterState::Fall;
  }
  if (isDashing) state = CharacterState::Dash;
  if (IsClinging) state = CharacterState::Cling;
  if (isJumpCling) state = CharacterState::JumpCling;
  return state;
}

void CharacterBase::HandleStateChanged() {
  StateAnimation anim = AnimationOf(currentState, characterData);
  // Below 1 HP the clip is held back, while the effects further down still run.
  if (CurrentHp >= 1 && anim.name && animationHandle)
    animationHandle->PlayAnimationForState(*anim.name, 0, anim.loop, anim.autoTransition);

  glm::vec3 p = transform().Position();
  // Effects at the feet go 4 units below the origin and on z 0: a hero at (10, 6) gets them at
  // (10, 2).
  glm::vec3 feet{p.x, p.y - 4, 0};
  switch (currentState) {
    case CharacterState::Crouch:
      PlaySfx(charHardFall);
      SpawnFx(characterData.fxJumpTemplate, feet);
      break;
    case CharacterState::Rise:
      SpawnFx(characterData.fxJumpTemplate, feet);
      break;
    case CharacterState::Dash:
      // A dash effect that can turn (an AnimationFx) faces the dash once effects have one.
      SpawnFx(characterData.dashFx, {p.x, p.y, 0});
      break;
    default:
      break;
  }

  if (fxRun) {
    fxRun->SetActive(currentState == CharacterState::Run);
    fxRun->transform().SetLocalScale({inputMove.x < 0 ? 1.0f : -1.0f, 1, 1});
  }
}

// Uses track 0, which the states share, so the next state change with a clip replaces it.
void CharacterBase::PlayAnimation(const std::string& animName, bool loop, bool flip) {
  if (!animationHandle) return;
  animationHandle->PlayAnimationForState(animName, 0, loop, true);
  animationHandle->SetFlip(flip ? -1.0f : 1.0f);
}

}  // namespace Valdrin::Player::Controller
