/*
 * Gives combat tests a world with the game's combat templates, targets that record their hits, and
 * a way to launch projectiles. The constructor loads the content and registers the templates,
 * which has to happen before Fire can spawn one by its id. Hits then arrive at a Dummy through the
 * IGetHit interface and stay in its list for the test to read.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/SpawnService.h"
#include "engine/physics/Collider.h"
#include "game/config/ContentLoader.h"
#include "game/config/Layers.h"
#include "game/core/Extentions.h"
#include "game/core/IGetHit.h"
#include "game/player/Bullet.h"
#include "game/prefabs/CombatTemplates.h"
#include "tests/game/player/HeroFixture.h"

namespace hero_test {

// Something on the enemy layer that records the hits it takes.
class Dummy : public engine::Behaviour, public Valdrin::IGetHit {
 public:
  struct Hit {
    int damage;
    std::vector<EffectAttack> effects;
  };
  std::vector<Hit> hits;
  // Taken out of play by its first hit, as a dying enemy is.
  bool despawnOnHit = false;

  void GetHit(int damage, const std::vector<EffectAttack>* effects, const std::string&) override {
    // Stores a copy, so later changes to a shared effects list leave the record alone. A null list
    // is recorded as an empty one.
    hits.push_back({damage, effects ? *effects : std::vector<EffectAttack>{}});
    if (despawnOnHit) gameObject().SetActive(false);
  }
  int Total() const {
    int t = 0;
    for (auto& h : hits) t += h.damage;
    return t;
  }
};

// The hero's map with the game's combat templates from assets/records.
class CombatTest : public HeroTest {
 protected:
  CombatTest() {
    content = Valdrin::Content::LoadContent(VALDRIN_ASSETS_DIR).content;
    Valdrin::Prefabs::CombatTemplates::Register(world, content);
  }

  // The position is the middle of the box: Enemy({10, 4}) covers x 9 to 11 and y 2 to 6.
  Dummy* Enemy(glm::vec2 centre, glm::vec2 size = {2, 4}) {
    engine::GameObject* o = world.CreateObject("Enemy");
    o->layer = Valdrin::Layers::Enemy;
    o->transform().SetPosition({centre, 0});
    o->AddComponent<engine::BoxCollider>()->size = size;
    return o->AddComponent<Dummy>();
  }

  engine::SpawnService& Pool() { return world.Get<engine::SpawnService>(); }
  // Projectiles in flight.
  std::vector<Valdrin::Bullet*> Flying() {
    std::vector<Valdrin::Bullet*> out;
    for (Valdrin::Bullet* b : world.FindObjectsOfType<Valdrin::Bullet>())
      if (b->Flying()) out.push_back(b);
    return out;
  }
  Valdrin::Bullet* Fire(const std::string& id, glm::vec2 from, glm::vec2 toward, int damage,
                        std::shared_ptr<const std::vector<EffectAttack>> effects = nullptr) {
    // The id must name a registered template that carries a Bullet, as the result is used
    // directly.
    engine::GameObject* o = Pool().Spawn(Tessary::Utilities::Extentions::kSpawnPool, id, {from, 0});
    auto* b = o->GetComponent<Valdrin::Bullet>();
    b->InitBullet(damage, {toward, 0}, std::move(effects), 0, 0, false);
    return b;
  }

  Valdrin::Content::GameContent content;
};

}  // namespace hero_test
