/*
 * Tests overlap queries, raycasts, debug drawing and the layer matrix against one small fixed
 * scene. SetUp places four colliders along the x axis, and the tests query them directly, mostly
 * without running a frame, so changes have to show up in the next query. Overlap results are
 * reduced to sorted names before they are compared.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/render/DrawList.h"

namespace physics_test {
namespace {

// Sorting makes the comparison independent of the order a query returns. Duplicates are kept, so a
// collider found twice fails the test.
std::vector<std::string> Names(const std::vector<engine::Collider*>& found) {
  std::vector<std::string> names;
  for (auto* c : found) names.push_back(c->gameObject().name);
  std::sort(names.begin(), names.end());
  return names;
}

using Names_ = std::vector<std::string>;

class QueryTest : public PhysicsTest {
 protected:
  // Along x the sensor spans -6 to -4, the wall -1 to 1 and the enemy 4 to 6, with the rotated box
  // around 40. Wall and far are on layer 1, enemy and sensor on layer 2, and only the sensor is a
  // trigger.
  void SetUp() override {
    Box("wall", {0, 0}, {2, 2}, false, 1);
    Circle("enemy", {5, 0}, 1, false, 2);
    Box("sensor", {-5, 0}, {2, 2}, true, 2);
    auto* far = Box("far", {40, 0}, {2, 2}, false, 1);
    far->gameObject().transform().SetLocalRotation(45);
  }
};

TEST_F(QueryTest, OverlapBoxAndCircleHonourMasksAndTriggerChoice) {
  engine::Physics& p = physics();
  // The second argument holds half extents: 6.5 covers x from -6.5 to 6.5 and so reaches all
  // three. The z of 7 makes no difference.
  EXPECT_EQ(Names(p.OverlapBox({0, 0, 7}, {6.5f, 1, 1})), (Names_{"enemy", "sensor", "wall"}));
  EXPECT_EQ(Names(p.OverlapBox({0, 0, 0}, {6.5f, 1, 1}, 0, engine::LayerBit(2))),
            (Names_{"enemy", "sensor"}));
  EXPECT_EQ(Names(p.OverlapBox({0, 0, 0}, {6.5f, 1, 1}, 0, engine::kAllLayers,
                               engine::QueryTriggers::Ignore)),
            (Names_{"enemy", "wall"}));
  // Sets the default for queries that name no trigger choice. The circle spans x from -5.5 to -0.5
  // and touches both sensor and wall, so only this flag drops the sensor, and an explicit Collide
  // below overrides it.
  p.queriesHitTriggers = false;
  EXPECT_EQ(Names(p.OverlapCircle({-3, 0, 0}, 2.5f)), (Names_{"wall"}));
  EXPECT_EQ(Names(p.OverlapSphere({-3, 0, 0}, 2.5f, engine::kAllLayers,
                                  engine::QueryTriggers::Collide)),
            (Names_{"sensor", "wall"}));
  // A circle that reaches the box's bounding square but not the box itself.
  EXPECT_TRUE(p.OverlapCircle({1.9f, 1.9f, 0}, 1.2f).empty());
  // The rotated box's corner reaches 40 + sqrt(2) along x.
  EXPECT_EQ(Names(p.OverlapBox({41.3f, 0, 0}, {0.1f, 0.1f, 1})), (Names_{"far"}));
  // Inside the rotated box's bounding square but outside the box: at y = 1.1 its edge is only
  // about 0.31 from the centre, near x = 40.31, while the query starts at 41.2.
  EXPECT_TRUE(p.OverlapBox({41.3f, 1.2f, 0}, {0.1f, 0.1f, 1}).empty());
  // A rotated query box.
  EXPECT_EQ(Names(p.OverlapBox({2, 2, 0}, {2, 0.2f, 1}, 45)), (Names_{"wall"}));
  // At 45 degrees the long side points at the wall and its end reaches about (0.59, 0.59), inside
  // the corner at (1, 1). At -45 it runs across that diagonal and stays more than 1 away.
  EXPECT_TRUE(p.OverlapBox({2, 2, 0}, {2, 0.2f, 1}, -45).empty());
}

TEST_F(QueryTest, QueriesSeeMovesDisablesAndShapeEditsOfStaticColliders) {
  engine::Physics& p = physics();
  engine::GameObject* wall = world.Find("wall");
  // Moving the parent moves the child collider with it, with no step in between.
  engine::GameObject* holder = world.CreateObject("holder");
  // The holder is still at the origin here, so parenting leaves the wall in place and the next
  // line alone moves it.
  wall->transform().SetParent(&holder->transform());
  holder->transform().SetPosition({0, 20, 0});
  EXPECT_TRUE(p.OverlapCircle({0, 0, 0}, 0.5f).empty());
  EXPECT_EQ(Names(p.OverlapCircle({0, 20, 0}, 0.5f)), (Names_{"wall"}));
  // A disabled collider and an inactive object are not found; enabling brings them back.
  auto* box = wall->GetComponent<engine::BoxCollider>();
  box->SetEnabled(false);
  EXPECT_TRUE(p.OverlapCircle({0, 20, 0}, 0.5f).empty());
  box->SetEnabled(true);
  holder->SetActive(false);
  EXPECT_TRUE(p.OverlapCircle({0, 20, 0}, 0.5f).empty());
  holder->SetActive(true);
  EXPECT_EQ(p.OverlapCircle({0, 20, 0}, 0.5f).size(), 1u);
  // Size edits apply from the next sync (each step does one).
  box->size = {10, 2};
  // The wall is now 5 wide on each side, so a circle at x = 4.5 finds it; at the old half width of
  // 1 it would not.
  p.SyncTransforms();
  EXPECT_EQ(Names(p.OverlapCircle({4.5f, 20, 0}, 0.1f)), (Names_{"wall"}));
  // Scale counts too.
  holder->transform().SetLocalScale({1, 3, 1});
  // Scaling y by 3 lifts the wall's top from 21 to 23, so 22.5 is now inside. Unlike the size
  // edit, this needs no explicit sync.
  EXPECT_EQ(Names(p.OverlapCircle({0, 22.5f, 0}, 0.1f)), (Names_{"wall"}));
}

TEST_F(QueryTest, RaycastFindsTheNearestMatchingCollider) {
  engine::Physics& p = physics();
  engine::RaycastHit hit;
  ASSERT_TRUE(p.Raycast({-20, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "sensor");
  // From x = -20 to the sensor's near face at -6.
  EXPECT_NEAR(hit.distance, 14, 1e-4f);
  // The direction need not have unit length: the hit point is still on the wall's face at x = -1.
  ASSERT_TRUE(p.Raycast({-20, 0, 0}, {2, 0, 0}, hit, 100, engine::kAllLayers,
                        engine::QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider->gameObject().name, "wall");
  EXPECT_NEAR(hit.point.x, -1, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  ASSERT_TRUE(p.Raycast({-20, 0, 0}, {1, 0, 0}, hit, 100, engine::LayerBit(2),
                        engine::QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider->gameObject().name, "enemy");
  // A reach of 5 ends at x = -15, short of the sensor.
  EXPECT_FALSE(p.Raycast({-20, 0, 0}, {1, 0, 0}, hit, 5));
  // A zero direction is a miss, not an error.
  EXPECT_FALSE(p.Raycast({-20, 0, 0}, {0, 0, 0}, hit));
  auto all = p.RaycastAll({-20, 0, 0}, {1, 0, 0}, 50);
  // A reach of 50 ends at x = 30, before the far box, leaving sensor, wall and enemy, nearest
  // first.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_LT(all[0].distance, all[1].distance);
  EXPECT_LT(all[1].distance, all[2].distance);
}

TEST_F(QueryTest, DebugDrawOutlinesEveryColliderOnAHighLayer) {
  world.Tick();
  EXPECT_TRUE(world.LastDrawList().world.empty());
  physics().debugDraw = true;
  world.Tick();
  const auto& items = world.LastDrawList().world;
  // One closed outline for each collider from SetUp, the trigger included.
  ASSERT_EQ(items.size(), 4u);
  for (const auto& item : items) {
    EXPECT_EQ(item.sortingLayer, physics().debugSortingLayer);
    const auto* line = std::get_if<engine::LineDraw>(&item.data);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->loop);
    EXPECT_GE(line->points.size(), 4u);
  }
}

TEST_F(QueryTest, LayerMatrixAndBadLayersAreReported) {
  engine::Physics& p = physics();
  EXPECT_TRUE(p.LayersCollide(3, 4));
  p.IgnoreLayerCollision(3, 4);
  // Asked with the layers swapped, since the pair has no order.
  EXPECT_FALSE(p.LayersCollide(4, 3));
  EXPECT_TRUE(p.GetIgnoreLayerCollision(3, 4));
  p.IgnoreLayerCollision(4, 3, false);
  EXPECT_TRUE(p.LayersCollide(3, 4));

  std::vector<std::string> lines;
  // Added only now, so lines holds just the two warnings provoked below.
  world.log().AddSink([&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
  p.IgnoreLayerCollision(3, 40);
  // The warning is expected as soon as the collider is created, with no step or query before the
  // count is checked.
  Box("odd", {100, 100}, {1, 1}, false, 77);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "IgnoreLayerCollision: layers must be 0..31, got 3 and 40");
  EXPECT_EQ(lines[1], "Collider on 'odd' has layer 77 outside 0..31; it acts as layer 0");
  EXPECT_EQ(Names(p.OverlapCircle({100, 100, 0}, 1, engine::LayerBit(0))), (Names_{"odd"}));
}

}  // namespace
}  // namespace physics_test
