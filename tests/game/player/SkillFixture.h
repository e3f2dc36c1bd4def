#pragma once

#include "engine/render/Renderer.h"
#include "game/core/RunReport.h"
#include "game/player/ItemSkillBtn.h"
#include "game/player/SkillBtn.h"
#include "game/prefabs/SkillTemplates.h"
#include "tests/game/player/CombatFixture.h"

namespace hero_test {

// The combat map with the skills' and items' templates, a camera over the hero's ground, and a
// hero of any type with a skill that lasts `kDuration` and cools down for `kCoolDown`.
class SkillTest : public CombatTest {
 protected:
  static constexpr float kDuration = 2;
  static constexpr float kCoolDown = 6;

  SkillTest() {
    Valdrin::Prefabs::SkillTemplates::Register(world);
    engine::GameObject* camera = world.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().SetPosition({-20, 9, 0});
    camera->AddComponent<engine::Camera>()->orthographicSize = 18;
  }

  CharacterBase* SpawnHero(CharacterType type) {
    Valdrin::Datas::CharacterSo record;
    record.characterType = type;
    record.skillDuration = kDuration;
    record.skillCoolDown = kCoolDown;
    record.baseDamage = 10;
    return SpawnStanding(-20, record);
  }

  int Report(const char* key) {
    const auto& json = Valdrin::ReportOf(world).Json();
    return json.contains(key) ? json[key].get<int>() : 0;
  }
  int UsedOf(const char* type) {
    const auto& json = Valdrin::ReportOf(world).Json();
    if (!json.contains("itemsUsedByType") || !json["itemsUsedByType"].contains(type)) return 0;
    return json["itemsUsedByType"][type].get<int>();
  }
  // A hit that kills the hero.
  void Kill() { hero->GetHit(100000, nullptr, ""); }
};

}  // namespace hero_test
