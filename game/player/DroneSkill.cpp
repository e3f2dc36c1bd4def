/*
 * Runs a drone that seeks the nearest object that can be hit and holds a damaging laser on it.
 * Each frame DroneSkill either passes its target to LaserSkill::ManualUpdate or, without a valid
 * one, folds the beam and searches on a timer. The laser keeps the beam as two end points, which
 * Draw reads; equal ends mean there is no beam.
 */
#include "game/player/DroneSkill.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/AudioManager.h"
#include "game/core/IGetHit.h"
#include "game/enemy/EnemyBase.h"
#include "game/enemy/EnemyFeedback.h"
#include "game/player/CharacterBase.h"

namespace Valdrin::Player::Controller {

void LaserSkill::EngineEnable() {
  engine::Drawable::EngineEnable();
  if (vfxHit) vfxHit->SetActive(false);
  from_ = to_ = gameObject().transform().Position();
  timeStep = 0;
}

void LaserSkill::ManualUpdate(engine::GameObject& target, int damage) {
  from_ = gameObject().transform().Position();
  to_ = target.transform().Position();
  // An enemy's origin is its feet: the beam goes for the body.
  if (auto* enemy = target.GetComponent<Enemy::EnemyBase>()) to_ += enemy->bodyCenter;
  if (vfxHit) {
    vfxHit->SetActive(true);
    vfxHit->transform().SetPosition(to_);
  }
  timeStep += gameObject().world().time().DeltaTime();
  // The beam follows the target every frame, but the hit waits for the timer. As the timer
  // restarts from zero, the overshoot is lost: with frames of 0.1 s and a step of 0.25 s, hits
  // come 0.3 s apart.
  if (timeStep < stepAttack) return;
  timeStep = 0;
  static const std::string kNoCause;
  if (auto* hit = target.GetComponent<IGetHit>()) hit->GetHit(damage, nullptr, kNoCause);
  Enemy::ShowDamageText(gameObject().world(), damageText, to_, damage);
  if (auto* audio = Tessary::Audio::AudioManager::Existing())
    audio->PlayEffect(std::string("skill.laser"));
}

// Leaves timeStep alone, so time gathered on one target counts toward the first hit on the next.
void LaserSkill::OffLase() {
  if (vfxHit) vfxHit->SetActive(false);
  from_ = to_ = gameObject().transform().Position();
}

void LaserSkill::Draw(engine::DrawList& list) {
  if (from_ == to_) return;
  std::vector<glm::vec2> points{{from_.x, from_.y}, {to_.x, to_.y}};
  // A wide translucent line with a thinner core one order above it: a width of 0.35 gives a core
  // of 0.14. The points are copied here and moved into the second line, so the two calls cannot
  // trade places.
  list.AddWorld(engine::LineDraw{points, width, color.WithAlpha(0.55f), false}, sortingLayer,
                orderInLayer);
  list.AddWorld(engine::LineDraw{std::move(points), width * 0.4f, core, false}, sortingLayer,
                orderInLayer + 1);
}

void DroneSkill::OnEnable() {
  target.Reset();
  timeStep = 0;
  if (laserSkill) laserSkill->OffLase();
}

bool DroneSkill::HasTarget() const {
  if (!target || !target->activeInHierarchy()) return false;
  // Measured between origins, and a target exactly rangeAttack away is already out.
  return glm::distance(target->transform().Position(), transform().Position()) < rangeAttack;
}

void DroneSkill::Update() {
  if (HasTarget()) {
    AimAt(target->transform().Position());
    if (laserSkill) laserSkill->ManualUpdate(*target, damage);
    return;
  }
  if (laserSkill) laserSkill->OffLase();
  auto* hero = CharacterBase::instance();
  glm::vec3 at = transform().Position();
  // Without a target the barrel points level, the way the hero faces, or to the right if there is
  // no hero.
  AimAt({at.x + (hero && hero->IsFlip ? -50.0f : 50.0f), at.y, 0});
  Search();
}

// A target found here is first fired at on the next Update.
void DroneSkill::Search() {
  timeStep += world().time().DeltaTime();
  if (timeStep < kSearchStep) return;
  timeStep = 0;
  glm::vec3 at = transform().Position();
  world().Get<engine::Physics>().OverlapCircle(at, rangeAttack, hitLayers,
                                               engine::QueryTriggers::UseGlobal, found_);
  engine::GameObject* nearest = nullptr;
  float best = 0;
  for (engine::Collider* c : found_) {
    engine::GameObject& o = c->gameObject();
    // Colliders whose object cannot take a hit are passed over, however near they are.
    if (!o.GetComponent<IGetHit>()) continue;
    float d = glm::distance(o.transform().Position(), at);
    // Ties keep the first found.
    if (!nearest || d < best) {
      nearest = &o;
      best = d;
    }
  }
  if (nearest) target = nearest;
}

void DroneSkill::AimAt(glm::vec3 point) {
  if (!aimPart) return;
  glm::vec3 from = aimPart->transform().Position();
  // The factor turns radians into degrees: a point straight above the barrel gives 90.
  float degrees = std::atan2(point.y - from.y, point.x - from.x) * 57.29578f;
  aimPart->transform().SetRotation(degrees);
}

}  // namespace Valdrin::Player::Controller
