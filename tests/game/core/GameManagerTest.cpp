/*
 * Drives a fully set up game through its states and checks what they leave behind: window, scene,
 * sounds, log lines and counters. Most tests first call Launch, then UpdateState on the game
 * manager, then let frames run before looking at sounds, scenes and finished window changes.
 * Fields the manager sets itself, such as the current state or the clamped level, are read
 * straight after the call. The log is captured from the start, so a test can also prove that a
 * state was not entered. The last test reaches the same manager through the level host interface
 * instead.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/level/LevelHost.h"
#include "game/ui/GamePlay.h"
#include "game/ui/menus/GameMenus.h"
#include "game/ui/menus/MenuLose.h"
#include "game/ui/menus/MenuWin.h"
#include "game/ui/menus/PopupPause.h"
#include "game/ui/menus/PopupProcessReward.h"
#include "game/ui/story/PopupStory.h"

namespace {

using Valdrin::GameManager;
namespace UI = Valdrin::UI;

struct GameFlow : ::testing::Test {
  GameFlow() : capture(game.world->log()) { game.SetUp(); }

  // The story flag must be stored before the first frame, because that frame decides between the
  // story popup and the home menu.
  void Launch(bool storySeen) {
    if (storySeen) game.data->HasShowStory(true);
    game.world->RunFrames(1);
    // Past the first tenth of a second, within which no sound effect plays.
    game.Seconds(0.2f);
  }
  // A window counts as shown only if it exists, its object is active and the UI manager regards it
  // as the current view. The last condition rules out a menu that is still active while it plays
  // its closing animation.
  template <class T>
  bool Shown() {
    T* w = game.ui->GetView<T>();
    return w && w->gameObject().activeSelf() && game.ui->CurrentView() == w;
  }

  // Must stay declared before capture: members are built in declaration order, and capture takes
  // its log from game.world.
  GameWorld game;
  engine::LogCapture capture;
};

TEST_F(GameFlow, FirstLaunchPlaysTheStoryThenTheFirstLevelWithoutTheHomeMenu) {
  Launch(false);
  EXPECT_EQ(game.gm->CurrentGameState, GameState::story);
  auto* story = game.ui->GetPopUp<Valdrin::Story::PopupStory>();
  ASSERT_TRUE(story->gameObject().activeSelf());
  EXPECT_TRUE(capture.Contains("GameState story"));

  story->EndStory();
  story->EndStory();  // a second press while it closes starts no second level
  game.Seconds(1);
  EXPECT_EQ(game.gm->CurrentGameState, GameState::gamePlay);
  // The log line is counted, not just looked for, because a second EndStory that got through would
  // leave the same final state and show only as a second line.
  EXPECT_EQ(capture.Count("GameState gamePlay"), 1u);
  EXPECT_EQ(game.gm->ActSelected, 0);
  EXPECT_EQ(game.gm->LevelSelected, 0);
  EXPECT_EQ(game.world->ActiveScene(), "GamePlay");
  EXPECT_TRUE(Shown<UI::GamePlay>());
  EXPECT_FALSE(story->gameObject().activeSelf());
  EXPECT_FALSE(capture.Contains("GameState home"));
  EXPECT_FALSE(game.ui->GetView<UI::MenuHome>()->gameObject().activeSelf());
  EXPECT_EQ(game.HeardCount("Music1"), 1);
}

TEST_F(GameFlow, LaterLaunchOpensHomeWithoutStateChangeSoundOrSceneLoad) {
  Launch(true);
  game.Seconds(1);
  EXPECT_TRUE(Shown<UI::MenuHome>());
  EXPECT_EQ(game.gm->CurrentGameState, GameState::home);
  // The home state is current here, yet no state line was logged, so launch opens the menu without
  // passing through UpdateState.
  EXPECT_FALSE(capture.Contains("GameState"));
  // Only the program's own first load of the boot scene happened.
  EXPECT_EQ(game.world->ActiveScene(), "Boot");
  EXPECT_EQ(game.ui->m_History.size(), 0u);
  EXPECT_EQ(game.HeardCount("Home"), 0);
  // Home is already the current state, so this also shows that UpdateState does not skip a request
  // for the same state.
  game.gm->UpdateState(GameState::home);
  game.world->RunFrames(1);
  EXPECT_EQ(game.HeardCount("Home"), 1);  // the state's entry action does play it
}

TEST_F(GameFlow, HomeMenuMarksTheStoryAsSeen) {
  Launch(false);
  EXPECT_FALSE(game.data->HasShowStory());
  // No frame runs between this call and the check, so the flag has to be set inside UpdateState
  // itself.
  game.gm->UpdateState(GameState::home);
  EXPECT_TRUE(game.data->HasShowStory());
}

TEST_F(GameFlow, EveryStateLogsItsNameAndShowsItsWindow) {
  Launch(true);
  struct Case {
    GameState state;
    const char* line;
    std::function<bool()> shown;
  };
  // The rows run in this order on one game, each starting from the state the row before left.
  // Gameplay is entered again between win and lose, so both endings follow a played level. The
  // processReward row expects the home menu, since that state has no view of its own here, and the
  // story row checks a popup, which CurrentView does not cover.
  const Case cases[] = {
      {GameState::campaign, "GameState campaign", [&] { return Shown<UI::MenuCampaign>(); }},
      {GameState::selectCharacter, "GameState selectCharacter",
       [&] { return Shown<UI::MenuSelectCharacter>(); }},
      {GameState::selectGun, "GameState selectGun", [&] { return Shown<UI::MenuSelectGun>(); }},
      {GameState::shop, "GameState shop", [&] { return Shown<UI::MenuShop>(); }},
      {GameState::gamePlay, "GameState gamePlay", [&] { return Shown<UI::GamePlay>(); }},
      {GameState::win, "GameState win", [&] { return Shown<UI::MenuWin>(); }},
      {GameState::gamePlay, "GameState gamePlay", [&] { return Shown<UI::GamePlay>(); }},
      {GameState::lose, "GameState lose", [&] { return Shown<UI::MenuLose>(); }},
      {GameState::home, "GameState home", [&] { return Shown<UI::MenuHome>(); }},
      {GameState::processReward, "GameState processReward", [&] { return Shown<UI::MenuHome>(); }},
      {GameState::story, "GameState story",
       [&] { return game.ui->GetPopUp<Valdrin::Story::PopupStory>()->gameObject().activeSelf(); }},
  };
  for (const Case& c : cases) {
    // Gameplay appears twice in the table, so without clearing, its second row would pass on the
    // line logged by the first.
    capture.Clear();
    game.gm->UpdateState(c.state);
    game.Seconds(0.7f);
    EXPECT_TRUE(capture.Contains(c.line)) << c.line;
    EXPECT_EQ(game.gm->CurrentGameState, c.state) << c.line;
    EXPECT_TRUE(c.shown()) << c.line;
  }
}

TEST_F(GameFlow, HomeEntryPlaysItsSoundAndReloadsTheBootScene) {
  Launch(true);
  // Gameplay loads another scene first; without it the boot scene would be active all along and
  // the later check would prove nothing about a reload.
  game.gm->UpdateState(GameState::gamePlay);
  game.Seconds(0.2f);
  ASSERT_EQ(game.world->ActiveScene(), "GamePlay");
  game.gm->UpdateState(GameState::home);
  game.Seconds(0.2f);
  EXPECT_EQ(game.world->ActiveScene(), "Boot");
  EXPECT_EQ(game.HeardCount("Home"), 1);
  // The managers survive both loads.
  EXPECT_EQ(GameManager::Existing(), game.gm);
  EXPECT_TRUE(game.gm->uiManager && game.gm->audioManager && game.gm->dataManager &&
              game.gm->eventDispatcher);
}

TEST_F(GameFlow, GamePlayClampsTheLevelAndPicksTheMusicByAct) {
  Launch(true);
  // One past the limit would do as well: 12 is brought down to 9, the highest index the state
  // accepts, and the clamped value is written back to LevelSelected.
  game.gm->LevelSelected = 12;
  game.gm->ActSelected = 0;
  game.gm->UpdateState(GameState::gamePlay);
  EXPECT_EQ(game.gm->LevelSelected, 9);
  game.world->RunFrames(1);
  EXPECT_EQ(game.HeardCount("Music1"), 1);

  game.gm->UpdateState(GameState::win);  // stops the music
  // The test registers the clip itself before act index 2 asks for it, so that the play can be
  // counted.
  game.world->Get<engine::Audio>().RegisterClip("music.harbour", 1);
  game.gm->ActSelected = 2;
  game.gm->UpdateState(GameState::gamePlay);
  game.world->RunFrames(1);
  EXPECT_EQ(game.HeardCount("music.harbour"), 1);
  // Entering gameplay also leaves the selected character equal to the current one in the game
  // data.
  EXPECT_EQ(game.gm->CharacterSelected, game.data->GetCurrentCharacter()->charcterType);
}

TEST_F(GameFlow, TheSpiderCavernsPlayTheirOwnLoop) {
  Launch(true);
  game.world->Get<engine::Audio>().RegisterClip("music.caverns", 1);
  game.gm->ActSelected = 1;
  game.gm->UpdateState(GameState::gamePlay);
  game.world->RunFrames(1);
  EXPECT_EQ(game.HeardCount("music.caverns"), 1);
  EXPECT_EQ(game.HeardCount("Music2"), 0);
}

TEST_F(GameFlow, WinKeepsTheQuestStarsAndLoseClearsThemAndCopiesThePickups) {
  // The level scene's own quest counter: two kills of an enemy quest earn 2 stars.
  game.data->levelQuests = {{Valdrin::UI::QuestType::enemyQuest, 1, 2, 3, "Defeat enemies"}};
  Launch(true);
  game.gm->UpdateState(GameState::gamePlay);
  game.world->RunFrames(2);
  // Events without data send an empty payload; item pickups pass their ItemType, which travels
  // inside the std::any.
  auto post = [&](EventID id, std::any payload = {}) {
    game.gm->eventDispatcher->PostEvent(id, nullptr, payload);
  };
  post(EventID::enemyDie);
  post(EventID::enemyDie);
  game.gm->UpdateState(GameState::win);
  // Read straight after the win: the two stars are still there, and with no pickup posted the coin
  // count is 0.
  EXPECT_EQ(game.gm->CurrentLevelStarCount, 2);
  EXPECT_EQ(game.gm->CoinClaimedInLevel, 0);
  game.world->RunFrames(1);
  EXPECT_EQ(game.HeardCount("Win"), 1);

  game.gm->UpdateState(GameState::gamePlay);
  game.Seconds(0.2f);
  // Three kills reach the quest's last step, so the count stands at 3 before the loss and the
  // later 0 is a real reset.
  for (int i = 0; i < 3; ++i) post(EventID::enemyDie);
  for (auto item : {Valdrin::ItemType::coin, Valdrin::ItemType::coin, Valdrin::ItemType::coin,
                    Valdrin::ItemType::mysticScroll, Valdrin::ItemType::mysticScroll})
    post(EventID::gotItem, item);
  EXPECT_EQ(game.gm->CurrentLevelStarCount, 3);
  // The pause popup is left open on purpose, so that the lose state has something to close.
  game.ui->ShowPopUp<UI::PopupPause>(nullptr, true);
  game.gm->UpdateState(GameState::lose);
  EXPECT_EQ(game.gm->CurrentLevelStarCount, 0);
  // Three coin pickups come out as 300, so one pickup is worth 100, while the two scrolls are
  // counted one by one.
  EXPECT_EQ(game.gm->CoinClaimedInLevel, 300);
  EXPECT_EQ(game.gm->MysticScrollClaimedInLevel, 2);
  game.Seconds(0.7f);
  EXPECT_FALSE(game.ui->AnyPopUpOpen());
  EXPECT_EQ(game.HeardCount("Lose"), 1);
}

TEST_F(GameFlow, ProcessRewardShowsTheRewardPopupOnlyForTheSecondToFifthLevel) {
  Launch(true);
  struct Case {
    int passed;  // the first level not passed yet
    bool popup;
  };
  // The four values sit on both sides of the two limits: 1 and 2 around the lower one, 5 and 6
  // around the upper one.
  for (Case c : {Case{1, false}, Case{2, true}, Case{5, true}, Case{6, false}}) {
    auto& levels = game.data->CampaignData.levelCampaignDatas;
    // Levels with an index below passed are marked as done. With passed = 2, indices 0 and 1 are
    // done and index 2 is the first one open. Every flag is rewritten, so no case inherits
    // progress from the one before.
    for (size_t i = 0; i < levels.size(); ++i) levels[i].hasPass = static_cast<int>(i) < c.passed;
    // A popup left from the previous case would make the next one pass or fail wrongly, so it is
    // closed and given time to finish its animation.
    game.ui->ClosePopUp(nullptr);
    game.Seconds(0.7f);
    game.gm->UpdateState(GameState::processReward);
    game.Seconds(0.7f);
    auto* popup = game.ui->GetPopUp<UI::PopupProcessReward>();
    EXPECT_EQ(popup->gameObject().activeSelf(), c.popup) << c.passed;
    // The reward popup comes without the dark backdrop; when no popup is expected, the backdrop is
    // not checked.
    if (c.popup) {
      EXPECT_FALSE(game.ui->bgPopup->activeSelf());
    }
    EXPECT_TRUE(Shown<UI::MenuHome>()) << c.passed;
    EXPECT_EQ(game.world->ActiveScene(), "Boot");
  }
}

}  // namespace

namespace {

// Values set on the manager are read through the host and the other way round, which shows that
// both work on the same state and not on copies.
TEST(GameAsLevelHost, TheLevelReachesTheChoicesStatesAndWindowsThroughTheHost) {
  GameWorld game;
  game.SetUp();
  game.data->HasShowStory(true);
  game.world->RunFrames(1);
  Valdrin::Maps::ILevelHost* host = Valdrin::Maps::CurrentLevelHost(*game.world);
  ASSERT_NE(host, nullptr);
  game.gm->ActSelected = 1;
  game.gm->LevelSelected = 3;
  EXPECT_EQ(host->ActSelected(), 1);
  EXPECT_EQ(host->LevelSelected(), 3);
  host->SetCharacterSelected(CharacterType::Nova);
  EXPECT_EQ(game.gm->CharacterSelected, CharacterType::Nova);

  host->ShowActPopup("Spider Caverns");
  auto* act = game.ui->GetPopUp<Valdrin::UI::PopupAct>();
  EXPECT_TRUE(act->gameObject().activeSelf());
  EXPECT_EQ(act->textName->text, "Spider Caverns");
  host->CloseAllPopups();
  bool dark = false;
  // The callback only sets a flag, and 0.3 seconds of frames are enough for the transition to
  // reach it.
  host->ShowTransition([&] { dark = true; });
  game.Seconds(0.3f);
  EXPECT_TRUE(dark);

  host->UpdateState(GameState::win);
  EXPECT_EQ(game.gm->CurrentGameState, GameState::win);
  host->MarkPassLevelBegin();
  EXPECT_TRUE(game.world->Get<engine::Preferences>().HasKey("PassLevelBegin"));
}

}  // namespace
