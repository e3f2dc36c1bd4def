/*
 * Moves the hero's skeleton into a ship for the skill and back under the hero afterwards. RunSkill
 * takes away control and items, reparents the body and gives the ship a callback that leads to
 * EndSkill, which also copes with being called in mid-flight. The body's parent doubles as the
 * record of being aboard, which InShip reads.
 */
#include "game/player/CharacterSergeantSteel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/player/ShipSkill.h"

namespace Valdrin::Player::Controller {

namespace {

void Restart(const engine::Ref<engine::GameObject>& fx) {
  if (!fx) return;
  fx->SetActive(true);
  if (auto* particles = fx->GetComponent<engine::ParticleSystem>()) particles->Play();
}

}  // namespace

bool CharacterSergeantSteel::InShip() const {
  return animationHandle && posInShip &&
         animationHandle->gameObject().transform().Parent() == &posInShip->transform();
}

void CharacterSergeantSteel::RunSkill() {
  // A second run while aboard would store the seat's zero offset in posDefault and lose the body's
  // real place.
  if (!shipSkill || InShip()) return;
  DisablePlayerControl();
  IsInvisible = true;
  if (shield) shield->SetActive(false);
  SetCanUseItem(false);
  skillRunning = true;
  Restart(fxDisapear);
  if (animationHandle && posInShip) {
    engine::Transform& body = animationHandle->gameObject().transform();
    // Saved before the reparenting and the zeroing below overwrite it; EndSkill puts the body back
    // here.
    posDefault = body.LocalPosition();
    body.SetParent(&posInShip->transform(), false);
    body.SetLocalPosition({0, 0, 0});
  }
  AnnounceSkill();
  shipSkill->gameObject().SetActive(true);
  // The callback holds a Ref and tests it, so a ship that outlasts the hero calls nothing.
  engine::Ref<CharacterSergeantSteel> self(this);
  shipSkill->InitSkill([self] {
    if (self) self->EndSkill();
  });
}

void CharacterSergeantSteel::EndSkill() {
  bool wasRunning = skillRunning;
  skillRunning = false;
  // A revive while the ship still flies ends the flight here.
  if (shipSkill && shipSkill->gameObject().activeSelf()) {
    // Dropped before the ship is switched off, so the flight ended here cannot call EndSkill
    // again.
    shipSkill->onEndSkill = nullptr;
    shipSkill->gameObject().SetActive(false);
  }
  if (animationHandle) {
    engine::Transform& body = animationHandle->gameObject().transform();
    body.SetParent(&transform(), false);
    body.SetLocalPosition(posDefault);
  }
  if (wasRunning) Restart(fxDisapear);
  // A hero that died in the ship stays dead: no control, no items, until a revive resets it.
  if (!Alive()) return;
  disableControl = false;
  IsInvisible = false;
  SetCanUseItem(true);
}

}  // namespace Valdrin::Player::Controller
