/*
 * Checks how a level's quests and rewards become rows on a panel and entries in a reward list.
 * Panel puts two small levels into the game data and builds the panel; the tests call its setters,
 * then read the visible rows back as sprite and text pairs, or RewardResult for the computed
 * amounts. Star scaling is tested first on its own, since the amounts expected of the panel rest
 * on it. The last test hands reward entries to the popup, which also stops and restarts game time.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/prefabs/LevelInformationPrefab.h"
#include "game/ui/LevelQuestUI.h"
#include "game/ui/menus/LevelInformation.h"
#include "game/ui/menus/PopupRewards.h"

namespace {

namespace UI = Valdrin::UI;
using UI::LevelInformation;
using UI::RewardEntry;
using Valdrin::LevelConfigs::LevelQuest;
using Valdrin::LevelConfigs::LevelReward;

TEST(RewardScaling, StarsScaleInSinglePrecisionRoundedUp) {
  struct Case {
    int value, oneStar, twoStars;
  };
  // The table fits factors of 0.3 and 0.6 held as floats. 100 * 0.3f comes out as 30.000002 and is
  // rounded up to 31, whereas 10 * 0.3f comes out as exactly 3 and stays 3. Computing in double or
  // rounding to nearest would change these results.
  for (Case c : {Case{100, 31, 61}, {50, 16, 31}, {10, 3, 6}, {5, 2, 3}, {1, 1, 1}, {0, 0, 0}}) {
    EXPECT_EQ(LevelInformation::CalculateReward(c.value, 1), c.oneStar) << c.value;
    EXPECT_EQ(LevelInformation::CalculateReward(c.value, 2), c.twoStars) << c.value;
    // Star counts other than 1 and 2, even 0 and -1, leave the value whole.
    for (int stars : {0, 3, 4, -1})
      EXPECT_EQ(LevelInformation::CalculateReward(c.value, stars), c.value) << c.value;
  }
}

// A panel built as the windows build it, over two levels: one paying pieces, one paying none.
struct Panel : ::testing::Test {
  Panel() {
    game.SetUp();
    // The second and third quest lines show the last two of the three targets, 6 and 10 for level
    // 0.
    game.data->levelQuests = {{Valdrin::UI::QuestType::enemyQuest, 3, 6, 10, "Defeat enemies"},
                              {Valdrin::UI::QuestType::itemQuest, 1, 2, 3, "Collect items"}};
    // Level 0 pays 100 coins, 2 scrolls and 4 pieces of a type picked by the rates beside it.
    // Level 1 has a piece count of 3 but no types, so it pays no pieces.
    game.data->levelRewards = {
        {100, 2, 4, {{GunType::ShotGun, 1.0f}, {GunType::SniperRifle, 0.3f}}}, {50, 0, 3, {}}};
    Valdrin::Prefabs::UiKit kit(*game.world);
    info = Valdrin::Prefabs::BuildLevelInformation(kit, nullptr, "Info", {});
  }

  struct Line {
    std::string sprite, text;
    bool operator==(const Line&) const = default;
  };
  // Collects the rows in child order. A row marked for destruction can still be among the children
  // after a list is refilled, so it is left out along with inactive ones. Callers use the results
  // unchecked, so each remaining child must carry a Row.
  template <class Row>
  std::vector<Row*> Rows(engine::GameObject* container) {
    std::vector<Row*> rows;
    for (engine::Transform* child : container->transform().Children())
      if (child->gameObject().activeSelf() && !child->gameObject().IsDestroying())
        rows.push_back(child->gameObject().GetComponent<Row>());
    return rows;
  }
  std::vector<Line> Quests() {
    std::vector<Line> lines;
    for (auto* row : Rows<UI::LevelQuestUI>(info->levelQuestTransform.Get()))
      lines.push_back({row->stateImage->spriteId, row->questDescriptionText->text});
    return lines;
  }
  std::vector<Line> Rewards(engine::GameObject* container) {
    std::vector<Line> lines;
    for (auto* row : Rows<UI::SectionReward>(container))
      lines.push_back({row->rewardImage->spriteId, row->rewardValue->text});
    return lines;
  }

  GameWorld game;
  LevelInformation* info = nullptr;
};

const std::string kNone = "ui.quest.none";
const std::string kDone = "ui.quest.done";

TEST_F(Panel, QuestLinesMarkTheStarsEarnedButNeverAFinishAfterALoss) {
  info->SetLevelQuestValue(0, true, 2, false);
  EXPECT_EQ(Quests(), (std::vector<Line>{{kDone, "Finished level."},
                                         {kDone, "Defeat enemies 6"},
                                         {kNone, "Defeat enemies 10"}}));
  // The last argument marks a loss: the finish line stays unmarked while the two target lines
  // still follow the star count.
  info->SetLevelQuestValue(0, true, 3, true);
  EXPECT_EQ(Quests(), (std::vector<Line>{{kNone, "Finished level."},
                                         {kDone, "Defeat enemies 6"},
                                         {kDone, "Defeat enemies 10"}}));
  // With the second argument false nothing is marked, even at three stars.
  info->SetLevelQuestValue(0, false, 3, false);
  for (const Line& line : Quests()) EXPECT_EQ(line.sprite, kNone) << line.text;
}

TEST_F(Panel, LiveQuestLinesShowProgressCappedAtEachTarget) {
  // Progress 7 is cut to 6 for the target of 6 but shown as it is against 10. The finish line
  // stays open, since the level is still being played.
  info->SetLevelQuestValueInGameplay(0, true, 2, 7);
  EXPECT_EQ(Quests(), (std::vector<Line>{{kNone, "Finished level."},
                                         {kDone, "Defeat enemies 6/6"},
                                         {kNone, "Defeat enemies 7/10"}}));
}

TEST_F(Panel, CampaignListsEveryPieceUnscaledAndAWinDrawsOne) {
  // The campaign view lists each piece type with the full count of 4, whatever its rate, and draws
  // none, so gunTypeReward stays None.
  info->SetLevelRewardValue(0, true, 0, 1);
  EXPECT_EQ(Rewards(info->rewardListTransform.Get()),
            (std::vector<Line>{{"ui.currency.coin", "100"},
                               {"ui.currency.mysticScroll", "2"},
                               {"ui.piece.shotGun", "4"},
                               {"ui.piece.sniperRifle", "4"}}));
  EXPECT_EQ(info->gunTypeReward, GunType::None);

  // One star scales each amount and rounds it up: 100 to 31 coins, 2 to 1 scroll, 4 to 2 pieces.
  info->SetLevelRewardValue(0, false, 1, 1);
  auto rows = Rewards(info->rewardListTransform.Get());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (Line{"ui.currency.coin", "31"}));
  EXPECT_EQ(rows[1], (Line{"ui.currency.mysticScroll", "1"}));
  EXPECT_EQ(rows[2].text, "2");
  EXPECT_NE(info->gunTypeReward, GunType::None);
  // The draw is random, so the sprite is checked against the type that was drawn and not against a
  // fixed one.
  EXPECT_EQ(rows[2].sprite,
            info->gunTypeReward == GunType::ShotGun ? "ui.piece.shotGun" : "ui.piece.sniperRifle");
}

TEST_F(Panel, ALevelWithoutPiecesPaysOnlyCurrency) {
  // A scroll amount of 0 gives no row at all, so only the coins are listed.
  for (bool campaign : {true, false}) {
    info->SetLevelRewardValue(1, campaign, 3, 1);
    EXPECT_EQ(Rewards(info->rewardListTransform.Get()),
              (std::vector<Line>{{"ui.currency.coin", "50"}}))
        << (campaign ? "campaign" : "win");
  }
  EXPECT_EQ(info->gunTypeReward, GunType::None);
}

TEST_F(Panel, TripledRewardIsComputedWithoutTouchingTheRows) {
  info->SetLevelRewardValue(0, false, 2, 1);
  auto before = Rewards(info->rewardListTransform.Get());
  info->SetLevelRewardValue(0, false, 2, 3);
  EXPECT_EQ(Rewards(info->rewardListTransform.Get()), before);
  ASSERT_GE(info->RewardResult().size(), 2u);
  // The factor of 3 comes after the star scaling: 100 becomes 61 and then 183, 2 becomes 2 and
  // then 6. Tripling first would give 4 scrolls, as 6 * 0.6 is 3.6.
  EXPECT_EQ(info->RewardResult()[0], (RewardEntry{"ui.currency.coin", 183}));
  EXPECT_EQ(info->RewardResult()[1], (RewardEntry{"ui.currency.mysticScroll", 6}));
}

TEST_F(Panel, PieceDrawTriesTheRarestFirstAndKeepsItsShare) {
  // 0.3 qualifies for draws 8, 9 and 10: three in ten; the sure piece takes the rest.
  std::map<GunType, int> drawn;
  constexpr int kDraws = 3000;
  // About 900 of the 3000 draws should be sniper rifles. The tolerance of 0.04 allows 120 either
  // way, more than four standard deviations of about 25, so chance alone will hardly fail the
  // test.
  for (int i = 0; i < kDraws; ++i) {
    info->SetLevelRewardValue(0, false, 3, 3);
    drawn[info->gunTypeReward]++;
    ASSERT_EQ(info->RewardResult().size(), 3u);
    // Three stars keep the 4 pieces whole, and the factor of 3 makes them 12.
    EXPECT_EQ(info->RewardResult()[2].amount, 12);
  }
  EXPECT_EQ(drawn[GunType::ShotGun] + drawn[GunType::SniperRifle], kDraws);
  EXPECT_NEAR(drawn[GunType::SniperRifle] / double(kDraws), 0.3, 0.04);

  // A list where no piece can win leaves the last drawn type as it was.
  game.data->levelRewards[1].rateGunPieces = {{GunType::NapalmLauncher, 0.0f}};
  // Set by hand so that any overwriting would show. The single entry in the result is the coins,
  // so the type left over does not mean a piece was paid.
  info->gunTypeReward = GunType::SniperRifle;
  info->SetLevelRewardValue(1, false, 3, 1);
  EXPECT_EQ(info->gunTypeReward, GunType::SniperRifle);
  EXPECT_EQ(info->RewardResult().size(), 1u);
}

TEST_F(Panel, RewardsPopupHoldsTimeUntilContinueWhateverTheScaleWasBefore) {
  game.data->HasShowStory(true);
  game.world->RunFrames(1);
  // Differs from both 0 and 1, so the check after Continue tells a fixed return to 1 from a return
  // to the earlier scale.
  game.world->time().timeScale = 0.5f;
  auto* popup = game.ui->ShowPopUp<UI::PopupRewards>(nullptr, true);
  ASSERT_NE(popup, nullptr);
  popup->InitValue({{"ui.currency.coin", 1500}, {"ui.piece.shotGun", 3}});
  EXPECT_EQ(game.world->time().timeScale, 0);
  EXPECT_EQ(Rewards(popup->rewardListTransform.Get()),
            (std::vector<Line>{{"ui.currency.coin", "1.5K"}, {"ui.piece.shotGun", "3"}}));
  popup->OnContinueButtonClick();
  EXPECT_EQ(game.world->time().timeScale, 1);
  // Time runs again at once, but the window needs this long to finish closing.
  game.Seconds(0.7f);
  EXPECT_FALSE(popup->gameObject().activeSelf());
}

}  // namespace
