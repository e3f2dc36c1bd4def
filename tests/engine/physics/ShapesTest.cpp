#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include <glm/geometric.hpp>

#include "engine/physics/BroadPhase.h"
#include "engine/physics/Shapes.h"

using engine::Aabb;
using engine::Shape;

namespace {

constexpr float kPi = 3.14159265f;

struct OverlapCase {
  const char* name;
  Shape a, b;
  bool overlap;
  float distance;  // signed distance between the surfaces
};

TEST(Shapes, OverlapAndSignedDistanceForEveryPairOfKinds) {
  const OverlapCase cases[] = {
      {"boxes apart", Shape::Box({0, 0}, {1, 1}), Shape::Box({3, 0}, {0.5f, 0.5f}), false, 1.5f},
      {"boxes overlapping", Shape::Box({0, 0}, {1, 1}), Shape::Box({1.5f, 0}, {1, 1}), true, -0.5f},
      {"boxes touching", Shape::Box({0, 0}, {1, 1}), Shape::Box({2, 0}, {1, 1}), true, 0},
      {"rotated box corner misses", Shape::Box({0, 0}, {1, 1}, kPi / 4),
       Shape::Box({2.5f, 0}, {1, 1}), false, 1.5f - 1.4142136f + 0.0f},
      {"rotated box corner reaches", Shape::Box({0, 0}, {1, 1}, kPi / 4),
       Shape::Box({2.3f, 0}, {1, 1}), true, 1.3f - 1.4142136f},
      {"quarter turn swaps extents", Shape::Box({0, 0}, {3, 0.5f}, kPi / 2),
       Shape::Box({0, 2.9f}, {0.5f, 0.5f}), true, -0.6f},
      {"circle beside box", Shape::Circle({2, 0}, 0.5f), Shape::Box({0, 0}, {1, 1}), false, 0.5f},
      {"circle near box corner", Shape::Circle({1.6f, 1.6f}, 0.5f), Shape::Box({0, 0}, {1, 1}),
       false, 0.6f * 1.4142136f - 0.5f},
      {"circle in box", Shape::Circle({0.5f, 0}, 0.25f), Shape::Box({0, 0}, {1, 1}), true, -0.75f},
      {"circles", Shape::Circle({0, 0}, 1), Shape::Circle({1.5f, 0}, 1), true, -0.5f},
      {"capsule over box", Shape::Capsule({0, 2}, {0, 4}, 0.5f), Shape::Box({0, 0}, {2, 1}), false,
       0.5f},
      {"capsule side into box", Shape::Capsule({1.2f, -1}, {1.2f, 1}, 0.5f),
       Shape::Box({0, 0}, {1, 1}), true, -0.3f},
      {"capsules crossing", Shape::Capsule({-1, 0}, {1, 0}, 0.1f), Shape::Capsule({0, -1}, {0, 1}, 0.1f),
       true, -1.2f},
      {"capsules parallel", Shape::Capsule({0, 0}, {0, 2}, 0.5f), Shape::Capsule({2, 1}, {2, 3}, 0.5f),
       false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::Overlaps(c.a, c.b), c.overlap);
    EXPECT_EQ(engine::Overlaps(c.b, c.a), c.overlap);
    engine::Separation s = engine::Separate(c.a, c.b);
    EXPECT_NEAR(s.distance, c.distance, 1e-4f);
    // Moving b along the normal by the distance's negative brings the surfaces to touch.
    engine::Separation after = engine::Separate(c.a, c.b.Translated(-s.normal * s.distance));
    EXPECT_NEAR(after.distance, 0, 2e-3f);
  }
}

// Unrotated boxes and circles take shortcuts; the general path must agree with them.
TEST(Shapes, ShortcutsForUnrotatedBoxesMatchTheGeneralPath) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> pos(-4, 4), size(0.1f, 3);
  auto general = [](Shape s) {
    if (s.kind == engine::ShapeType::Box) s.axisAligned = false;  // same box, general code
    return s;
  };
  for (int i = 0; i < 2000; ++i) {
    Shape a = Shape::Box({pos(rng), pos(rng)}, {size(rng), size(rng)});
    Shape b = i % 2 ? Shape::Box({pos(rng), pos(rng)}, {size(rng), size(rng)})
                    : Shape::Circle({pos(rng), pos(rng)}, size(rng));
    for (bool swap : {false, true}) {
      const Shape& x = swap ? b : a;
      const Shape& y = swap ? a : b;
      engine::Separation fast = engine::Separate(x, y), slow = engine::Separate(general(x), general(y));
      ASSERT_NEAR(fast.distance, slow.distance, 1e-4f) << i;
      ASSERT_EQ(engine::Overlaps(x, y), engine::Overlaps(general(x), general(y))) << i;
      // The normal must part the shapes: moving y along it by the distance makes them touch.
      engine::Separation after = engine::Separate(x, y.Translated(-fast.normal * fast.distance));
      ASSERT_NEAR(after.distance, 0, 1e-3f) << i;
    }
  }
}

struct RayCase {
  const char* name;
  Shape shape;
  glm::vec2 origin, direction;
  bool hit;
  float distance;
  glm::vec2 normal;
};

TEST(Shapes, RaysReportTheNearestSurfaceAndIgnoreShapesAroundTheOrigin) {
  const RayCase cases[] = {
      {"box from the left", Shape::Box({5, 0}, {1, 1}), {0, 0}, {1, 0}, true, 4, {-1, 0}},
      {"box from above", Shape::Box({0, -5}, {1, 1}), {0.5f, 0}, {0, -1}, true, 4, {0, 1}},
      {"box missed", Shape::Box({5, 3}, {1, 1}), {0, 0}, {1, 0}, false, 0, {}},
      {"box too far", Shape::Box({50, 0}, {1, 1}), {0, 0}, {1, 0}, false, 0, {}},
      {"inside box", Shape::Box({0, 0}, {1, 1}), {0, 0}, {1, 0}, false, 0, {}},
      {"rotated box", Shape::Box({5, 0}, {1, 1}, kPi / 4), {0, 0}, {1, 0}, true,
       5 - 1.4142136f, {-0.7071f, -0.7071f}},
      {"circle", Shape::Circle({0, 6}, 1), {0, 0}, {0, 1}, true, 5, {0, -1}},
      {"capsule side", Shape::Capsule({4, -2}, {4, 2}, 0.5f), {0, 1}, {1, 0}, true, 3.5f, {-1, 0}},
      {"capsule cap", Shape::Capsule({0, 3}, {0, 5}, 0.5f), {0, 0}, {0, 1}, true, 2.5f, {0, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    float d = -1;
    glm::vec2 n{0, 0};
    ASSERT_EQ(engine::Raycast(c.shape, c.origin, c.direction, 20, d, n), c.hit);
    if (!c.hit) continue;
    EXPECT_NEAR(d, c.distance, 1e-4f);
    // A box corner hit may report either face; the rotated case hits the corner exactly.
    if (c.normal.x * c.normal.y == 0) {
      EXPECT_NEAR(n.x, c.normal.x, 1e-4f);
      EXPECT_NEAR(n.y, c.normal.y, 1e-4f);
    }
  }
}

TEST(Shapes, SweepStopsAtFirstContactWithTheGapAndNotWhenLeaving) {
  Shape wall = Shape::Box({10, 0}, {0.1f, 5});
  float t;
  glm::vec2 n;
  // A small circle crossing a thin wall in one long move stops on its near face.
  ASSERT_TRUE(engine::Sweep(Shape::Circle({0, 0}, 0.1f), {20, 0}, wall, 0.05f, t, n));
  EXPECT_NEAR(0 + 20 * t, 10 - 0.1f - 0.1f - 0.05f, 1e-3f);
  EXPECT_NEAR(n.x, -1, 1e-4f);
  // Touching and moving away is no hit; touching and pushing in is a hit at once.
  Shape touching = Shape::Circle({10 - 0.2f, 0}, 0.1f);
  EXPECT_FALSE(engine::Sweep(touching, {-1, 0}, wall, 0, t, n));
  ASSERT_TRUE(engine::Sweep(touching, {1, 0}, wall, 0, t, n));
  EXPECT_NEAR(t, 0, 1e-4f);
  // Sliding along a surface is no hit.
  EXPECT_FALSE(engine::Sweep(Shape::Box({0, 1}, {1, 1}), {5, 0}, Shape::Box({0, -1}, {9, 1}), 0, t, n));
  // A curved approach converges onto the surface.
  ASSERT_TRUE(engine::Sweep(Shape::Circle({-5, 0.9f}, 0.5f), {10, 0}, Shape::Circle({0, 0}, 0.5f), 0, t, n));
  glm::vec2 at = glm::vec2(-5, 0.9f) + glm::vec2(10, 0) * t;
  EXPECT_NEAR(glm::length(at), 1, 1e-3f);
}

// The grid must answer exactly what testing every box would, through inserts, moves across
// cells, boxes spanning many cells, huge boxes and removals.
TEST(BroadPhase, MatchesBruteForceThroughMovesAndRemovals) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-100, 100), size(0.1f, 6);
  engine::BroadPhase grid(4);
  std::vector<Aabb> boxes;
  std::vector<bool> live;
  auto randomBox = [&] {
    glm::vec2 c{pos(rng), pos(rng)}, h{size(rng), size(rng)};
    return Aabb{c - h, c + h};
  };
  for (std::uint32_t id = 0; id < 400; ++id) {
    Aabb b = randomBox();
    if (id % 50 == 0) b = {{-5000, -1}, {5000, 1}};  // spans more cells than the grid keeps
    boxes.push_back(b);
    live.push_back(true);
    grid.Insert(id, b);
  }
  for (int round = 0; round < 6; ++round) {
    for (std::uint32_t id = 0; id < boxes.size(); id += 3) {
      if (!live[id]) continue;
      boxes[id] = randomBox();
      grid.Move(id, boxes[id]);
    }
    for (std::uint32_t id = round; id < boxes.size(); id += 37) {
      live[id] = false;
      grid.Remove(id);
    }
    if (round == 3) grid.SetCellSize(9);
    for (int q = 0; q < 40; ++q) {
      Aabb query = randomBox();
      if (q == 0) query = {{-1e7f, -1e7f}, {1e7f, 1e7f}};
      std::vector<std::uint32_t> got, want;
      grid.Query(query, [&](std::uint32_t id) { got.push_back(id); });
      for (std::uint32_t id = 0; id < boxes.size(); ++id)
        if (live[id] && boxes[id].Overlaps(query)) want.push_back(id);
      std::sort(got.begin(), got.end());
      ASSERT_EQ(got, want) << "round " << round << " query " << q;
    }
  }
}

}  // namespace
