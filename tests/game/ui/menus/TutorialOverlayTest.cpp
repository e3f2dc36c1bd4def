/*
 * Plays the tutorial overlay frame by frame and checks which button can be pressed, and when, and
 * how often its completion callback runs. The first test uses the whole menu world and real
 * pointer events, so that input blocking is tested as a player meets it. The other two build a
 * bare canvas with just the overlay and its panel, add steps as needed and count completions.
 * Waits are turned into frames, so checks can sit just before and just after an expected moment.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/menus/MenuFixture.h"
#include "game/ui/menus/MenuHome.h"
#include "game/ui/menus/MenuSelectCharacter.h"
#include "game/ui/menus/TutorialUI.h"

// The menus' tutorial overlay: one highlighted button at a time, nothing pressable while the
// panel fades, the closing line and its completion.
namespace {

using Valdrin::UI::TutorialUI;

// Centre of the object's rectangle in canvas coordinates, used as the pointer position: corners
// (100, 40) and (300, 80) give (200, 60). The object must have a UiRect, since the lookup is
// dereferenced unchecked.
glm::vec2 Middle(const engine::GameObject& o) {
  glm::vec2 min, max;
  o.GetComponent<engine::UiRect>()->CanvasRect(min, max);
  return (min + max) * 0.5f;
}

TEST(TutorialOverlay, DuringTheFadeItsButtonIsHiddenAndNothingUnderTheDarkeningCanBePressed) {
  MenuWorld game;
  game.Start(false);
  game.ui->ClosePopUp(nullptr);  // the shotgun's announcement
  auto* home = game.View<Valdrin::UI::MenuHome>();
  TutorialUI& overlay = *home->tutorialUI;
  ASSERT_TRUE(overlay.IsShown());
  ASSERT_EQ(overlay.listBtnStep.size(), 1u);
  engine::GameObject& step = overlay.listBtnStep[0].btnStep->gameObject();
  // Restarted: the first half second of its fade.
  overlay.Show(nullptr);
  game.world->RunFrames(2);
  EXPECT_FALSE(step.activeSelf());
  // Where the menu's own Heroes button is, under the darkening.
  glm::vec2 at = Middle(overlay.listBtnStep[0].btnPos->gameObject());
  // The step itself is inactive now, so the press aims at the menu button it stands for. If the
  // panel let it through, the state would leave home within the next frames.
  auto& ui = game.world->Get<engine::UiSystem>();
  ui.PointerDown(0, at);
  ui.PointerUp(0, at);
  game.world->RunFrames(2);
  EXPECT_EQ(game.gm->CurrentGameState, GameState::home) << "the Heroes button under the panel";
  game.Seconds(1.0f);
  ASSERT_TRUE(step.activeSelf());
  ui.PointerDown(0, Middle(step));
  ui.PointerUp(0, Middle(step));
  game.Seconds(0.7f);
  EXPECT_EQ(game.gm->CurrentGameState, GameState::selectCharacter);
}

struct BareOverlay : ::testing::Test {
  BareOverlay() {
    world.time().deterministic = true;
    world.log().SetConsoleOutput(false);
    engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* o = world.CreateObject("Overlay", canvas, false);
    o->AddComponent<engine::UiRect>()->Stretch();
    overlay = o->AddComponent<TutorialUI>();
    overlay->dialogEnd = "Done.";
    engine::GameObject* panel = world.CreateObject("Panel", o);
    panel->AddComponent<engine::UiRect>()->Stretch();
    overlay->panel = panel->AddComponent<engine::Image>();
  }
  // Adding 0.5 before the cast rounds to the nearest frame, so a product just under a whole number
  // loses none: 3.9 s runs 234 frames.
  void Seconds(float s) { world.RunFrames(static_cast<int>(s * 60 + 0.5f)); }
  engine::World world;
  TutorialUI* overlay = nullptr;
  // A count and not a flag, so that a second completion would show as 2.
  int completed = 0;
};

TEST_F(BareOverlay, WithNoStepsItFadesOnceShowsItsClosingLineAndCompletesThreeSecondsLater) {
  overlay->Show([this] { ++completed; });
  Seconds(3.9f);
  EXPECT_EQ(completed, 0);
  // Completion must fall between 3.9 and 4.1 s: about one second of fade, then three of the
  // closing line.
  Seconds(0.2f);
  EXPECT_EQ(completed, 1);
  Seconds(5);
  EXPECT_EQ(completed, 1);
}

TEST_F(BareOverlay, HiddenBeforeItsEndItNeverCompletesAndShownAgainStartsFromTheFirstStep) {
  engine::GameObject* b = world.CreateObject("Step", &overlay->gameObject());
  b->AddComponent<engine::UiRect>();
  overlay->listBtnStep.push_back({b->AddComponent<engine::Button>(), nullptr, "Press me"});
  overlay->Show([this] { ++completed; });
  // Past the fade, so the step is up when it is pressed.
  Seconds(1.1f);
  overlay->listBtnStep[0].btnStep->Press();
  Seconds(1.5f);  // the closing line is up
  overlay->Hide();
  // Longer than the closing line lasts, so a completion still pending after Hide would have fired
  // by now.
  Seconds(5);
  EXPECT_EQ(completed, 0);
  overlay->Show([this] { ++completed; });
  Seconds(1.1f);
  EXPECT_TRUE(b->activeSelf()) << "the first step again";
  // The index is already 1 while step 0 is on screen: it has moved past the step being shown.
  EXPECT_EQ(overlay->currentIndex, 1);
}

}  // namespace
