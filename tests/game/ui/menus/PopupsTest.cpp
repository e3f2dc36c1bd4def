/*
 * Runs the game's popups, their switches, timers, Back handling and focus, and a swipe menu, frame
 * by frame. The Popups fixture brings the game to a settled home screen with the story and
 * tutorial marked as seen, so that nothing else lies on top. Tests of timed windows look shortly
 * before and shortly after the moment something is due. The restart test builds two games in turn
 * over one store, while the swipe tests use a bare world with three pages and no game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/NavigationControls.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/GameFixture.h"
#include "game/core/AudioManager.h"
#include "game/core/ui/InOutUIAnimation.h"
#include "game/core/ui/PopUpNotice.h"
#include "game/core/ui/SwipeMenu.h"
#include "game/level/LevelHost.h"
#include "game/prefabs/UiKit.h"
#include "game/ui/GamePlay.h"
#include "game/ui/menus/GameMenus.h"
#include "game/ui/menus/PopupPause.h"
#include "game/ui/menus/PopupRevive.h"
#include "game/ui/menus/PopupSetting.h"
#include "game/ui/menus/PopupTransition.h"
#include "game/ui/menus/PopupWarning.h"

namespace {

namespace UI = Valdrin::UI;
using Tessary::UI::PopUpNotice;

struct Popups : ::testing::Test {
  explicit Popups(const std::string& prefs = {}) : game(prefs) {
    game.SetUp();
    game.data->HasShowStory(true);
    // Until the upgrade tutorial is done, home opens the shotgun announcement over everything.
    game.data->HasShowUpgradeTutorial(true);
    // Both flags are set before this first frame, so home already finds them when it opens; the
    // wait after it lets the screen settle.
    game.world->RunFrames(1);
    game.Seconds(0.7f);
  }
  // Looks only at the active flag. AnyPopUpOpen differs: it no longer counts a popup that has
  // begun to close.
  static bool Open(Tessary::UI::Window* w) { return w->gameObject().activeSelf(); }
  GameWorld game;
};

TEST_F(Popups, SwitchSlidesOnRealTimeWhilePausedAndIgnoresAnUnchangedStart) {
  auto* pause = game.ui->ShowPopUp<UI::PopupPause>(nullptr, true);
  // With game time stopped, the handle can reach its place only if the slide runs on real time.
  game.world->time().timeScale = 0;
  game.world->RunFrames(1);
  UI::ToggleSwitch* music = pause->musicToggle.Get();
  ASSERT_TRUE(music->isOn);
  engine::UiRect* handle = music->switchToggle.Get();
  // The handle rests at 40 when on and at -40 when off, so a value strictly between them means it
  // is still sliding.
  EXPECT_FLOAT_EQ(handle->anchoredPosition.x, 40);
  EXPECT_EQ(music->bgImage->spriteId, "ui.toggle.track.on");

  music->OnPointerDown({});
  EXPECT_FALSE(music->isOn);
  EXPECT_FALSE(game.gm->audioManager->EnableMusic());
  EXPECT_EQ(music->bgImage->spriteId, "ui.toggle.track.off");
  EXPECT_EQ(music->iconImage->spriteId, "ui.icon.music.off");
  game.Seconds(0.1f);
  float mid = handle->anchoredPosition.x;
  EXPECT_GT(mid, -40);
  EXPECT_LT(mid, 40);
  EXPECT_EQ(mid, std::round(mid));  // snaps to whole units
  game.Seconds(0.2f);
  EXPECT_FLOAT_EQ(handle->anchoredPosition.x, -40);

  // Enabled again in the state it already has: nothing moves or changes.
  music->InitToggle(false, nullptr);
  music->gameObject().SetActive(false);
  // Neither switch state uses this sprite name, so it survives only if enabling the object again
  // does not redraw the background.
  music->bgImage->spriteId = "marker";
  music->gameObject().SetActive(true);
  game.world->RunFrames(2);
  EXPECT_EQ(music->bgImage->spriteId, "marker");
  EXPECT_FLOAT_EQ(handle->anchoredPosition.x, -40);
}

TEST_F(Popups, PauseFromTheGameplayScreenStopsTimeAndHomeRestartsIt) {
  game.gm->UpdateState(GameState::gamePlay);
  game.Seconds(0.5f);
  auto* hud = game.ui->GetView<UI::GamePlay>();
  // Set before the pause opens, because the popup is expected to show the level's current stars.
  game.gm->CurrentLevelStarCount = 2;
  hud->OnSettingButtonClick();
  auto* pause = game.ui->GetPopUp<UI::PopupPause>();
  EXPECT_TRUE(Open(pause));
  EXPECT_TRUE(game.ui->bgPopup->activeSelf());
  EXPECT_EQ(pause->starCount, 2);
  EXPECT_FLOAT_EQ(game.world->time().timeScale, 0);
  pause->OnHomeButtonClick();
  // The state changes at once, while the popup's close and the return of the time scale to 1 are
  // checked after a wait.
  EXPECT_EQ(game.gm->CurrentGameState, GameState::home);
  game.Seconds(0.7f);
  EXPECT_FALSE(Open(pause));
  EXPECT_FLOAT_EQ(game.world->time().timeScale, 1);
}

TEST_F(Popups, BackOrCancelClosesTheNewestPopupFirst) {
  // A level has its pause once the menus' upgrade tutorial is done.
  game.data->HasShowUpgradeTutorial(true);
  game.gm->UpdateState(GameState::gamePlay);
  game.Seconds(0.7f);
  auto& input = game.world->Get<engine::Input>();
  // Holds the button for one frame, then waits for the window's opening or closing to end, so the
  // next press meets a settled screen.
  auto press = [&] {
    input.SetButton("Back", true);
    game.world->RunFrames(1);
    input.SetButton("Back", false);
    game.Seconds(0.7f);
  };
  press();  // on the gameplay screen: pause
  auto* pause = game.ui->GetPopUp<UI::PopupPause>();
  EXPECT_TRUE(Open(pause));
  press();  // in the pause popup: continue
  // If the same press had also reached the gameplay screen, the pause would be open again here.
  EXPECT_FALSE(Open(pause));
  EXPECT_FLOAT_EQ(game.world->time().timeScale, 1);
  EXPECT_EQ(game.gm->CurrentGameState, GameState::gamePlay);
}

// A popup fading out is gone for the player: a second Back goes to the screen under it (the
// gameplay screen pauses again) instead of starting the popup's fade over.
TEST_F(Popups, BackDuringAPopupsCloseReachesTheScreenUnderIt) {
  game.data->HasShowUpgradeTutorial(true);
  game.gm->UpdateState(GameState::gamePlay);
  game.Seconds(0.7f);
  auto* pause = game.ui->ShowPopUp<UI::PopupPause>(nullptr, true);
  game.Seconds(0.7f);
  auto& input = game.world->Get<engine::Input>();
  // Lets only two frames pass, so the fade is still running at the second tap. The frame with the
  // button up is what makes that tap a new press.
  auto tap = [&] {
    input.SetButton("Back", true);
    game.world->RunFrames(1);
    input.SetButton("Back", false);
    game.world->RunFrames(1);
  };
  tap();
  ASSERT_TRUE(pause->IsClosing());
  // The popup is still fading, yet it already counts as gone; that is what lets the next Back
  // through to the screen below.
  EXPECT_FALSE(game.ui->AnyPopUpOpen());
  tap();
  EXPECT_FALSE(pause->IsClosing()) << "the gameplay screen opened its pause again";
  game.Seconds(0.7f);
  EXPECT_TRUE(Open(pause));
}

// With neither fade nor slide a window's close has nothing to wait for: it closes at once instead
// of staying up, unseen, for good.
TEST_F(Popups, AWindowWithNothingToAnimateClosesAtOnce) {
  auto* notice = game.ui->GetPopUp<PopUpNotice>();
  auto* animation = notice->GetComponent<Tessary::UI::InOutUIAnimation>();
  // Both effects are switched off before the notice is shown, so neither its opening nor its
  // closing has an animation to wait for.
  animation->useFade = false;
  animation->useMove = false;
  // The callbacks hold these by reference, which works because the frames that run them pass
  // inside this test.
  bool shown = false, closed = false;
  game.ui->ShowPopUp<PopUpNotice>([&] { shown = true; }, true);
  game.world->RunFrames(2);
  EXPECT_TRUE(shown);
  game.ui->ClosePopUp([&] { closed = true; });
  game.world->RunFrames(1);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(Open(notice));
}

TEST_F(Popups, TransitionRunsItsActionWhileDarkAndClosesAfterAboutTwoSeconds) {
  auto* transition = game.ui->ShowPopUp<UI::PopupTransition>(nullptr, false);
  double openedAt = game.world->time().TimeSinceStart();
  // A negative start marks an action that has not run; the difference below would then be far from
  // 0.2.
  double ranAt = -1;
  transition->Init([&] { ranAt = game.world->time().TimeSinceStart(); });
  game.Seconds(0.3f);
  EXPECT_NEAR(ranAt - openedAt, 0.2, 0.02);
  EXPECT_FLOAT_EQ(transition->darkScreenImage->color.a, 1);
  // 0.3 + 1.85 = 2.15 s after opening it is still up, and 0.1 s later it is gone, so the close has
  // to end between 2.15 and 2.25 s.
  game.Seconds(1.85f);
  EXPECT_TRUE(Open(transition));
  game.Seconds(0.1f);
  EXPECT_FALSE(Open(transition));
}

// Only itself: a revive popup opened under a boss warning must outlive it.
TEST_F(Popups, WarningShowsItsImageAndClosesOnlyItselfAfterThreeSeconds) {
  struct Case {
    WarningType type;
    bool boss;
  };
  // Only bossWarning shows the boss image; the none case shows that any other type tested here
  // gets the huge wave image.
  for (Case c : {Case{WarningType::bossWarning, true}, Case{WarningType::hugeWaveWarning, false},
                 Case{WarningType::none, false}}) {
    // Opened first so that it lies under the warning and shows whether the warning's timer closes
    // more than itself.
    auto* setting = game.ui->ShowPopUp<UI::PopupSetting>(nullptr, true);
    auto* warning = game.ui->ShowPopUp<UI::PopupWarning>(nullptr, false);
    warning->SetImageWarning(c.type);
    EXPECT_EQ(warning->bossWarningImageObj->activeSelf(), c.boss);
    EXPECT_EQ(warning->hugeWaveWarningImageObj->activeSelf(), !c.boss);
    // Just short of the three seconds. The further 0.8 s covers the timer and the closing that
    // follows it.
    game.Seconds(2.9f);
    EXPECT_TRUE(Open(warning));
    game.Seconds(0.8f);
    EXPECT_FALSE(Open(warning));
    EXPECT_TRUE(Open(setting));
    // Closes the settings popup too, so that the next case starts with nothing open.
    game.ui->ClosePopUp(nullptr);
    game.Seconds(1);
    EXPECT_FALSE(game.ui->AnyPopUpOpen());
  }
}

// A hero killed during a wave gets the revive offer; the wave's warning timing out must leave the
// offer (and its backdrop) open, or the level is stuck with nothing to press.
TEST_F(Popups, AWarningOverTheReviveOfferLeavesTheOfferOpen) {
  auto* revive = game.ui->ShowPopUp<UI::PopupRevive>(nullptr, true);
  game.Seconds(1);
  // The warning is raised through the level host, the interface a level uses, and not by showing
  // the popup directly.
  Valdrin::Maps::ILevelHost* host = Valdrin::Maps::CurrentLevelHost(*game.world);
  ASSERT_NE(host, nullptr);
  host->ShowWarning(WarningType::hugeWaveWarning);
  auto* warning = game.ui->GetPopUp<UI::PopupWarning>();
  EXPECT_TRUE(Open(warning));
  EXPECT_TRUE(warning->hugeWaveWarningImageObj->activeSelf());
  EXPECT_TRUE(game.ui->bgPopup->activeSelf()) << "the offer keeps its backdrop under the warning";
  // The warning's three seconds plus time for it to close.
  game.Seconds(3.7f);
  EXPECT_FALSE(Open(warning));
  EXPECT_TRUE(Open(revive));
  EXPECT_TRUE(game.ui->bgPopup->activeSelf());
}

TEST_F(Popups, NoticeClosesItselfAndRunsOnlyItsOwnCloseAction) {
  int closed = 0;
  auto* notice = game.ui->ShowPopUp<PopUpNotice>(nullptr, true);
  notice->InitNoAdsNotice([&] { ++closed; });
  EXPECT_EQ(notice->content->text, "No Ad to load!");
  // 4.9 s and then 5.1 s lie on either side of the 5 s timer.
  game.Seconds(4.9f);
  EXPECT_EQ(closed, 0);
  game.Seconds(0.2f);
  EXPECT_EQ(closed, 1);
  // The action has already run when the close begins; this wait shows that the end of the close
  // does not run it again.
  game.Seconds(1);
  EXPECT_FALSE(Open(notice));
  EXPECT_EQ(closed, 1);

  // This notice is given no action of its own. The count has to stay at 1, which shows that the
  // first notice's action was dropped.
  notice = game.ui->ShowPopUp<PopUpNotice>(nullptr, true);
  notice->InitContentNotice("Not enough currency");
  EXPECT_EQ(notice->content->text, "Not enough currency");
  notice->BackBtn();
  // Longer than the 5 s timer, so a timer left running after the press would show in the count.
  game.Seconds(6);
  EXPECT_EQ(closed, 1);
}

TEST_F(Popups, NoticePressedJustBeforeItsTimerRunsTheActionOnce) {
  int closed = 0;
  auto* notice = game.ui->ShowPopUp<PopUpNotice>(nullptr, true);
  notice->InitNoAdsNotice([&] { ++closed; });
  // Leaves 0.2 s on the timer, so the press and the timer both ask for the close; the action still
  // has to run only once.
  game.Seconds(4.8f);
  notice->BackBtn();  // still closing when the 5 s timer fires
  game.Seconds(1);
  EXPECT_EQ(closed, 1);
}

TEST(SettingsAcrossLaunches, SwitchesSavedWhenTheSettingsPopupClosesSurviveARestart) {
  // Declared outside the block so that the stored file outlives the first game. The block ends
  // that game before the second one opens the same path.
  ScratchStore store;
  {
    GameWorld first(store.Path());
    first.SetUp();
    first.data->HasShowStory(true);
    first.world->RunFrames(1);
    auto* setting = first.ui->ShowPopUp<UI::PopupSetting>(nullptr, true);
    first.world->RunFrames(1);
    // Vibration and music are flipped while sound effects are left alone, so the checks below also
    // show that the three settings are kept apart.
    setting->vibrateToggle->OnPointerDown({});
    setting->musicToggle->OnPointerDown({});
    setting->OnExitButtonClick();
    first.Seconds(0.7f);
  }
  GameWorld second(store.Path());
  second.SetUp();
  second.world->RunFrames(1);
  auto* audio = second.gm->audioManager.Get();
  EXPECT_FALSE(audio->EnableVibrate());
  EXPECT_FALSE(audio->EnableMusic());
  EXPECT_TRUE(audio->EnableSfx());
  // The switches open in the stored positions.
  auto* setting = second.ui->ShowPopUp<UI::PopupSetting>(nullptr, true);
  second.Seconds(0.5f);
  EXPECT_FALSE(setting->vibrateToggle->isOn);
  EXPECT_FLOAT_EQ(setting->vibrateToggle->switchToggle->anchoredPosition.x, -40);
  // Only the first game set this flag, so finding it here shows that it came from the store.
  EXPECT_TRUE(second.data->HasShowStory());
}

// Three pages in a swipe container with a scrollbar.
struct Swipe : ::testing::Test {
  Swipe() : kit(world) {
    world.time().deterministic = true;
    world.log().SetConsoleOutput(false);
    engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* bar = kit.Node(canvas, "Bar", {0, 400}, {800, 40});
    bar->AddComponent<engine::Image>();
    scrollbar = bar->AddComponent<engine::Scrollbar>();
    engine::GameObject* pages = kit.Node(canvas, "Pages", {0, 0}, {1600, 600});
    // Places the pages at x = -600, 0 and 600.
    for (int i = 0; i < 3; ++i)
      kit.Node(pages, "Page" + std::to_string(i), {i * 600.0f - 600, 0}, {500, 500});
    prev = kit.Node(canvas, "Prev", {-800, 0}, {80, 80});
    next = kit.Node(canvas, "Next", {800, 0}, {80, 80});
    // The menu is added after its pages, and its fields are filled before any frame runs, so the
    // first report, page 0, already reaches the callback.
    menu = pages->AddComponent<Tessary::UI::SwipeMenu>();
    menu->scrollbar = scrollbar;
    menu->btnPrev = prev;
    menu->btnNext = next;
    menu->onSwiped = [this](int page) { reported.push_back(page); };
  }
  // A page's index is its place among the children, so the pages must stay the only children, in
  // the order they were made.
  float ScaleOf(int page) {
    return menu->transform().Children()[static_cast<size_t>(page)]->LocalScale().x;
  }

  // Declared before kit, which is built from it; members are initialised in the order of
  // declaration.
  engine::World world;
  Valdrin::Prefabs::UiKit kit;
  engine::Scrollbar* scrollbar;
  engine::GameObject* prev;
  engine::GameObject* next;
  Tessary::UI::SwipeMenu* menu;
  std::vector<int> reported;
};

TEST_F(Swipe, ReleasingNearAPageSnapsToItAndReportsItOnce) {
  world.RunFrames(2);
  EXPECT_EQ(reported, std::vector<int>{0});
  EXPECT_FALSE(prev->activeSelf());
  EXPECT_TRUE(next->activeSelf());
  // Three pages divide the scrollbar's range evenly: 0 / 2, 1 / 2 and 2 / 2.
  EXPECT_EQ(menu->pos, (std::vector<float>{0, 0.5f, 1}));

  auto& ui = world.Get<engine::UiSystem>();
  ui.PointerDown(0, {1800, 1000});
  world.RunFrames(1);
  // 0.6 is 0.1 away from page 1 and 0.4 from page 2, so the release has to settle on page 1. The
  // value is set while the pointer is held, because the snap comes after the release.
  scrollbar->SetValue(0.6f);  // the drag
  world.RunFrames(1);
  ui.PointerUp(0, {1800, 1000});
  world.RunFrames(120);
  EXPECT_NEAR(scrollbar->value(), 0.5f, 0.01f);
  // Page 0 may be reported again while dragged over it; page 1 once, on reaching it.
  EXPECT_EQ(std::count(reported.begin(), reported.end(), 1), 1);
  EXPECT_EQ(reported.back(), 1);
  EXPECT_EQ(menu->currentPageIndex, 1);
  EXPECT_TRUE(prev->activeSelf());
  EXPECT_TRUE(next->activeSelf());
  // The page in front grows to full size and its neighbours shrink to 0.8.
  EXPECT_NEAR(ScaleOf(1), 1, 0.01f);
  EXPECT_NEAR(ScaleOf(0), 0.8f, 0.01f);
  EXPECT_NEAR(ScaleOf(2), 0.8f, 0.01f);
}

TEST_F(Swipe, GoPageMovesToAPageAndIgnoresIndicesOutsideThePages) {
  world.RunFrames(2);
  // The valid indices are 0 to 2. Both calls outside that range leave runIt false, so no slide
  // begins.
  menu->GoPage(5);
  EXPECT_FALSE(menu->runIt);
  menu->GoPage(-1);
  EXPECT_FALSE(menu->runIt);
  menu->GoPage(2);
  EXPECT_TRUE(menu->runIt);
  world.RunFrames(300);
  EXPECT_NEAR(scrollbar->value(), 1, 0.01f);
  EXPECT_EQ(reported.back(), 2);
  // On the last page there is nothing further to go to, just as the previous button is hidden on
  // page 0.
  EXPECT_FALSE(next->activeSelf());
}

}  // namespace

namespace {

// Every window opens with its main action focused, so Enter (or A) works without an arrow first;
// closing a popup gives the focus back to the menu under it.
TEST_F(Popups, EveryWindowOpensWithItsMainActionFocused) {
  auto& ui = game.world->Get<engine::UiSystem>();
  // Gives "none" when nothing has the focus, so a missing focus fails the comparison instead of
  // dereferencing null.
  auto focused = [&ui]() -> std::string {
    return ui.Focused() ? ui.Focused()->gameObject().name : "none";
  };
  ASSERT_NE(game.ui->GetView<UI::MenuHome>(), nullptr);
  EXPECT_EQ(focused(), "Start") << "the home menu's Play";

  struct Case {
    const char* window;
    std::function<void()> open;
    const char* mainAction;
  };
  const Case popups[] = {
      {"settings", [&] { game.ui->ShowPopUp<UI::PopupSetting>(nullptr, true); }, "Close"},
      {"pause", [&] { game.ui->ShowPopUp<UI::PopupPause>(nullptr, true); }, "Continue"},
      {"notice", [&] { game.ui->ShowPopUp<PopUpNotice>(nullptr, true); }, "Ok"},
  };
  // Each popup is closed before the next one opens, so the focus has to return to Start three
  // times, once from each window.
  for (const Case& c : popups) {
    c.open();
    game.Seconds(0.7f);
    EXPECT_EQ(focused(), c.mainAction) << c.window;
    game.ui->ClosePopUp(nullptr);
    game.Seconds(0.7f);
    EXPECT_EQ(focused(), "Start") << "back to the menu after the " << c.window;
  }

  // Enter with no arrow pressed: Play opens the campaign, whose main action is its Start.
  auto& input = game.world->Get<engine::Input>();
  // Submit is held for a single frame, and no arrow or pointer is used before it, so it acts on
  // the focus left by the loop above.
  input.SetButton(engine::NavigationControls::kSubmit, true);
  game.world->RunFrames(1);
  input.SetButton(engine::NavigationControls::kSubmit, false);
  // The hero runs off for a second before the campaign opens.
  game.Seconds(1.7f);
  EXPECT_TRUE(game.ui->GetView<UI::MenuCampaign>()->gameObject().activeSelf());
  EXPECT_EQ(focused(), "Start");
  // The home menu's button is also named "Start", so the name alone would not show that the focus
  // moved; the parent check does.
  EXPECT_TRUE(
      ui.Focused()->transform().IsChildOf(&game.ui->GetView<UI::MenuCampaign>()->transform()));
}

}  // namespace
