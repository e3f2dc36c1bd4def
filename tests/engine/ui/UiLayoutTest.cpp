/*
 * Checks how anchors, pivot, position, size and scale turn into a rectangle on the canvas, and how
 * sprite and text sizes are worked out. The tests set the fields of a UiRect and ask for its
 * rectangle at once; no frame has to run in between. Results are in the 1920 x 1080 units of the
 * pass, even when the canvas has another reference size.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

struct RectCase {
  const char* name;
  // The size is the anchors' span plus sizeDelta, and the pivot is the point of the rectangle that
  // anchoredPosition places. With stretched anchors and margins, 400 - 20 = 380 wide around the
  // centre x 300 gives 110 to 490.
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  glm::vec2 expectMin, expectMax;
};

// Inside a parent at (100,100)-(500,300) on the canvas (400 x 200), y down.
const RectCase kRects[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 175}, {350, 225}},
    {"top-left pivot at top-left anchor", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 50}, {110, 120}, {160, 170}},
    {"bottom-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {40, 20}, {450, 270}, {490, 290}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 120}, {490, 280}},
    {"stretched width, fixed height at the top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {100, 105}, {500, 135}},
    {"pivot moves the rectangle", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {100, 50}, {200, 200}, {300, 250}},
};

class UiLayout : public UiFixture {};

TEST_F(UiLayout, AnchorsPivotsAndSizesGiveTheCanvasRectangle) {
  auto* parent = Element("parent", {100, 100}, {400, 200});
  for (const RectCase& c : kRects) {
    SCOPED_TRACE(c.name);
    auto* o = world.CreateObject(c.name, parent);
    auto* r = o->AddComponent<engine::UiRect>();
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    r->anchoredPosition = c.anchoredPosition;
    r->sizeDelta = c.sizeDelta;
    glm::vec2 min, max;
    r->CanvasRect(min, max);
    EXPECT_NEAR(min.x, c.expectMin.x, 1e-3f);
    EXPECT_NEAR(min.y, c.expectMin.y, 1e-3f);
    EXPECT_NEAR(max.x, c.expectMax.x, 1e-3f);
    EXPECT_NEAR(max.y, c.expectMax.y, 1e-3f);
  }
}

// Moving the pivot to the centre needs the new anchoredPosition to keep the parent at 100 to 300.
// Halved around (200, 200) it spans 150 to 250, and the 100-unit child covers 50 units from the
// parent's scaled corner.
TEST_F(UiLayout, ScaleAppliesAroundThePivotAndCarriesToChildren) {
  auto* parent = Element("parent", {100, 100}, {200, 200});
  auto* pr = parent->GetComponent<engine::UiRect>();
  pr->pivot = {0.5f, 0.5f};
  pr->anchoredPosition = {200, 200};  // centre stays at (200, 200)
  parent->transform().SetLocalScale({0.5f, 0.5f, 1});
  auto* child = Element("child", {0, 0}, {100, 100}, parent);
  glm::vec2 min, max;
  pr->CanvasRect(min, max);
  EXPECT_EQ(min, glm::vec2(150, 150));
  EXPECT_EQ(max, glm::vec2(250, 250));
  child->GetComponent<engine::UiRect>()->CanvasRect(min, max);
  EXPECT_EQ(min, glm::vec2(150, 150));
  EXPECT_EQ(max, glm::vec2(200, 200));
}

TEST_F(UiLayout, StretchLeavesTheMarginsAndCanvasReferenceSizeScalesToFit) {
  auto* o = world.CreateObject("full", canvasObject);
  auto* r = o->AddComponent<engine::UiRect>();
  // An uneven pivot shows that Stretch makes up for it: the margins, in the order left, top,
  // right, bottom, still come out exact.
  r->pivot = {0.2f, 0.7f};
  r->Stretch(10, 20, 30, 40);
  glm::vec2 min, max;
  r->CanvasRect(min, max);
  EXPECT_NEAR(min.x, 10, 1e-3f);
  EXPECT_NEAR(min.y, 20, 1e-3f);
  EXPECT_NEAR(max.x, 1890, 1e-3f);
  EXPECT_NEAR(max.y, 1040, 1e-3f);

  // A 960 x 960 canvas fits the 1080-high pass at 1.125 and is centred horizontally.
  canvas->referenceSize = {960, 960};
  // The smaller of 1920 / 960 = 2 and 1080 / 960 = 1.125 is used, so the canvas is 1080 wide and
  // starts at (1920 - 1080) / 2 = 420.
  r->Stretch();
  r->CanvasRect(min, max);
  EXPECT_NEAR(min.x, 420, 1e-3f);
  EXPECT_NEAR(min.y, 0, 1e-3f);
  EXPECT_NEAR(max.x, 1500, 1e-3f);
  EXPECT_NEAR(max.y, 1080, 1e-3f);
}

TEST_F(UiLayout, SetNativeSizeUsesTheSpriteTableAndWarnsOnUnknownSprites) {
  ui.RegisterSpriteSize("icon_coin", {64, 48});
  auto* image = Panel("coin", {0, 0}, {10, 10});
  image->spriteId = "icon_coin";
  EXPECT_TRUE(image->SetNativeSize());
  EXPECT_EQ(image->GetComponent<engine::UiRect>()->Size(), glm::vec2(64, 48));

  // Stretched anchors: the size delta makes up the difference.
  auto* stretched = Element("stretched", {0, 0}, {0, 0});
  auto* sr = stretched->GetComponent<engine::UiRect>();
  // These anchors already span 960 x 540 of the canvas, so reaching 64 x 48 takes a sizeDelta of
  // -896 x -492.
  sr->SetAnchors({0, 0}, {0.5f, 0.5f});
  auto* si = stretched->AddComponent<engine::Image>();
  si->spriteId = "icon_coin";
  si->SetNativeSize();
  EXPECT_EQ(sr->Size(), glm::vec2(64, 48));

  // The capture starts just before the call that is to warn. A failed lookup leaves the old size
  // in place.
  engine::LogCapture log(world.log());
  image->spriteId = "missing";
  EXPECT_FALSE(image->SetNativeSize());
  EXPECT_TRUE(log.Contains("Image 'coin': no size known for sprite 'missing'"));
  EXPECT_EQ(image->GetComponent<engine::UiRect>()->Size(), glm::vec2(64, 48));
}

// "Épée" has four characters but six bytes in UTF-8; counting bytes would give 132 instead of 88.
TEST_F(UiLayout, TextWidthEstimateCountsCharactersNotBytes) {
  EXPECT_FLOAT_EQ(engine::Text::EstimateWidth("Play", 40), 0.55f * 40 * 4);
  EXPECT_FLOAT_EQ(engine::Text::EstimateWidth("Épée", 40), 0.55f * 40 * 4);
  EXPECT_EQ(engine::Text::EstimateWidth("", 40), 0);
}

}  // namespace
