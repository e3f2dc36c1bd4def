/*
 * Drives toggles, sliders, scrollbars and keyboard focus through the same input calls a player's
 * pointer and buttons cause, then checks values, change events and what was drawn. Pointer events
 * go to the UI system directly, while Press() holds a navigation button for one frame and releases
 * it for another. The UiControls tests look at the value each control derives from a pointer
 * position. The UiFocus tests follow where focus goes and find its outline in the draw list, which
 * is only as fresh as the last Tick.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/input/NavigationControls.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace nav = engine::NavigationControls;

namespace {

class UiControls : public UiFixture {
 public:
  // The check mark lies over the middle of the toggle, where the tests tap, so it is no raycast
  // target and the tap reaches the toggle. The listener is added after SetGroup, so joining the
  // group records nothing. It keeps the name as a bare pointer, so pass a string literal.
  engine::Toggle* MakeToggle(const char* name, float x, engine::ToggleGroup* group) {
    auto* o = Element(name, {x, 0}, {100, 100});
    o->AddComponent<engine::Image>();
    auto* t = o->AddComponent<engine::Toggle>();
    auto* check = Panel("check", {10, 10}, {80, 80}, o);
    check->raycastTarget = false;
    t->graphic = check;
    t->SetGroup(group);
    t->onValueChanged.AddListener(
        [this, name](bool on) { changes.push_back(std::string(name) + (on ? "+" : "-")); });
    return t;
  }
  std::vector<std::string> changes;
};

using Changes = std::vector<std::string>;

// The recorded order matters: the toggle that was on reports "music-" before the new one reports
// "sfx+", and tapping the one already on reports nothing.
TEST_F(UiControls, ToggleGroupKeepsOneOnUnlessSwitchingOffIsAllowed) {
  auto* group = canvasObject->AddComponent<engine::ToggleGroup>();
  auto* music = MakeToggle("music", 0, group);
  auto* sfx = MakeToggle("sfx", 200, group);
  Tap({50, 50});
  EXPECT_TRUE(music->isOn());
  EXPECT_TRUE(music->graphic->enabled());
  Tap({250, 50});
  EXPECT_FALSE(music->isOn());
  EXPECT_FALSE(music->graphic->enabled());
  EXPECT_TRUE(sfx->isOn());
  Tap({250, 50});
  EXPECT_TRUE(sfx->isOn()) << "the one that is on stays on";
  EXPECT_EQ(changes, (Changes{"music+", "music-", "sfx+"}));

  group->allowSwitchOff = true;
  Tap({250, 50});
  EXPECT_FALSE(group->AnyTogglesOn());
  // The fourth and last event is the "sfx-" of the tap above; this call turns music on without
  // adding a fifth.
  music->SetIsOnWithoutNotify(true);
  EXPECT_EQ(group->ActiveToggles(), (std::vector<engine::Toggle*>{music}));
  EXPECT_EQ(changes.size(), 4u);

  // A toggle destroyed while in the group leaves it cleanly.
  world.Destroy(&music->gameObject());
  world.Tick();
  EXPECT_EQ(group->Toggles().size(), 1u);
  Tap({250, 50});
  EXPECT_TRUE(sfx->isOn());
}

// The track runs from x 100 to 500, so a press at 200 is a quarter along and gives 2.5 of 10. The
// fill has no size of its own; its anchors alone stretch it over the covered share.
TEST_F(UiControls, SliderClampsRoundsDragsAndMovesItsFill) {
  auto* o = Element("volume", {100, 100}, {400, 40});
  o->AddComponent<engine::Image>();
  auto* slider = o->AddComponent<engine::Slider>();
  auto* fill = Element("fill", {0, 0}, {0, 0}, o)->GetComponent<engine::UiRect>();
  slider->fillRect = fill;
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  slider->minValue = 0;
  slider->maxValue = 10;

  slider->SetValue(12);
  EXPECT_EQ(slider->value(), 10);
  EXPECT_EQ(fill->anchorMax.x, 1);
  slider->SetValue(10);
  // SetValue(12) reports the clamped 10, not the number asked for, and setting 10 again is no
  // change.
  EXPECT_EQ(values, (std::vector<float>{10})) << "no event when nothing changes";

  ui.PointerDown(0, {200, 120});  // a quarter along
  EXPECT_NEAR(slider->value(), 2.5f, 1e-4f);
  EXPECT_NEAR(fill->anchorMax.x, 0.25f, 1e-4f);
  slider->wholeNumbers = true;
  // (390 - 100) / 400 of 10 is 7.25, rounded to 7; only x counts, so y 500 does no harm.
  ui.PointerMove(0, {390, 500});  // drags keep following outside the slider
  EXPECT_EQ(slider->value(), 7);
  ui.PointerMove(0, {-100, 120});
  EXPECT_EQ(slider->value(), 0);
  ui.PointerUp(0, {-100, 120});

  slider->direction = engine::SliderDirection::BottomToTop;
  // The track now spans y 100 to 140, so 130 gives 2.5, which rounds up to 3. As y grows
  // downwards, the fill covers anchors 0.7 to 1.
  ui.PointerDown(0, {300, 130});  // a quarter up from the bottom
  ui.PointerUp(0, {300, 130});
  EXPECT_EQ(slider->value(), 3);
  EXPECT_NEAR(fill->anchorMin.y, 0.7f, 1e-4f);
  EXPECT_EQ(fill->anchorMax.y, 1);
}

// The value places a handle of size 0.2 in the 0.8 left over: 0.5 puts its start at 0.5 x 0.8 =
// 0.4. The handle centres on the pointer, so at x 50, nearer the end than half a handle (100), the
// value is already 0.
TEST_F(UiControls, ScrollbarValueFollowsThePointerAlongItsTrack) {
  auto* o = Element("scroll", {0, 0}, {1000, 40});
  o->AddComponent<engine::Image>();
  auto* bar = o->AddComponent<engine::Scrollbar>();
  auto* handle = Element("handle", {0, 0}, {0, 0}, o)->GetComponent<engine::UiRect>();
  bar->handleRect = handle;
  bar->SetSize(0.2f);
  ui.PointerDown(0, {500, 20});
  EXPECT_NEAR(bar->value(), 0.5f, 1e-5f);
  EXPECT_NEAR(handle->anchorMin.x, 0.4f, 1e-5f);
  EXPECT_NEAR(handle->anchorMax.x, 0.6f, 1e-5f);
  ui.PointerMove(0, {50, 20});
  EXPECT_EQ(bar->value(), 0);
  ui.PointerUp(0, {50, 20});
  bar->numberOfSteps = 3;
  // Three steps leave the stops 0, 0.5 and 1; 0.7 is nearest to 0.5.
  bar->SetValue(0.7f);
  EXPECT_EQ(bar->value(), 0.5f);
}

class UiFocus : public UiFixture {
 protected:
  // Where the focus outline is in the last canvas pass (-1: not drawn).
  int OutlineIndex() {
    // The outline is recognised as a shape with a clear fill and the focus width. Its index is
    // also its drawing order, so a higher index means drawn on top.
    const auto& canvas = world.LastDrawList().canvas;
    for (size_t i = 0; i < canvas.size(); ++i)
      if (auto* s = std::get_if<engine::ShapeDraw>(&canvas[i].data);
          s && s->fill.a == 0 && s->outlineWidth == ui.focusWidth)
        return static_cast<int>(i);
    return -1;
  }
};

// Button i stands in column i % 3 and row i / 3, so right from 0 ends at 2, down leads to 5, and
// left from 5 skips the disabled 4 to reach 3.
TEST_F(UiFocus, ArrowsMoveToTheNearestControlAndSubmitClicksIt) {
  // A 3 x 2 grid of buttons.
  int clicks[6] = {};
  engine::Button* grid[6];
  for (int i = 0; i < 6; ++i)
    grid[i] = MakeButton("b" + std::to_string(i), {100.0f + 300 * (i % 3), 100.0f + 200 * (i / 3)},
                         {200, 100}, clicks[i]);

  Press(nav::kRight);
  EXPECT_EQ(ui.Focused(), grid[0]) << "the first move focuses the top-left control";
  EXPECT_TRUE(ui.FocusVisible());
  Press(nav::kRight);
  Press(nav::kRight);
  EXPECT_EQ(ui.Focused(), grid[2]);
  Press(nav::kRight);
  EXPECT_EQ(ui.Focused(), grid[2]) << "nothing further right";
  Press(nav::kDown);
  EXPECT_EQ(ui.Focused(), grid[5]);
  grid[4]->interactable = false;
  Press(nav::kLeft);
  EXPECT_EQ(ui.Focused(), grid[3]) << "disabled controls are skipped";
  Press(nav::kSubmit);
  EXPECT_EQ(clicks[3], 1);

  // The focus outline is drawn around the focused control; a pointer press hides it.
  world.Tick();
  EXPECT_GE(OutlineIndex(), 0);
  // This point is clear of the grid, which ends at (900, 400), so the press hides the outline
  // without clicking a button.
  Tap({1900, 1000});
  EXPECT_FALSE(ui.FocusVisible());
}

// A window's main action takes the focus hidden as the window opens: Enter presses it at once,
// and the first arrow shows the outline there instead of moving away.
TEST_F(UiFocus, AHiddenFocusIsShownByTheFirstArrowAndPressedByEnter) {
  int clicks[2] = {};
  auto* settings = MakeButton("settings", {1700, 50}, {120, 120}, clicks[0]);
  auto* play = MakeButton("play", {800, 500}, {300, 100}, clicks[1]);
  ui.SetFocus(play, false);
  Press(nav::kSubmit);
  EXPECT_EQ(clicks[1], 1);
  // Focus is set hidden again, so that the arrow below starts from the same state as Enter did.
  ui.SetFocus(play, false);
  Press(nav::kUp);
  EXPECT_EQ(ui.Focused(), play);
  EXPECT_TRUE(ui.FocusVisible());
  // Settings lies 440 units above play but also 810 to the right, centre to centre, so a target
  // need not be straight above.
  Press(nav::kUp);
  EXPECT_EQ(ui.Focused(), settings);
}

// The outline belongs to its control's window: covered by a popup drawn above it, faded with its
// window, and not drawn while the window takes no input (it is closing).
TEST_F(UiFocus, TheOutlineIsDrawnWithItsControl) {
  int clicks = 0;
  auto* menu = Element("menu", {0, 0}, {1920, 1080});
  auto* group = menu->AddComponent<engine::CanvasGroup>();
  auto* play = MakeButton("play", {800, 500}, {300, 100}, clicks, menu);
  auto* popup = Element("popup", {0, 0}, {1920, 1080});
  popup->AddComponent<engine::CanvasGroup>();
  popup->AddComponent<engine::Image>()->spriteId = "backdrop";
  ui.SetFocus(play, true);
  world.Tick();
  int outline = OutlineIndex();
  ASSERT_GE(outline, 0);
  const auto& canvas = world.LastDrawList().canvas;
  // If the backdrop is never found, -1 makes the comparison below fail, as outline is at least 0.
  int backdrop = -1;
  for (size_t i = 0; i < canvas.size(); ++i)
    if (auto* s = std::get_if<engine::SpriteDraw>(&canvas[i].data); s && s->spriteId == "backdrop")
      backdrop = static_cast<int>(i);
  EXPECT_LT(outline, backdrop) << "the popup's backdrop covers the menu's focus";

  popup->SetActive(false);
  group->alpha = 0.5f;
  world.Tick();
  ASSERT_GE(OutlineIndex(), 0);
  // The index is looked up again because the Tick has made a new draw list, now without the popup.
  auto& faded = std::get<engine::ShapeDraw>(
      world.LastDrawList().canvas[static_cast<size_t>(OutlineIndex())].data);
  EXPECT_NEAR(faded.outline.a, ui.focusColor.a * 0.5f, 1e-4f);
  group->interactable = false;
  world.Tick();
  EXPECT_LT(OutlineIndex(), 0) << "a closing window shows no focus";
}

// The popup is created after the menu and so lies on top. The first press goes to its slider,
// although play is nearer the screen's top-left corner. Left and right then change the slider's
// value, while up and down still move the focus.
TEST_F(UiFocus, NavigationStaysInsideTheTopmostWindowAndSlidersTakeLeftAndRight) {
  int menuClicks = 0, okClicks = 0;
  auto* menu = Element("menu", {0, 0}, {1920, 1080});
  menu->AddComponent<engine::CanvasGroup>();
  MakeButton("play", {100, 100}, {200, 100}, menuClicks, menu);
  auto* popup = Element("popup", {600, 300}, {700, 500});
  popup->AddComponent<engine::CanvasGroup>();
  auto* sliderObject = Element("volume", {50, 50}, {400, 40}, popup);
  sliderObject->AddComponent<engine::Image>();
  auto* slider = sliderObject->AddComponent<engine::Slider>();
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  auto* ok = MakeButton("ok", {50, 300}, {200, 100}, okClicks, popup);

  Press(nav::kDown);
  EXPECT_EQ(ui.Focused(), slider);
  Press(nav::kRight);
  Press(nav::kRight);
  EXPECT_EQ(slider->value(), 2);
  EXPECT_EQ(ui.Focused(), slider);
  Press(nav::kDown);
  EXPECT_EQ(ui.Focused(), ok);
  Press(nav::kUp);
  Press(nav::kUp);
  EXPECT_EQ(ui.Focused(), slider) << "the menu below the popup is out of reach";

  // Closing the popup hands navigation back to the menu.
  popup->SetActive(false);
  // The focused slider went away with the popup, so this press finds a new start in the menu.
  Press(nav::kUp);
  EXPECT_EQ(ui.Focused()->gameObject().name, "play");
  Press(nav::kSubmit);
  EXPECT_EQ(menuClicks, 1);
  EXPECT_EQ(okClicks, 0);
}

}  // namespace
