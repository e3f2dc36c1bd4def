#include <gtest/gtest.h>

#include <string>

#include "game/config/EnumNames.h"
#include "game/wiring/BotCampaign.h"

// The bot plays every level of the campaign headless, through the player's controls, and must
// win it within its frame budget (about 1.4 times what it takes today, so a level made harder or
// a bot made worse shows here). Each hero plays at least one level of each act.
namespace Valdrin {
namespace {

struct LevelCase {
  int act;
  int level;
  CharacterType hero;
  int frameBudget;
};

const LevelCase kLevels[] = {
    {0, 0, CharacterType::LunaShadow, 5200},    {0, 1, CharacterType::Nova, 3200},
    {0, 2, CharacterType::SergeantSteel, 6500}, {0, 3, CharacterType::LunaShadow, 7800},
    {0, 4, CharacterType::SergeantSteel, 4800}, {1, 0, CharacterType::Nova, 6000},
    {1, 1, CharacterType::LunaShadow, 7200},    {1, 2, CharacterType::SergeantSteel, 7100},
    {1, 3, CharacterType::LunaShadow, 10000},   {1, 4, CharacterType::SergeantSteel, 2500},
    {2, 0, CharacterType::LunaShadow, 7600},    {2, 0, CharacterType::Nova, 6200},
    {2, 1, CharacterType::SergeantSteel, 6100}, {2, 2, CharacterType::LunaShadow, 9900},
    {2, 3, CharacterType::LunaShadow, 9700},    {2, 4, CharacterType::Nova, 1500},
    {2, 4, CharacterType::SergeantSteel, 1000}, {3, 0, CharacterType::SergeantSteel, 7800},
    {3, 1, CharacterType::LunaShadow, 3300},    {3, 1, CharacterType::Nova, 2400},
    {3, 2, CharacterType::LunaShadow, 7200},    {3, 3, CharacterType::SergeantSteel, 9900},
    {3, 4, CharacterType::LunaShadow, 13000},
};

// One test per level, so the runner plays them side by side.
struct CampaignBotTest : testing::TestWithParam<LevelCase> {};

TEST_P(CampaignBotTest, TheBotWinsTheLevelWithinItsBudget) {
  const LevelCase& c = GetParam();
  BotRun run =
      PlayLevelWithBot(VALDRIN_SOURCE_DIR "/assets", c.act, c.level, c.hero, c.frameBudget + 600);
  EXPECT_TRUE(run.won) << "ended after " << run.frames << " frames";
  EXPECT_LE(run.frames, c.frameBudget);
  EXPECT_GE(run.stars, 1);
}

INSTANTIATE_TEST_SUITE_P(Campaign, CampaignBotTest, testing::ValuesIn(kLevels),
                         [](const testing::TestParamInfo<LevelCase>& info) {
                           return "Level" + std::to_string(info.param.act) + "_" +
                                  std::to_string(info.param.level) + "_" +
                                  std::string(EnumName(info.param.hero));
                         });

}  // namespace
}  // namespace Valdrin
