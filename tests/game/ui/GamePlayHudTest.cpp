/*
 * Checks the gameplay HUD inside a running game: clock, quest lines, quest panel, boss bar and
 * pause button. Play has to come first in a test, since it brings the game from launch through
 * home into play and fills in the hud pointer. The tests then act by posting events, calling the
 * HUD's handlers or sending pointer input, and read the result from the view's own texts, masks
 * and active flags.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/GameFixture.h"
#include "game/core/ui/BossHpBar.h"
#include "game/ui/GamePlay.h"
#include "game/ui/LevelQuestUI.h"
#include "game/ui/menus/LevelInformation.h"
#include "game/ui/menus/PopupPause.h"

namespace {

namespace UI = Valdrin::UI;

struct Hud : ::testing::Test {
  void Play(bool upgradeTutorialDone = true) {
    game.SetUp();
    // Set before the first frame runs, because a launch with the story still unseen goes to the
    // story instead of home.
    game.data->HasShowStory(true);
    game.data->HasShowUpgradeTutorial(upgradeTutorialDone);
    // Targets 3, 6 and 10: the quest line counts towards the last one, and 7 kills pass the
    // second, for two stars.
    game.data->levelQuests = {{UI::QuestType::enemyQuest, 3, 6, 10, "Defeat enemies"}};
    game.world->RunFrames(1);
    // Before the upgrade tutorial, home announces the shotgun (a frame after it opens); the player
    // closes it.
    game.world->RunFrames(1);
    game.ui->ClosePopUp(nullptr);
    game.gm->UpdateState(GameState::gamePlay);
    game.Seconds(0.7f);
    hud = game.ui->GetView<UI::GamePlay>();
    ASSERT_NE(hud, nullptr);
  }
  // Lines being destroyed still hang under the parent until they are gone, so they are skipped.
  // Each remaining child overwrites the text: the last one wins, and with none the result is
  // empty.
  std::string LastQuestLine() {
    std::string text;
    for (auto* t : hud->levelInformation->levelQuestTransform->transform().Children())
      if (!t->gameObject().IsDestroying())
        text = t->gameObject().GetComponent<UI::LevelQuestUI>()->questDescriptionText->text;
    return text;
  }

  GameWorld game;
  UI::GamePlay* hud = nullptr;
};

// The clock shows whole seconds: 0.7 + 64 = 64.7 s reads 1:04. The 30 s of pause add nothing, and
// 4 s less the closing animation end between 68.0 and 68.7 s, which reads 1:08.
TEST_F(Hud, ClockStopsWhilePausedAndGoesOnFromThere) {
  Play();
  // The HUD opened 0.7 s ago.
  game.Seconds(64);
  EXPECT_EQ(hud->timeText->text, "1:04");
  hud->OnSettingButtonClick();
  game.Seconds(30);
  EXPECT_EQ(hud->timeText->text, "1:04");
  // Time runs again once the popup has closed (its out-animation takes under 0.7 s).
  game.ui->GetPopUp<UI::PopupPause>()->OnContinueButtonClick();
  game.Seconds(4);
  EXPECT_EQ(hud->timeText->text, "1:08");
}

TEST_F(Hud, QuestLinesFollowTheQuestCountInTheHudAndThePause) {
  Play();
  EXPECT_EQ(LastQuestLine(), "Defeat enemies 0/10");
  // No frame runs between the events and the checks, so count, text and stars have to change while
  // the event is being posted.
  for (int i = 0; i < 7; ++i) game.gm->eventDispatcher->PostEvent(EventID::enemyDie);
  EXPECT_EQ(LastQuestLine(), "Defeat enemies 7/10");
  EXPECT_EQ(hud->currentQuestValue, 7);
  EXPECT_EQ(game.gm->CurrentLevelStarCount, 2);
  hud->OnSettingButtonClick();
  auto* pause = game.ui->GetPopUp<UI::PopupPause>();
  std::string pauseLine;
  for (auto* t : pause->levelInformation->levelQuestTransform->transform().Children())
    if (!t->gameObject().IsDestroying())
      pauseLine = t->gameObject().GetComponent<UI::LevelQuestUI>()->questDescriptionText->text;
  EXPECT_EQ(pauseLine, "Defeat enemies 7/10");
}

// The mask's right inset is the full panel inset when closed and 0 when open. The last check falls
// 0.1 + 1.0 + 1.2 = 2.3 s after the first click; had the second click restarted the wait, the
// panel would still be open.
TEST_F(Hud, QuestButtonOpensTheDescriptionOnceForTwoAndAQuarterSeconds) {
  Play();
  engine::Mask* mask = hud->questBgMask.Get();
  EXPECT_FLOAT_EQ(mask->Right(), UI::GamePlay::kQuestPanelInset);
  hud->OnQuestClick();
  game.Seconds(0.1f);
  EXPECT_GT(mask->Right(), 0);
  EXPECT_LT(mask->Right(), UI::GamePlay::kQuestPanelInset);
  game.Seconds(1.0f);
  EXPECT_FLOAT_EQ(mask->Right(), 0);
  hud->OnQuestClick();  // ignored while open: it does not restart the two seconds
  game.Seconds(1.2f);
  EXPECT_FLOAT_EQ(mask->Right(), UI::GamePlay::kQuestPanelInset);
  EXPECT_FALSE(hud->isQuestOpen);
}

TEST_F(Hud, BossBarShowsTheNameAndEmptiesFromTheRight) {
  Play();
  EXPECT_FALSE(hud->bossHpSlidebar->activeSelf());
  Tessary::UI::IBossHpBar* bar = Tessary::UI::BossHpBar(*game.world);
  ASSERT_EQ(bar, hud);
  bar->ActiveBossHpSlideBar("Kraken");
  EXPECT_TRUE(hud->bossHpSlidebar->activeSelf());
  EXPECT_EQ(hud->bossNameText->text, "Kraken");
  float width = hud->bossHpMaskTransform->sizeDelta.x;
  // The inset grows with the health lost: 500 of 1000 covers half the width, 0 covers it whole,
  // 1000 nothing.
  bar->UpdateBossHpSlideBar(500, 1000);
  EXPECT_FLOAT_EQ(hud->bossHpMask->Right(), width / 2);
  bar->UpdateBossHpSlideBar(0, 1000);
  EXPECT_FLOAT_EQ(hud->bossHpMask->Right(), width);
  bar->UpdateBossHpSlideBar(1000, 1000);
  EXPECT_FLOAT_EQ(hud->bossHpMask->Right(), 0);
  bar->DeactiveBossHpSlideBar();
  EXPECT_FALSE(hud->bossHpSlidebar->activeSelf());
  // The lookup gives the bar during play and null once the game is back at home.
  game.gm->UpdateState(GameState::home);
  game.Seconds(0.7f);
  EXPECT_EQ(Tessary::UI::BossHpBar(*game.world), nullptr);
}

TEST_F(Hud, NoPauseBeforeTheUpgradeTutorial) {
  Play(false);
  EXPECT_FALSE(hud->btnPause->activeSelf());
  // Hiding the button is not enough: going back must not open a popup or stop time either.
  EXPECT_TRUE(hud->OnBack());
  EXPECT_FALSE(game.ui->AnyPopUpOpen());
  EXPECT_FLOAT_EQ(game.world->time().timeScale, 1);
}

TEST_F(Hud, TouchReachesTheQuestAndPauseButtons) {
  Play();
  auto& ui = game.world->Get<engine::UiSystem>();
  auto tap = [&](glm::vec2 at) {
    // Goes through the UI system's pointer input instead of calling a handler, so the position of
    // the buttons is tested too.
    ui.PointerDown(0, at);
    game.world->RunFrames(1);
    ui.PointerUp(0, at);
    game.world->RunFrames(1);
  };
  tap({80, 90});  // the quest button, top left
  EXPECT_TRUE(hud->isQuestOpen);
  tap({1920 - 90, 90});  // the pause button, top right
  EXPECT_TRUE(game.ui->GetPopUp<UI::PopupPause>()->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(game.world->time().timeScale, 0);
}

}  // namespace
