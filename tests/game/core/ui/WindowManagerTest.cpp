/*
 * Checks the UI manager that shows menus one at a time, stacks popups above them and plays their
 * animations. The fixture builds the layers, two menus and two popups, and then calls Init, which
 * sorts the windows by layer. Tests show or hide windows and advance frames, since many effects
 * finish only when an animation ends. Menus replace each other and feed a history for GoBack,
 * while popups leave the menu beneath them active.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"
#include "game/core/ui/InOutUIAnimation.h"
#include "game/core/ui/UIManager.h"
#include "game/prefabs/WindowFrame.h"

namespace {

using Tessary::UI::InOutUIAnimation;
using Tessary::UI::UIManager;
using Tessary::UI::Window;

struct MenuA : Window {
  int resets = 0;
  void ResetData() override { ++resets; }
};
struct MenuB : Window {};
// Counts the back presses it receives. The counter is raised before the comparison, so the result
// is always true and the popup itself stays open.
struct PopA : Window {
  int backs = 0;
  bool OnBack() override { return ++backs > 0; }
};
struct PopB : Window {
  int backs = 0;
  bool OnBack() override { return ++backs > 0; }
};

// A canvas with the manager's layers and two menus and two popups in the game's window frame.
struct Windows : ::testing::Test {
  Windows() : kit(world) {
    world.time().deterministic = true;
    world.log().SetConsoleOutput(false);
    engine::GameObject* root = world.CreateObject("UIRoot");
    root->AddComponent<engine::Canvas>();
    ui = root->AddComponent<UIManager>();
    ui->m_MenuLayer = kit.Fill(root, "Menus");
    ui->bgMenu = kit.Fill(root, "BgMenu");
    ui->bgPopup = kit.Fill(root, "BgPopup");
    ui->m_PopUpLayer = kit.Fill(root, "Popups");
    a = Valdrin::Prefabs::MakeWindow<MenuA>(kit, ui->m_MenuLayer.Get(), "A");
    b = Valdrin::Prefabs::MakeWindow<MenuB>(kit, ui->m_MenuLayer.Get(), "B");
    p = Valdrin::Prefabs::MakeWindow<PopA>(kit, ui->m_PopUpLayer.Get(), "P");
    q = Valdrin::Prefabs::MakeWindow<PopB>(kit, ui->m_PopUpLayer.Get(), "Q");
    // Comes last because Init looks for windows in the layers; they must already be there.
    ui->Init();
  }
  static bool Active(Window* w) { return w->gameObject().activeSelf(); }
  // Converts at 60 frames per second: 0.7 s is 42 frames and 0.15 s is 9. Rounding keeps a float
  // product just under a whole number from losing a frame.
  void Seconds(float s) { world.RunFrames(static_cast<int>(std::lround(s * 60))); }
  engine::UiRect* Rect(Window* w) { return w->GetComponent<engine::UiRect>(); }
  engine::CanvasGroup* Group(Window* w) { return w->GetComponent<engine::CanvasGroup>(); }

  engine::World world;
  Valdrin::Prefabs::UiKit kit;
  UIManager* ui;
  MenuA* a;
  MenuB* b;
  PopA* p;
  PopB* q;
};

TEST_F(Windows, InitFindsWindowsByLayerAndHidesThem) {
  EXPECT_EQ(ui->m_Menu.size(), 2u);
  EXPECT_EQ(ui->m_PopUp.size(), 2u);
  EXPECT_EQ(ui->GetView<MenuB>(), b);
  EXPECT_EQ(ui->GetView<PopA>(), nullptr);  // a popup is not a menu
  EXPECT_EQ(ui->Show<PopA>(true), nullptr);
  for (Window* w : std::vector<Window*>{a, b, p, q}) EXPECT_FALSE(Active(w));
}

TEST_F(Windows, ShowPushesTheCurrentMenuAndGoBackReturnsWithoutPushing) {
  ui->Show<MenuA>(true);
  Seconds(0.7f);
  ui->Show<MenuB>(true);
  // A plays its out-animation and is deactivated at its end.
  EXPECT_TRUE(Active(a));
  Seconds(0.7f);
  EXPECT_FALSE(Active(a));
  EXPECT_EQ(a->resets, 1);
  ASSERT_EQ(ui->m_History.size(), 1u);
  EXPECT_EQ(ui->m_History.back(), a);

  ui->GoBack();
  Seconds(0.7f);
  EXPECT_EQ(ui->CurrentView(), a);
  EXPECT_TRUE(Active(a));
  EXPECT_FALSE(Active(b));
  // Going back removes A from the history and does not add B, otherwise repeated back presses
  // would swing between the two.
  EXPECT_TRUE(ui->m_History.empty());
  ui->GoBack();  // empty history: nothing happens
  Seconds(0.7f);
  EXPECT_EQ(ui->CurrentView(), a);
  EXPECT_TRUE(Active(a));
}

TEST_F(Windows, ShowSetsTheMenuBackdropAsAsked) {
  ui->Show<MenuA>(true, nullptr, true);
  EXPECT_TRUE(ui->bgMenu->activeSelf());
  ui->Show<MenuB>(true, nullptr, false);
  EXPECT_FALSE(ui->bgMenu->activeSelf());
}

TEST_F(Windows, ClosePopUpRunsTheActionOncePerOpenPopupAndAlwaysHidesTheBackdrop) {
  ui->Show<MenuA>(false);
  int calls = 0;
  ui->ShowPopUp<PopA>(nullptr, true);
  ui->ShowPopUp<PopB>(nullptr, false);
  EXPECT_FALSE(ui->bgPopup->activeSelf());  // the last popup asked for none
  // P is already open, so three calls leave two open popups, and the close action below runs
  // twice, not three times.
  ui->ShowPopUp<PopA>(nullptr, true);
  Seconds(0.7f);
  EXPECT_TRUE(Active(a));  // the menu stays under the popups
  EXPECT_TRUE(ui->m_History.empty());
  ui->ClosePopUp([&] { ++calls; });
  EXPECT_FALSE(ui->bgPopup->activeSelf());
  Seconds(0.7f);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(Active(p));
  EXPECT_FALSE(Active(q));

  // The backdrop is switched on by hand with no popup open: closing must still hide it, though the
  // action has nothing to run for.
  ui->bgPopup->SetActive(true);
  ui->ClosePopUp([&] { ++calls; });
  Seconds(0.7f);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(ui->bgPopup->activeSelf());
}

TEST_F(Windows, WithoutAnimationShowCompletesAtTheEndOfTheFrameAndHideIsImmediate) {
  a->useAnimInOut = false;
  std::vector<std::string> order;
  ui->Show(a, false, [&] { order.push_back("shown"); });
  EXPECT_TRUE(Active(a));
  EXPECT_TRUE(order.empty());
  world.RunFrames(1);
  EXPECT_EQ(order, std::vector<std::string>{"shown"});
  // The callback notes whether the window is still active when it runs. Only "hidden" is right:
  // the window is switched off first, and all of it happens within this call.
  a->Hide([&] { order.push_back(Active(a) ? "hidden while active" : "hidden"); });
  EXPECT_EQ(order.back(), "hidden");
}

TEST_F(Windows, HidingInTheFrameOfShowingLeavesTheWindowClosed) {
  ui->ShowPopUp<PopA>(nullptr, true);
  // No frame passes between the two calls, so the opening animation has not finished and must not
  // bring the popup back afterwards.
  ui->ClosePopUp(nullptr);
  Seconds(0.7f);
  EXPECT_FALSE(Active(p));
}

TEST_F(Windows, InAnimationSlidesUpFromBelowOvershootsAndCompletesOnce) {
  auto* anim = a->GetComponent<InOutUIAnimation>();
  anim->startTo = StartTo::down;
  int completes = 0;
  ui->Show(a, false, [&] { ++completes; });
  world.RunFrames(1);
  // Design units are y-up: "down" is (0, -1500), below the screen, at y = +1500 on our canvas.
  EXPECT_EQ(Rect(a)->anchoredPosition, glm::vec2(0, 1500));
  EXPECT_FLOAT_EQ(Group(a)->alpha, 0);
  float minY = 1e9f;
  // Follows the slide for 36 frames, or 0.6 s, and keeps the smallest y. The window comes from
  // +1500 towards 0, so a value below -1 means that it went past its goal.
  for (int i = 0; i < 36; ++i) {
    world.RunFrames(1);
    minY = std::min(minY, Rect(a)->anchoredPosition.y);
  }
  EXPECT_LT(minY, -1.0f);  // OutBack passes its end before settling
  world.RunFrames(2);
  EXPECT_NEAR(Rect(a)->anchoredPosition.y, 0, 1e-3);
  EXPECT_FLOAT_EQ(Group(a)->alpha, 1);
  EXPECT_EQ(completes, 1);
}

TEST_F(Windows, OutAnimationRunsOnRealTimeWhilePaused) {
  ui->Show<MenuA>(false);
  Seconds(0.7f);
  // Game time stands still from here, so only an animation on real time can finish.
  world.time().timeScale = 0;
  int done = 0;
  a->Hide([&] { ++done; });
  EXPECT_FALSE(Group(a)->interactable);
  // After 30 frames the window is still closing, and 9 frames later it is gone, so the animation
  // ends between 0.5 and 0.65 s. Input is blocked meanwhile and allowed again at the end, ready
  // for the next showing.
  Seconds(0.5f);
  EXPECT_TRUE(Active(a));
  Seconds(0.15f);
  EXPECT_FALSE(Active(a));
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(Group(a)->interactable);
}

TEST_F(Windows, ItemsPopOneAfterAnotherOnRealTime) {
  auto* anim = a->GetComponent<InOutUIAnimation>();
  engine::GameObject* items = kit.Fill(&a->gameObject(), "Items");
  for (int i = 0; i < 4; ++i) kit.Fill(items, "Item" + std::to_string(i));
  anim->rootItem = items;
  world.time().timeScale = 0;
  ui->Show(a, false);
  world.RunFrames(1);
  auto scaleOf = [&](int i) {
    return items->transform().Children()[static_cast<size_t>(i)]->LocalScale().x;
  };
  // Item k starts its pop at k * 0.1 s; sample between the starts.
  std::vector<int> started;
  for (int frame = 1; frame <= 24; ++frame) {
    world.RunFrames(1);
    int n = 0;
    // An item counts as started as soon as its scale is above 0.
    for (int i = 0; i < 4; ++i) n += scaleOf(i) > 0;
    started.push_back(n);
  }
  // Index 3 is the fourth sampled frame, 4 / 60 = 0.07 s, when only item 0 has begun. Index 9 is
  // 10 / 60 = 0.17 s, after item 1 began at 0.1 s.
  EXPECT_EQ(started[3], 1);   // 0.07 s
  EXPECT_EQ(started[9], 2);   // 0.17 s
  EXPECT_EQ(started[15], 3);  // 0.27 s
  EXPECT_EQ(started[21], 4);  // 0.37 s
  Seconds(1);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(scaleOf(i), 1, 1e-3);
}

TEST_F(Windows, IrisTransitionRunsMiddleThenEnd) {
  engine::GameObject* root = &ui->gameObject();
  ui->transition1 = kit.Fill(root, "Iris");
  ui->transition2 = kit.Fill(root, "Cover");
  ui->transition1->SetActive(false);
  ui->transition2->SetActive(false);
  std::vector<std::string> order;
  // The end action is the first argument and the middle action the second, the reverse of the
  // order in which they run.
  ui->ShowTransitionInter([&] { order.push_back("end"); }, [&] { order.push_back("middle"); });
  EXPECT_TRUE(ui->transition1->activeSelf());
  // By 1.1 s the middle action has run and the cover is up; by 2.1 s the cover is gone; by 3.2 s
  // the end action has run and the iris is off.
  Seconds(1.1f);
  EXPECT_EQ(order, std::vector<std::string>{"middle"});
  EXPECT_TRUE(ui->transition2->activeSelf());
  Seconds(1.0f);
  EXPECT_FALSE(ui->transition2->activeSelf());
  Seconds(1.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"middle", "end"}));
  EXPECT_FALSE(ui->transition1->activeSelf());
}

TEST_F(Windows, BackGoesToTheNewestOpenPopup) {
  ui->Show<MenuA>(false);
  ui->ShowPopUp<PopA>(nullptr, true);
  ui->ShowPopUp<PopB>(nullptr, true);
  Seconds(0.7f);
  ui->HandleBack();
  EXPECT_EQ(q->backs, 1) << "the newest popup";
  EXPECT_EQ(p->backs, 0);
  // P was open all along, so the order follows the latest call to ShowPopUp and not the first.
  // Each back press reaches one popup only.
  ui->ShowPopUp<PopA>(nullptr, true);  // shown again: now the newest
  ui->HandleBack();
  EXPECT_EQ(p->backs, 1);
  EXPECT_EQ(q->backs, 1);
}

}  // namespace
