#include "game/enemy/EnemyFlyMother.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/animation/ChangeColorMaterial.h"
#include "game/level/LevelEvents.h"

namespace Valdrin::Enemy {

void EnemyFlyMother::OnEnable() {
  brooding_ = false;
  EnemyFly::OnEnable();
}

void EnemyFlyMother::Appear() {
  transform().SetLocalScale(glm::vec3(1));
  EnemyFly::Appear();
}

void EnemyFlyMother::Die() {
  if (brooding_) return;
  currentHp = 0;
  // Her pending decisions and flashes end with her life; only the brood goes on.
  StopAllRoutines();
  EndDive();
  world().Get<engine::Tweens>().Kill(gameObject());
  // Where she died, before she shrinks to nothing (her spawn points shrink with her).
  glm::vec3 at = transform().Position();
  std::vector<glm::vec3> points;
  for (auto& point : posSpwans)
    if (point) points.push_back(at + point->transform().LocalPosition());
  PlaySfx(enemyDie);
  SpawnFx(fxExplosion, at + bodyCenter);
  Maps::PostLevelEvent(world(), EventID::enemyDie, at);
  if (changeColorMaterial) changeColorMaterial->ResetColor();
  transform().SetLocalScale(glm::vec3(0));
  brooding_ = true;
  // After the death is posted: the young come out after it, not before.
  StartRoutine(Brood(std::move(points)));
}

engine::Routine EnemyFlyMother::Brood(std::vector<glm::vec3> points) {
  for (glm::vec3 point : points) {
    PlaySfx(sfxBrood);
    SpawnYoung(enemyFlyChildTemplate, point);
    co_await engine::Wait{kBroodInterval};
  }
  co_await engine::NextFrame{};
  brooding_ = false;
  if (!world().Get<engine::SpawnService>().Despawn(&gameObject())) gameObject().SetActive(false);
}

}  // namespace Valdrin::Enemy
