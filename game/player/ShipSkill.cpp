/*
 * Drives a timed flight across the view. Enabling resets the clock and switches the sensor off;
 * LateUpdate then adds the frame's time, places the ship and compares the clock with three set
 * moments. Between the first two the sensor is on, and a collider it reports goes to
 * OnSenserTriger, which deals the damage and shows the blast. The last moment calls the owner's
 * callback and deactivates the object.
 */
#include "game/player/ShipSkill.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/core/AudioManager.h"
#include "game/core/Extentions.h"
#include "game/core/IGetHit.h"
#include "game/enemy/ColliderSensor.h"
#include "game/enemy/EnemyFeedback.h"

namespace Valdrin::Player::Controller {

void ShipSkill::Awake() {
  if (!colliderSensor) colliderSensor = GetComponentInChildren<ColliderSensor>(true);
}

void ShipSkill::OnEnable() {
  time_ = 0;
  onScreen_ = exited_ = false;
  SetSensor(false);
  if (colliderSensor)
    colliderSensor->Init([this](engine::Collider& other) { OnSenserTriger(other); });
  // Read before PlaceOnFlight, which moves the ship and so changes this position.
  startCenter_ = transform().Position();
  PlaceOnFlight();
}

void ShipSkill::LateUpdate() {
  time_ += world().time().DeltaTime();
  PlaceOnFlight();
  // The flags make these moments run once although the clock stays past them. The tests follow
  // flight order, so one long frame that passes all three still switches the sensor on, then off,
  // then ends.
  if (!onScreen_ && time_ >= moveToScreenAt) OnShipMoveToScreen();
  if (!exited_ && time_ >= exitScreenAt) OnShipExitScreen();
  if (time_ >= endAt) OnEndSkill();
}

void ShipSkill::PlaceOnFlight() {
  // Flies over what the camera sees now, so a camera that follows the hero keeps it in view.
  engine::Camera* camera = world().Get<engine::Renderer>().MainCamera();
  glm::vec3 center = camera ? camera->gameObject().transform().Position() : startCenter_;
  float half = camera ? camera->HalfExtents().x : 30;
  float t = endAt > 0 ? std::clamp(time_ / endAt, 0.0f, 1.0f) : 1;
  // With the camera at x 0, a half width of 30 and the margin of 8, the ship goes from -38 at t 0
  // through 0 at t 0.5 to 38 at t 1.
  float x = center.x - half - margin + t * 2 * (half + margin);
  transform().SetPosition({x, center.y, 0});
}

void ShipSkill::OnShipMoveToScreen() {
  onScreen_ = true;
  if (auto* audio = Tessary::Audio::AudioManager::Existing())
    audio->PlayEffect(std::string("skill.ship"));
  SetSensor(true);
}

void ShipSkill::OnShipExitScreen() {
  exited_ = true;
  SetSensor(false);
}

void ShipSkill::OnEndSkill() {
  // Taken first: the hero's end may switch this ship off, and it must not run twice.
  std::function<void()> end = std::move(onEndSkill);
  // Emptied by hand because a moved-from std::function may still hold something, and before the
  // call so that a callback set during it is kept.
  onEndSkill = nullptr;
  if (end) end();
  gameObject().SetActive(false);
}

void ShipSkill::OnSenserTriger(engine::Collider& other) {
  IGetHit* target = other.gameObject().GetComponent<IGetHit>();
  if (!target) return;
  if (auto* audio = Tessary::Audio::AudioManager::Existing()) audio->PlayEffect(sfxExplosion);
  static const std::string kNoCause;
  target->GetHit(damage, nullptr, kNoCause);
  glm::vec3 at = other.gameObject().transform().Position();
  if (!fxExplosion.empty())
    world().Get<engine::SpawnService>().Spawn(Tessary::Utilities::Extentions::kSpawnPool,
                                              fxExplosion, at);
  Enemy::ShowDamageText(world(), damageText, at, damage);
}

void ShipSkill::SetSensor(bool on) {
  if (colliderSensor && colliderSensor->coll) colliderSensor->coll->SetEnabled(on);
}

}  // namespace Valdrin::Player::Controller
