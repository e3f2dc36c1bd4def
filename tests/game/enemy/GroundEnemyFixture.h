#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationState.h"
#include "engine/animation/SkeletonAnimation.h"
#include "game/core/EventDispatcher.h"
#include "game/data/DataManager.h"
#include "game/enemy/EnemyBase.h"
#include "game/prefabs/EnemyTemplates.h"
#include "tests/game/enemy/EnemyFixture.h"
#include "tests/game/player/CombatFixture.h"

namespace enemy_test {

// The hero's test map (ground at y = 0 for x in [-100, 20], a wall face at x = -66) with the
// game's combat and enemy templates, the event bus and a DataManager that knows the enemies.
class GroundEnemyTest : public hero_test::CombatTest {
 protected:
  GroundEnemyTest() {
    engine::GameObject* core = world.CreateObject("Bus");
    auto* bus = core->AddComponent<Tessary::DesignPatterns::Observers::EventDispatcher>();
    deaths = core->AddComponent<DeathListener>();
    bus->RegisterListener(
        EventID::enemyDie,
        Tessary::DesignPatterns::Observers::EventCallback::Bind(deaths, &DeathListener::OnDie));
    data = core->AddComponent<Tessary::Data::DataManager>();
    data->listEnemies = Valdrin::Prefabs::EnemyTemplates::Register(world);
  }

  template <class T = EnemyBase>
  T* SpawnEnemy(std::string_view id, glm::vec2 feet) {
    engine::GameObject* o = Pool().Spawn(Tessary::Utilities::Extentions::kSpawnPool, id, {feet, 0});
    return o ? o->GetComponent<T>() : nullptr;
  }
  void Despawn(engine::Component* c) { Pool().Despawn(&c->gameObject()); }

  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  static std::string AnimOf(const EnemyBase& e) {
    auto* s = e.GetComponentInChildren<engine::SkeletonAnimation>();
    engine::TrackEntry* t = s && s->state() ? s->state()->GetCurrent(0) : nullptr;
    return t && t->animation ? t->animation->name : std::string();
  }
  // A standing hero with plenty of health, so blows can be counted.
  void Hero(float x, int hp = 1000) {
    Valdrin::Datas::CharacterSo record;
    record.baseHp = hp;
    SpawnStanding(x, record);
  }

  DeathListener* deaths = nullptr;
  Tessary::Data::DataManager* data = nullptr;
};

}  // namespace enemy_test
