/*
 * Pins chosen integer values and the text-to-value lookups of enums from the configuration
 * headers, so renumbering or renaming one of these enumerators fails here.
 */
#include <gtest/gtest.h>

#include "game/config/GameFlowEnums.h"
#include "game/config/HeroEnums.h"
#include "game/config/MapAndUiEnums.h"
#include "game/config/MotionEnums.h"
#include "game/config/SoundID.h"

using Tessary::Audio::SoundID;

TEST(Enums, StoredValuesAndNames) {
  EXPECT_EQ(static_cast<int>(SoundID::Music1), 5);
  EXPECT_EQ(static_cast<int>(SoundID::Win), 8);
  EXPECT_EQ(static_cast<int>(SoundID::Lose), 12);
  EXPECT_EQ(static_cast<int>(SoundID::EnemyDie), 43);
  EXPECT_EQ(static_cast<int>(SoundID::Home), 46);
  // An enumerator appended at the end moves no earlier value but still raises this count.
  EXPECT_EQ(Valdrin::EnumCount<SoundID>(), 47u);
  EXPECT_EQ(static_cast<int>(EventID::crossGate), 23);
  EXPECT_EQ(static_cast<int>(CharacterType::None), 5);
  EXPECT_EQ(static_cast<int>(Valdrin::ItemType::coin), 7);
  EXPECT_EQ(static_cast<int>(Valdrin::UI::ItemType::coin), 0);
  EXPECT_EQ(Valdrin::EnumName(GameState::processReward), "processReward");
  // Matching is case-sensitive unless the second argument is true, and a miss gives nullopt.
  EXPECT_EQ(Valdrin::ParseEnum<GunType>("MiniGun"), GunType::MiniGun);
  EXPECT_EQ(Valdrin::ParseEnum<GunType>("minigun"), std::nullopt);
  EXPECT_EQ(Valdrin::ParseEnum<GunType>("MINIGUN", true), GunType::MiniGun);
  EXPECT_FALSE(Valdrin::IsDefined(static_cast<EnemyType>(16)));
}
