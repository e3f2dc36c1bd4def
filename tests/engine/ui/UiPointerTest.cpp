#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/DrawList.h"
#include "engine/input/InputPrompts.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/TouchControls.h"

namespace {

// A hold-to-fire style control: records every pointer event it receives.
class Recorder : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IDragHandler {
 public:
  void OnPointerDown(const engine::PointerEvent& e) override { Note("down", e); }
  void OnPointerUp(const engine::PointerEvent& e) override { Note("up", e); }
  void OnDrag(const engine::PointerEvent& e) override { Note("drag", e); }
  std::vector<std::string> events;

 private:
  void Note(const char* what, const engine::PointerEvent& e) {
    events.push_back(std::string(what) + std::to_string(e.pointerId));
  }
};

using Events = std::vector<std::string>;

// A hold-to-fire button without drag handling (the level's jump, fire and dash buttons).
class HoldButton : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
 public:
  void OnPointerDown(const engine::PointerEvent& e) override {
    held = true;
    events.push_back("down" + std::to_string(e.pointerId));
  }
  void OnPointerUp(const engine::PointerEvent& e) override {
    held = false;
    events.push_back("up" + std::to_string(e.pointerId));
  }
  bool held = false;
  Events events;
};

// Every case runs twice: pointers right after the changes (the tree is walked) and with frames in
// between (the targets the last frame drew are used).
class UiPointer : public UiFixture, public ::testing::WithParamInterface<bool> {
 public:
  UiPointer() { frameBetween = GetParam(); }
};

TEST_P(UiPointer, TheTopmostControlGetsTheClickAndLabelsPassItToTheirButton) {
  int under = 0, over = 0;
  MakeButton("under", {100, 100}, {200, 100}, under);
  auto* top = MakeButton("over", {150, 100}, {200, 100}, over);
  auto* label = world.CreateObject("label", &top->gameObject());
  auto* text = label->AddComponent<engine::Text>();
  text->raycastTarget = true;  // caught by the label, handled by the button above it

  Tap({200, 150});
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  Tap({120, 150});
  EXPECT_EQ(under, 1);
  Tap({1000, 1000});
  EXPECT_EQ(under + over, 2);

  // A graphic that does not catch the pointer lets it through; an opaque one blocks.
  top->GetComponent<engine::Image>()->raycastTarget = false;
  text->raycastTarget = false;
  Tap({200, 150});
  EXPECT_EQ(under, 2);
  Panel("blocker", {0, 0}, {1920, 1080});
  Tap({200, 150});
  EXPECT_EQ(under, 2);
  EXPECT_EQ(ui.Raycast({200, 150})->name, "blocker");
}

TEST_P(UiPointer, AClickNeedsDownAndUpOnTheSameInteractableControl) {
  int a = 0, b = 0;
  auto* first = MakeButton("a", {0, 0}, {100, 100}, a);
  MakeButton("b", {200, 0}, {100, 100}, b);
  Down(0, {50, 50});
  EXPECT_TRUE(first->IsPressed());
  Move(0, {250, 50});
  Up(0, {250, 50});
  EXPECT_EQ(a + b, 0) << "released over another button";
  EXPECT_FALSE(first->IsPressed());

  first->interactable = false;
  Tap({50, 50});
  EXPECT_EQ(a, 0);
  first->interactable = true;
  first->gameObject().AddComponent<engine::CanvasGroup>()->interactable = false;
  Tap({50, 50});
  EXPECT_EQ(a, 0);
  // An up without a down is ignored.
  Up(7, {50, 50});
  EXPECT_EQ(a, 0);
}

TEST_P(UiPointer, MasksHideClippedChildrenAndGroupsCanLetThePointerThrough) {
  int behind = 0, clipped = 0;
  MakeButton("behind", {0, 0}, {400, 400}, behind);
  auto* view = Element("view", {0, 0}, {200, 200});
  view->AddComponent<engine::Mask>()->SetInsets(0, 0, 50, 0);
  MakeButton("inside", {0, 0}, {400, 200}, clipped, view);

  Tap({100, 100});
  EXPECT_EQ(clipped, 1);
  Tap({170, 100});  // inside the button but cut off by the mask's right inset
  EXPECT_EQ(clipped, 1);
  EXPECT_EQ(behind, 1);
  Tap({300, 100});  // outside the mask entirely
  EXPECT_EQ(behind, 2);

  auto* group = view->AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;
  Tap({100, 100});
  EXPECT_EQ(clipped, 1);
  EXPECT_EQ(behind, 3);
}

TEST_P(UiPointer, HandlersGetDownDragAndUpAndEachFingerIsRoutedOnItsOwn) {
  auto* stick = Element("stick", {100, 700}, {200, 200});
  stick->AddComponent<engine::Image>();
  auto* joystick = stick->AddComponent<engine::Joystick>();
  joystick->name = "player";
  auto* fire = Element("fire", {1600, 700}, {200, 200});
  fire->AddComponent<engine::Image>();
  auto* recorder = fire->AddComponent<Recorder>();

  Down(1, {200, 800});
  Move(1, {300, 800});  // full right
  Down(2, {1700, 800});
  Move(2, {1710, 790});
  EXPECT_FLOAT_EQ(joystick->Horizontal(), 1);
  EXPECT_TRUE(ui.IsPointerDown(1));
  Up(2, {1710, 790});
  Move(1, {200, 700});  // straight up
  EXPECT_NEAR(joystick->Horizontal(), 0, 1e-5f);
  EXPECT_FLOAT_EQ(joystick->Vertical(), 1);
  Up(1, {200, 700});
  EXPECT_EQ(recorder->events, (Events{"down2", "drag2", "up2"}));
  EXPECT_EQ(joystick->Direction(), glm::vec2(0, 0));
  EXPECT_FALSE(ui.AnyPointerDown());

  // A handler that deactivates its object mid-press gets no further events and nothing crashes.
  Down(3, {1700, 800});
  fire->SetActive(false);
  Move(3, {1750, 800});
  Up(3, {1750, 800});
  EXPECT_EQ(recorder->events.size(), 4u);
  world.Destroy(fire);
  world.Tick();
  Down(4, {1700, 800});
  Up(4, {1700, 800});
}

TEST_P(UiPointer, JoystickClampsUsesItsDeadZoneAndFallsBackToInputAxes) {
  auto* stick = Element("stick", {0, 0}, {200, 100});
  auto* joystick = stick->AddComponent<engine::Joystick>();
  stick->AddComponent<engine::Image>();
  joystick->name = "player";
  auto* knob = Element("knob", {0, 0}, {40, 40}, stick)->GetComponent<engine::UiRect>();
  knob->anchorMin = knob->anchorMax = knob->pivot = {0.5f, 0.5f};
  joystick->handle = knob;
  joystick->deadZone = 0.2f;
  EXPECT_EQ(ui.FindJoystick("player"), joystick);
  EXPECT_EQ(ui.FindJoystick("other"), nullptr);

  // Radius is half the smaller side: 50.
  Down(0, {100, 50});
  Move(0, {100, 150});  // twice the radius downwards
  EXPECT_FLOAT_EQ(joystick->Vertical(), -1);
  EXPECT_EQ(knob->anchoredPosition, glm::vec2(0, 50));
  Move(0, {105, 50});  // inside the dead zone
  EXPECT_EQ(joystick->Direction(), glm::vec2(0, 0));
  Up(0, {105, 50});
  EXPECT_EQ(knob->anchoredPosition, glm::vec2(0, 0));

  input.SetAxis("Horizontal", -0.6f);
  world.Tick();
  EXPECT_FLOAT_EQ(joystick->Horizontal(), -0.6f);
  joystick->horizontalAxis = "Steer";
  EXPECT_EQ(joystick->Horizontal(), 0);

  stick->SetActive(false);
  EXPECT_EQ(ui.FindJoystick("player"), nullptr);
}

TEST_P(UiPointer, AFloatingStickIsPlacedUnderTheFingerKeepsItOffTheStickAndGoesHome) {
  auto* area = Panel("area", {0, 0}, {800, 1080});
  auto* stick = Element("stick", {100, 700}, {200, 200});
  stick->AddComponent<engine::Image>();
  auto* joystick = stick->AddComponent<engine::Joystick>();
  area->gameObject().AddComponent<engine::JoystickArea>()->joystick = joystick;
  auto* rect = stick->GetComponent<engine::UiRect>();

  // Not floating: the area ignores the finger.
  Down(1, {500, 300});
  Move(1, {600, 300});
  EXPECT_FALSE(joystick->IsDragged());
  Up(1, {600, 300});

  joystick->floating = true;
  Down(1, {500, 300});
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(400, 200));  // centred under the finger
  EXPECT_EQ(joystick->Direction(), glm::vec2(0, 0));
  Move(1, {1500, 300});  // far off the stick and its area: still full right
  EXPECT_FLOAT_EQ(joystick->Horizontal(), 1);
  // A second finger on the area does not take the stick over.
  Down(2, {100, 100});
  Up(2, {100, 100});
  EXPECT_FLOAT_EQ(joystick->Horizontal(), 1);
  Up(1, {1500, 300});
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(100, 700));
  EXPECT_FALSE(joystick->IsDragged());
}

TEST_P(UiPointer, EachFingerHoldsItsButtonAndSlidingOntoAnotherFollowsTheOption) {
  // Hold buttons as the level's are: pressed on down, let go on up, no drag handler.
  auto hold = [&](const char* name, glm::vec2 topLeft) {
    auto* o = Element(name, topLeft, {200, 200});
    o->AddComponent<engine::Image>();
    return o->AddComponent<HoldButton>();
  };
  auto* jump = hold("jump", {1000, 500});
  auto* fire = hold("fire", {1200, 500});  // right next to jump

  // Two fingers on two adjacent buttons hold both.
  Down(1, {1100, 600});
  Down(2, {1300, 600});
  EXPECT_TRUE(jump->held && fire->held);
  Up(2, {1300, 600});
  EXPECT_TRUE(jump->held && !fire->held);
  Up(1, {1100, 600});
  EXPECT_FALSE(jump->held);

  struct Case {
    bool slide;
    bool jumpHeld, fireHeld;
  };
  for (Case c : {Case{false, true, false}, Case{true, false, true}}) {
    SCOPED_TRACE(c.slide ? "slide on" : "slide off");
    ui.slideBetweenButtons = c.slide;
    jump->events.clear();
    fire->events.clear();
    Down(1, {1100, 600});
    Move(1, {1300, 600});
    EXPECT_EQ(jump->held, c.jumpHeld);
    EXPECT_EQ(fire->held, c.fireHeld);
    Move(1, {1320, 610});  // moving on within the second button changes nothing
    Up(1, {1320, 610});
    EXPECT_FALSE(jump->held || fire->held);
    EXPECT_EQ(jump->events, (Events{"down1", "up1"}));
    EXPECT_EQ(fire->events, c.slide ? (Events{"down1", "up1"}) : Events{});
  }
}

TEST_P(UiPointer, ASlidingFingerNeverLeavesTheStickForAButton) {
  ui.slideBetweenButtons = true;
  auto* stick = Element("stick", {100, 700}, {200, 200});
  stick->AddComponent<engine::Image>();
  auto* joystick = stick->AddComponent<engine::Joystick>();
  int fires = 0;
  MakeButton("fire", {400, 700}, {200, 200}, fires);
  Down(1, {200, 800});
  Move(1, {500, 800});
  EXPECT_TRUE(joystick->IsDragged());
  EXPECT_FLOAT_EQ(joystick->Horizontal(), 1);
  Up(1, {500, 800});
  EXPECT_EQ(fires, 0);
}

TEST_P(UiPointer, TouchControlsShowOnATouchHideOnAKeyAndStillTakeTheFirstTouch) {
  int fires = 0;
  auto* fire = MakeButton("fire", {1600, 700}, {200, 200}, fires);
  engine::TouchControls::Attach(fire->gameObject());
  auto& prompts = world.Get<engine::InputPrompts>();
  auto* group = fire->gameObject().GetComponent<engine::CanvasGroup>();
  world.Tick();
  EXPECT_EQ(group->alpha, 1);  // nothing used yet
  prompts.Used(engine::InputDevice::keyboard);
  world.Tick();
  EXPECT_EQ(group->alpha, 0);
  prompts.Used(engine::InputDevice::gamepad);
  world.Tick();
  EXPECT_EQ(group->alpha, 0);
  // The front end notes the touch before routing it: the hidden button shows and is pressed.
  prompts.Used(engine::InputDevice::touch);
  Tap({1700, 800});
  world.Tick();
  EXPECT_EQ(group->alpha, 1);
  EXPECT_EQ(fires, 1);
}

// A run that draws nothing (headless, no capture) keeps no hit list from a frame long gone: the
// pointer finds the button where it is now, not where the last drawn frame showed it.
class UiUndrawn : public UiFixture {};

TEST_F(UiUndrawn, PointersAfterFramesThatWereNotDrawnHitWhatIsThereNow) {
  int clicks = 0;
  auto* button = MakeButton("moving", {100, 100}, {200, 100}, clicks);
  world.Tick();  // drawn: the hit list has the button at its first place
  world.SetDrawing(false);
  button->GetComponent<engine::UiRect>()->anchoredPosition = {1000, 600};
  world.Tick();
  Tap({150, 150});
  EXPECT_EQ(clicks, 0) << "nothing is there any more";
  Tap({1100, 650});
  EXPECT_EQ(clicks, 1);
  // Drawing again, the frames' hit lists serve as before.
  world.SetDrawing(true);
  frameBetween = true;
  Tap({1100, 650});
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(world.LastDrawList().canvas.empty());
}

INSTANTIATE_TEST_SUITE_P(Routing, UiPointer, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FramesBetween" : "RightAway"; });

}  // namespace
