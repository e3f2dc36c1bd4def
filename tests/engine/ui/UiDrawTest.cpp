/*
 * Builds small object trees, runs a frame and checks the canvas draw list that comes out: order,
 * clipping, opacity and geometry. Items() runs the frame and flattens the list into words, which
 * makes order easy to compare. Find() then picks one item from that same list to check its
 * numbers. Find() runs no frame itself, so after a change Items() has to be called first, even
 * where its result is not used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"

namespace {

class UiDraw : public UiFixture {
 public:
  // What the canvas pass holds, one word per item: sprite ids, "rect", texts, "clip", "pop".
  std::vector<std::string> Items() {
    world.Tick();
    std::vector<std::string> out;
    for (const engine::DrawItem& item : world.LastDrawList().canvas) {
      if (auto* s = std::get_if<engine::SpriteDraw>(&item.data)) out.push_back(s->spriteId);
      if (std::get_if<engine::ShapeDraw>(&item.data)) out.push_back("rect");
      if (auto* t = std::get_if<engine::TextDraw>(&item.data)) out.push_back(t->text);
      if (std::get_if<engine::PushClip>(&item.data)) out.push_back("clip");
      if (std::get_if<engine::PopClip>(&item.data)) out.push_back("pop");
    }
    return out;
  }
  // Returns the first match, or null. Only sprites and texts are compared with the id; for other
  // types it is ignored and callers pass "". The pointer leads into the last draw list, so read it
  // before the next frame.
  template <class T>
  const T* Find(std::string_view id) {
    for (const engine::DrawItem& item : world.LastDrawList().canvas)
      if (auto* d = std::get_if<T>(&item.data)) {
        // The branches must be chosen at compile time, as spriteId and text exist only on their
        // own item types.
        if constexpr (std::is_same_v<T, engine::SpriteDraw>) {
          if (d->spriteId == id) return d;
        } else if constexpr (std::is_same_v<T, engine::TextDraw>) {
          if (d->text == id) return d;
        } else {
          return d;
        }
      }
    return nullptr;
  }
  using Items_ = std::vector<std::string>;
};

// A parent is drawn before its children, and an object's image before its text. Canvases are
// sorted first by sortOrder: Top at 5 follows the main canvas at 1, and at 0 it comes before it.
TEST_F(UiDraw, DrawsBackToFrontInHierarchyOrderAndSkipsInactiveObjects) {
  auto* back = Panel("back", {0, 0}, {500, 500});
  back->spriteId = "back";
  auto* child = Panel("child", {10, 10}, {50, 50}, &back->gameObject());
  child->spriteId = "child";
  auto* front = Panel("front", {0, 0}, {100, 100});
  front->spriteId = "front";
  auto* label = front->gameObject().AddComponent<engine::Text>();
  label->text = "Play";
  auto* hidden = Panel("hidden", {0, 0}, {10, 10});
  hidden->spriteId = "hidden";
  hidden->gameObject().SetActive(false);

  auto* top = world.CreateObject("Top")->AddComponent<engine::Canvas>();
  top->sortOrder = 5;
  auto* overlay = world.CreateObject("overlay", &top->gameObject())->AddComponent<engine::Image>();
  overlay->spriteId = "overlay";
  canvas->sortOrder = 1;

  EXPECT_EQ(Items(), (Items_{"back", "child", "front", "Play", "overlay"}));
  // Moving front to the first place takes its text along, and child stays right behind back.
  front->transform().SetAsFirstSibling();
  EXPECT_EQ(Items(), (Items_{"front", "Play", "back", "child", "overlay"}));
  top->sortOrder = 0;
  EXPECT_EQ(Items(), (Items_{"overlay", "front", "Play", "back", "child"}));
}

// The bar spans x 100 to 500, and the right inset of 100 ends the clip at 400. The fill is still
// listed whole, since the clip cuts it when drawn; outside starts at x 700 and is left out of the
// list.
TEST_F(UiDraw, MaskClipsWithItsInsetsAndCullsWhatLiesOutside) {
  auto* bar = Element("bar", {100, 50}, {400, 40});
  auto* mask = bar->AddComponent<engine::Mask>();
  mask->SetInsets(0, 0, 100, 0);  // right inset: a bar at 75 %
  auto* fill = Panel("fill", {0, 0}, {400, 40}, bar);
  fill->spriteId = "fill";
  auto* outside = Panel("outside", {600, 0}, {50, 40}, bar);
  outside->spriteId = "outside";

  EXPECT_EQ(Items(), (Items_{"clip", "fill", "pop"}));
  auto* clip = Find<engine::PushClip>("");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->min, glm::vec2(100, 50));
  EXPECT_EQ(clip->max, glm::vec2(400, 90));

  // Nested masks intersect.
  auto* inner = Element("inner", {350, 0}, {200, 40}, bar);
  inner->AddComponent<engine::Mask>();
  Panel("deep", {0, 0}, {200, 40}, inner)->spriteId = "deep";
  Items();
  // The second clip pushed is the inner one. It starts at x 450, beyond the outer clip's end at
  // 400, so nothing is left: max.x is held at min.x, giving zero width rather than a negative one.
  int clips = 0;
  for (const auto& item : world.LastDrawList().canvas)
    if (auto* c = std::get_if<engine::PushClip>(&item.data); c && ++clips == 2) {
      EXPECT_EQ(c->min, glm::vec2(450, 50));
      EXPECT_EQ(c->max, glm::vec2(450, 90));
    }
  EXPECT_EQ(clips, 2);
}

TEST_F(UiDraw, CanvasGroupsMultiplyAlphaAndDisabledControlsDrawAtFortyPercent) {
  auto* window = Element("window", {0, 0}, {800, 600});
  auto* group = window->AddComponent<engine::CanvasGroup>();
  group->alpha = 0.5f;
  auto* inner = Element("inner", {0, 0}, {800, 600}, window);
  inner->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
  auto* panel = Panel("panel", {0, 0}, {100, 100}, inner);
  panel->spriteId = "panel";
  panel->color = engine::Color::Rgb(0x232842, 0.85f);
  int clicks = 0;
  auto* button = MakeButton("button", {0, 200}, {100, 50}, clicks, window);
  button->GetComponent<engine::Image>()->spriteId = "button";
  auto* label = world.CreateObject("label", &button->gameObject())->AddComponent<engine::Text>();
  label->text = "Go";

  Items();
  EXPECT_NEAR(Find<engine::SpriteDraw>("panel")->color.a, 0.85f * 0.25f, 1e-5f);
  EXPECT_NEAR(Find<engine::SpriteDraw>("button")->color.a, 0.5f, 1e-5f);

  button->interactable = false;
  Items();
  EXPECT_NEAR(Find<engine::SpriteDraw>("button")->color.a, 0.5f * 0.4f, 1e-5f);
  EXPECT_NEAR(Find<engine::TextDraw>("Go")->color.a, 0.5f * 0.4f, 1e-5f) << "the whole control dims";

  button->interactable = true;
  // A group that takes no input dims the button just as its own flag did.
  group->interactable = false;
  Items();
  EXPECT_NEAR(Find<engine::SpriteDraw>("button")->color.a, 0.5f * 0.4f, 1e-5f);

  group->alpha = 0;
  // At zero alpha the items are left out, not drawn fully transparent.
  EXPECT_TRUE(Items().empty());
}

// A quarter of the 200-wide bar is 50, and the shape's origin is its centre, so it sits at 100 +
// 25 = 125. Right-aligned text is placed by the right edge of its rectangle, 100 + 300 = 400, and
// halfway down, 200 + 30 = 230.
TEST_F(UiDraw, ImagesWithoutSpriteDrawFilledRectanglesAndTextAnchorsByAlignment) {
  auto* bar = Panel("bar", {100, 100}, {200, 20});
  bar->fillAmount = 0.25f;
  bar->outline = engine::Color::Rgb(0xF2C14E);
  bar->outlineWidth = 3;
  auto* text = Element("label", {100, 200}, {300, 60})->AddComponent<engine::Text>();
  text->text = "2:05";
  text->alignment = engine::TextAlign::Right;
  text->fontSize = 40;

  Items();
  auto* shape = Find<engine::ShapeDraw>("");
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->size, glm::vec2(50, 20));
  EXPECT_EQ(shape->transform.Apply({0, 0}), glm::vec2(125, 110)) << "fill keeps the left part";
  EXPECT_EQ(shape->outlineWidth, 3);
  auto* t = Find<engine::TextDraw>("2:05");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->position, glm::vec2(400, 230));
  EXPECT_EQ(t->align, engine::TextAlign::Right);
  EXPECT_EQ(t->fontSize, 40);
}

}  // namespace
