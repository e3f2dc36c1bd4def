/*
 * Gives the enemy tests a world without console output, whose time moves only as they run frames.
 * The constructor connects the death listener to the event bus before any enemy exists, so no
 * death is missed. Spawn then takes a copy of the template from the pool, and the counts ask about
 * that same pool.
 */
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/SpawnService.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/config/Layers.h"
#include "game/core/EventDispatcher.h"
#include "game/enemy/EnemyBase.h"
#include "game/player/CharacterBase.h"

namespace enemy_test {

using Valdrin::Enemy::EnemyBase;

// Counts the enemyDie events and keeps their positions.
class DeathListener : public engine::Behaviour {
 public:
  // The pointer form of any_cast gives null for another payload type, so such an event is skipped
  // instead of throwing.
  void OnDie(engine::Component*, const std::any& payload) {
    if (auto* p = std::any_cast<glm::vec3>(&payload)) positions.push_back(*p);
  }
  // One entry per death in the order they came, so its size is also the number of deaths.
  std::vector<glm::vec3> positions;
};

// A headless World with the event bus and a pool template "enemy.test": an EnemyBase of 30 hit
// points with a box on the enemy layer.
class EnemyTest : public ::testing::Test {
 protected:
  static constexpr const char* kPool = "SpawnObj";
  static constexpr const char* kTemplate = "enemy.test";

  EnemyTest() {
    world.time().deterministic = true;
    world.log().SetConsoleOutput(false);
    engine::GameObject* core = world.CreateObject("GameCore");
    bus = core->AddComponent<Tessary::DesignPatterns::Observers::EventDispatcher>();
    deaths = core->AddComponent<DeathListener>();
    bus->RegisterListener(
        EventID::enemyDie,
        Tessary::DesignPatterns::Observers::EventCallback::Bind(deaths, &DeathListener::OnDie));
    // The builder looks at customise when it runs, not when it is registered, so a test can set it
    // after construction but must do so before its first Spawn.
    world.Get<engine::Templates>().Register(kTemplate, [this](engine::GameObject& root) {
      root.layer = Valdrin::Layers::Enemy;
      root.AddComponent<engine::BoxCollider>()->size = {2, 4};
      auto* enemy = root.AddComponent<EnemyBase>();
      enemy->hp = 30;
      enemy->moveSpeed = 6;
      if (customise) customise(root);
    });
  }

  // Returns null when the pool gives no object.
  EnemyBase* Spawn(glm::vec3 at = {0, 0, 0}) {
    engine::GameObject* o = world.Get<engine::SpawnService>().Spawn(kPool, kTemplate, at);
    return o ? o->GetComponent<EnemyBase>() : nullptr;
  }
  // Tag, layer and position are set before the component is added, so they are in place when it
  // starts. Each call makes another hero outside the pool; remove one with world.Destroy before
  // making the next.
  Valdrin::Player::Controller::CharacterBase* Hero(glm::vec3 at) {
    engine::GameObject* o = world.CreateObject("Hero");
    o->tag = "Player";
    o->layer = Valdrin::Layers::Player;
    o->transform().SetPosition(at);
    return o->AddComponent<Valdrin::Player::Controller::CharacterBase>();
  }
  int Spawned() { return world.Get<engine::SpawnService>().SpawnedCount(kPool); }
  int Idle() { return world.Get<engine::SpawnService>().IdleCount(kPool); }
  // Rounds to the nearest frame at 60 a second: 0.2 s is 12 frames, and 0.33 s, or 19.8 frames,
  // runs 20.
  void Seconds(float s) { world.RunFrames(static_cast<int>(s * 60 + 0.5f)); }

  engine::World world;
  // This and deaths point to components that belong to the world, so they are not to be deleted
  // here.
  Tessary::DesignPatterns::Observers::EventDispatcher* bus = nullptr;
  DeathListener* deaths = nullptr;
  // Extra set-up of the template, for tests that need more than the base.
  std::function<void(engine::GameObject&)> customise;
};

}  // namespace enemy_test
