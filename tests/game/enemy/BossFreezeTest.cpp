#include "engine/core/SpawnService.h"
#include "game/player/FreezeBomb.h"
#include "game/prefabs/SkillTemplates.h"
#include "tests/game/enemy/BossFixture.h"

namespace enemy_test {
namespace {

// The freeze bomb freezes the Spider King as any enemy: no attack starts until the 3 s are over.
TEST_F(BossTest, AFreezeBombHoldsTheBossesNextAttackBackForThreeSeconds) {
  Valdrin::Prefabs::SkillTemplates::Register(world);
  Hero(-20);
  Valdrin::Enemy::Boss* king = King();
  ASSERT_NE(king, nullptr);
  king->coolDown = 0.5f;
  auto FramesUntil = [&](auto done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      world.Tick();
      if (done()) return i;
    }
    return -1;
  };
  Seconds(3);
  // Between two attacks, the bomb lands on its body.
  ASSERT_GT(FramesUntil([&] { return AnimOf(*king) == king->idle; }, 60 * 20), 0);
  engine::GameObject* bomb = world.Get<engine::SpawnService>().Spawn(
      "SpawnObj", Valdrin::Prefabs::SkillTemplates::kFreezeBomb,
      king->transform().Position() + king->bodyCenter);
  ASSERT_NE(bomb, nullptr);
  bomb->GetComponent<Valdrin::Player::FreezeBomb>()->InitFreezeBomb(false);
  ASSERT_GT(FramesUntil([&] { return king->IsFrozen(); }, 10), 0);
  for (int frame = 0; frame < 170; ++frame) {
    world.Tick();
    ASSERT_EQ(AnimOf(*king), king->idle) << "frame " << frame << " of the freeze";
  }
  ASSERT_GT(FramesUntil([&] { return !king->IsFrozen(); }, 30), 0);
  EXPECT_GT(FramesUntil([&] { return AnimOf(*king) != king->idle; }, 120), 0)
      << "the fight goes on after the freeze";
}

}  // namespace
}  // namespace enemy_test
