/*
 * Checks the fixed lookups of StaticValue, the run values it keeps for a world, and the values a
 * configuration record holds before any data is loaded into it.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/config/CharacterSo.h"
#include "game/config/GunSo.h"
#include "game/config/StaticValue.h"

using Valdrin::StaticValue;

TEST(StaticValue, DefaultGunsAndLevelIndex) {
  struct Case {
    GunType gun;
    bool isDefault;
  } cases[] = {{GunType::MiniGun, true},        {GunType::Slingshot, true},
               {GunType::AssaultRifle, true},   {GunType::ShotGun, false},
               {GunType::None, false},          {GunType::SniperRifle, false},
               {GunType::NapalmLauncher, false}};
  for (auto& c : cases)
    EXPECT_EQ(StaticValue::IsGunDefault(c.gun), c.isDefault) << Valdrin::EnumName(c.gun);
  EXPECT_EQ(StaticValue::DefaultGunOf(CharacterType::Nova), GunType::AssaultRifle);
  // Not every character has a default gun, so callers have to handle nullopt.
  EXPECT_EQ(StaticValue::DefaultGunOf(CharacterType::Akroma), std::nullopt);
  EXPECT_EQ(StaticValue::CampaignLevelIndex(2, 3), 13);
}

// The inner scope ends the first world before the second is built. Reading 0 afterwards shows that
// the 3 went with its world; a plain static would still hold it.
TEST(StaticValue, RunValuesBelongToTheWorld) {
  {
    engine::World world;
    StaticValue::Run(world).timeDieInLevel = 3;
    EXPECT_EQ(StaticValue::Run(world).timeDieInLevel, 3);
  }
  engine::World fresh;
  EXPECT_EQ(StaticValue::Run(fresh).timeDieInLevel, 0);
}

TEST(ConfigRecords, NewRecordDefaults) {
  Valdrin::Datas::GunSo gun;
  EXPECT_EQ(gun.pieceUnlock, 30);
  EXPECT_FLOAT_EQ(gun.speedShoot, 0.2f);
  EXPECT_EQ(gun.bulletAmount, 30);
  EXPECT_FLOAT_EQ(gun.reloadTime, 3);
  Valdrin::Datas::CharacterSo hero;
  EXPECT_EQ(hero.raise, "jump");
  EXPECT_EQ(hero.animAimName, "aim");
  EXPECT_FLOAT_EQ(hero.crouchDuration, 0.4f);
  EXPECT_EQ(hero.wallCling, "wallCling");
  Valdrin::Datas::CharacterUISo menu;
  EXPECT_EQ(menu.rarity, "Epic");
  EXPECT_EQ(menu.idleGun, "idle_gun");
}
