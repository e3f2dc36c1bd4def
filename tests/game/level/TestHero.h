/*
 * A fake hero that level code drives through ILevelHero. Orders are logged as text in call order,
 * and questions are answered from public fields that a test can change at any time. Awake puts the
 * hero into the world's LevelHeroSlot.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "game/level/LevelHero.h"

namespace Valdrin::Maps::Testing {

// A hero for level tests: records what the level asked of it.
class TestHero : public engine::Behaviour, public ILevelHero {
 public:
  void DisableAction() override {
    actionEnabled = false;
    calls.push_back("DisableAction");
  }
  void EnableAction() override {
    actionEnabled = true;
    calls.push_back("EnableAction");
  }
  void PlayAnimation(const std::string& animName, bool loop, bool flip) override {
    // The flags become suffixes in a fixed order, so "run" with loop and no flip is logged as
    // "PlayAnimation run loop".
    calls.push_back("PlayAnimation " + animName + (loop ? " loop" : "") + (flip ? " flip" : ""));
  }
  bool LoadDone() const override { return loadDone; }
  glm::vec3 Velocity() const override { return velocity; }
  glm::vec3 FeetOffset() const override { return feet; }
  bool CanGetItem() const override { return canGetItem; }
  void OnGotActiveSkill(Valdrin::ItemType type) override { items.push_back(type); }

  bool loadDone = true;
  glm::vec3 feet{0, 0, 0};
  bool actionEnabled = true;
  glm::vec3 velocity{0, 0, 0};
  bool canGetItem = true;
  std::vector<Valdrin::ItemType> items;
  std::vector<std::string> calls;

 protected:
  void Awake() override { world().Get<LevelHeroSlot>().Set(this); }
};

inline TestHero* MakeHero(engine::World& world, glm::vec3 at = {0, 0, 0}) {
  auto* object = world.CreateObject("Hero");
  // Tag and position are set before the component is added, so they already hold when Awake runs.
  object->tag = "Player";
  object->transform().SetPosition(at);
  return object->AddComponent<TestHero>();
}

}  // namespace Valdrin::Maps::Testing
