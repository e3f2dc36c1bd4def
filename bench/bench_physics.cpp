// Physics costs: (1) one fixed step of a busy section (2 000 colliders: 200 moving, 300 triggers)
// against a goal of 0.5 ms; (2) box and circle overlap queries over 5 000 colliders, next to
// Box2D 2.4 answering the same queries on the same shapes. The last line printed is
// "ratio_vs_box2d: X", Box2D's time over ours (above 1 means we are faster).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#ifdef VALDRIN_HAVE_BOX2D
#include <box2d/box2d.h>
#endif

namespace {

// ---- (1) a fixed step of a section

struct Section {
  engine::World world;
  // Plain pointers to components that belong to `world`; nothing in this struct destroys them, so
  // they stay valid as long as it does.
  std::vector<engine::Rigidbody*> bullets;
  std::vector<engine::Rigidbody*> walkers;

  Section() {
    world.time().deterministic = true;
    world.log().SetConsoleOutput(false);
    // The fixed seed repeats the same layout on each run. Tiles, triggers and bullets draw from
    // this one generator in turn, so an extra draw early on moves everything placed after it.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(0, 1);
    auto box = [&](glm::vec2 at, glm::vec2 size, bool trigger) {
      auto* go = world.CreateObject("static");
      go->transform().SetPosition({at, 0});
      auto* c = go->AddComponent<engine::BoxCollider>();
      c->size = size;
      c->isTrigger = trigger;
      return c;
    };
    // 1 500 solid tiles: a floor along 1 000 units and 500 platform tiles above it.
    for (int i = 0; i < 1000; ++i) box({i + 0.5f, -0.5f}, {1, 1}, false);
    // Braces evaluate from left to right, so the first draw is x and the second is y, which falls
    // between 4 and 24.
    for (int i = 0; i < 500; ++i) box({unit(rng) * 1000, 4 + unit(rng) * 20}, {1, 1}, false);
    // 300 trigger areas: pickups, sensors, abysses.
    for (int i = 0; i < 300; ++i) box({unit(rng) * 1000, 1 + unit(rng) * 10}, {2, 2}, true);
    // 100 walkers on the floor and 100 bullets flying at 40 units per second.
    for (int i = 0; i < 100; ++i) {
      auto* go = world.CreateObject("walker");
      // Walkers stand 9.9 apart, from x = 5 to about 985. A box 2 high centred at 1.01 starts 0.01
      // above the floor's top at y = 0, so it does not begin inside the tiles.
      go->transform().SetPosition({5 + i * 9.9f, 1.01f, 0});
      go->AddComponent<engine::BoxCollider>()->size = {1, 2};
      auto* rb = go->AddComponent<engine::Rigidbody>();
      rb->gravityScale = 6.6f;
      rb->velocity = {i % 2 ? 5.0f : -5.0f, 0, 0};
      walkers.push_back(rb);
    }
    for (int i = 0; i < 100; ++i) {
      auto* go = world.CreateObject("bullet");
      go->transform().SetPosition({unit(rng) * 1000, 1 + unit(rng) * 8, 0});
      auto* c = go->AddComponent<engine::CircleCollider>();
      c->radius = 0.1f;
      c->isTrigger = true;
      auto* rb = go->AddComponent<engine::Rigidbody>();
      // Without gravity the bullet keeps its height, so `Recycle` needs to look only at x.
      rb->useGravity = false;
      rb->velocity = {i % 2 ? 40.0f : -40.0f, 0, 0};
      bullets.push_back(rb);
    }
  }

  // Keeps the load steady however long the benchmark runs; without it bullets would leave the
  // section and stopped walkers would stay still.
  void Recycle() {
    for (auto* rb : bullets) {
      glm::vec3 p = rb->transform().Position();
      // A bullet covers 0.8 units in a step of 0.02. One that ends at x = 1000.6 goes on from 1,
      // and one at -0.3 from 999, with height and velocity unchanged.
      if (p.x < 0 || p.x > 1000) rb->transform().SetPosition({p.x < 0 ? 999.0f : 1.0f, p.y, 0});
    }
    // A walker with no horizontal speed left is sent towards the middle: right from x = 200, left
    // from x = 800.
    for (auto* rb : walkers)
      if (rb->velocity.x == 0) rb->velocity.x = rb->transform().Position().x < 500 ? 5.0f : -5.0f;
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Section section;
  auto& physics = section.world.Get<engine::Physics>();
  // Ten untimed steps let first contacts form and the walkers settle before measuring.
  for (int i = 0; i < 10; ++i) physics.FixedStep(0.02f);
  for (auto _ : state) {
    physics.FixedStep(0.02f);
    // Runs inside the timed loop, so a pass over 200 bodies is part of the reported step time.
    section.Recycle();
  }
  // Both counts are a snapshot after the last step, not an average over the run.
  state.counters["colliders"] = double(physics.ColliderCount());
  state.counters["contacts"] = double(physics.ContactCount());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// ---- (2) overlap queries, ours and Box2D's

struct ShapeSpec {
  bool circle;
  glm::vec2 center;
  glm::vec2 half;  // box half extents, or the radius in x
  float angle;     // radians
};

// One entry serves both kinds of query: the box benchmarks read `half`, the circle benchmarks read
// `radius`.
struct QuerySpec {
  glm::vec2 center;
  glm::vec2 half;
  float radius;
};

constexpr int kQueryShapes = 5000;

// Built on the first call and then shared. Both engines fill their scenes from this one list, so
// they hold the same shapes.
const std::vector<ShapeSpec>& Shapes() {
  static const std::vector<ShapeSpec> shapes = [] {
    std::vector<ShapeSpec> out;
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> x(0, 1000), y(0, 120), size(0.2f, 2.5f), unit(0, 1);
    for (int i = 0; i < kQueryShapes; ++i) {
      ShapeSpec s;
      // Every third shape is a circle, which makes 1667 circles and 3333 boxes.
      s.circle = i % 3 == 0;
      s.center = {x(rng), y(rng)};
      s.half = {size(rng), size(rng)};
      // Every seventh shape is turned by up to 3 radians. The others draw no number here, so
      // changing the condition also changes all the shapes that follow.
      s.angle = i % 7 == 0 ? unit(rng) * 3.0f : 0;
      out.push_back(s);
    }
    return out;
  }();
  return shapes;
}

const std::vector<QuerySpec>& Queries() {
  static const std::vector<QuerySpec> queries = [] {
    std::vector<QuerySpec> out;
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> x(0, 1000), y(0, 120), size(2, 10);
    // There are 1024 queries, a power of two, because the loops wrap their index with `& 1023`.
    // Change both together.
    for (int i = 0; i < 1024; ++i) out.push_back({{x(rng), y(rng)}, {size(rng), size(rng)}, size(rng)});
    return out;
  }();
  return queries;
}

struct OurScene {
  engine::World world;
  // A reference into `world`, which must stay declared above it: members are initialised in
  // declaration order.
  engine::Physics& physics;
  std::vector<engine::Collider*> results;
  OurScene() : physics(world.Get<engine::Physics>()) {
    world.log().SetConsoleOutput(false);
    for (const ShapeSpec& s : Shapes()) {
      auto* go = world.CreateObject("shape");
      go->transform().SetPosition({s.center, 0});
      // This engine takes degrees, so the angle is multiplied by 180 / pi: 1.5 radians become
      // about 85.9.
      go->transform().SetLocalRotation(s.angle * 57.29578f);
      if (s.circle) {
        go->AddComponent<engine::CircleCollider>()->radius = s.half.x;
      } else {
        // The collider takes the full size, whereas Box2D's `SetAsBox` takes half extents;
        // doubling here keeps the boxes equal.
        go->AddComponent<engine::BoxCollider>()->size = s.half * 2.0f;
      }
    }
    // This scene never runs a physics step, so the new positions are handed to the physics here,
    // before the first query.
    physics.SyncTransforms();
  }
};

// One scene for both of our query benchmarks. They fetch it before their loops, so building it is
// not timed.
OurScene& Ours() {
  static OurScene scene;
  return scene;
}

void BM_OverlapBox_Ours(benchmark::State& state) {
  OurScene& s = Ours();
  size_t i = 0, found = 0;
  for (auto _ : state) {
    const QuerySpec& q = Queries()[i++ & 1023];
    // All layers and triggers are let in, as the Box2D side filters nothing either. The same
    // result vector is passed each time so that its memory can be reused.
    found += s.physics.OverlapBox({q.center, 0}, {q.half, 1}, 0, engine::kAllLayers,
                                  engine::QueryTriggers::Collide, s.results);
  }
  // Should come out close to the Box2D figure. Small differences are normal, since each benchmark
  // may stop at a different place in the query list.
  state.counters["hits/query"] = double(found) / double(state.iterations());
}

void BM_OverlapCircle_Ours(benchmark::State& state) {
  OurScene& s = Ours();
  size_t i = 0, found = 0;
  for (auto _ : state) {
    const QuerySpec& q = Queries()[i++ & 1023];
    found += s.physics.OverlapCircle({q.center, 0}, q.radius, engine::kAllLayers,
                                     engine::QueryTriggers::Collide, s.results);
  }
  state.counters["hits/query"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_OverlapBox_Ours);
BENCHMARK(BM_OverlapCircle_Ours);

#ifdef VALDRIN_HAVE_BOX2D
struct Box2dScene {
  // The gravity has no effect, because this world is only queried and never stepped.
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<b2Fixture*> results;

  Box2dScene() {
    for (const ShapeSpec& s : Shapes()) {
      // A body definition is static by default, which suits shapes that never move.
      b2BodyDef def;
      def.position.Set(s.center.x, s.center.y);
      def.angle = s.angle;
      b2Body* body = world.CreateBody(&def);
      if (s.circle) {
        b2CircleShape c;
        c.m_radius = s.half.x;
        body->CreateFixture(&c, 0);
      } else {
        b2PolygonShape p;
        p.SetAsBox(s.half.x, s.half.y);
        body->CreateFixture(&p, 0);
      }
    }
  }

  // The broad phase gives candidates by bounds; the exact test keeps the overlapping ones, so
  // both sides answer the same question.
  struct Collect : b2QueryCallback {
    const b2Shape* query = nullptr;
    b2Transform at;
    std::vector<b2Fixture*>* out = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      if (b2TestOverlap(f->GetShape(), 0, query, 0, f->GetBody()->GetTransform(), at))
        out->push_back(f);
      // Returning true asks for the next candidate; false would end the query at the first one.
      return true;
    }
  };

  size_t Query(const b2Shape& shape, glm::vec2 center) {
    // Clearing keeps the capacity, so later queries seldom allocate.
    results.clear();
    Collect collect;
    collect.query = &shape;
    collect.at.Set(b2Vec2(center.x, center.y), 0);
    collect.out = &results;
    b2AABB box;
    // The tree is searched with the bounds of the query shape at its own position, so `at` must be
    // set before this call.
    shape.ComputeAABB(&box, collect.at, 0);
    world.QueryAABB(&collect, box);
    return results.size();
  }
};

Box2dScene& Theirs() {
  static Box2dScene scene;
  return scene;
}

void BM_OverlapBox_Box2D(benchmark::State& state) {
  Box2dScene& s = Theirs();
  size_t i = 0, found = 0;
  for (auto _ : state) {
    const QuerySpec& q = Queries()[i++ & 1023];
    b2PolygonShape box;
    box.SetAsBox(q.half.x, q.half.y);
    // The query shape is made anew inside the loop, so its small cost counts towards Box2D's time.
    found += s.Query(box, q.center);
  }
  state.counters["hits/query"] = double(found) / double(state.iterations());
}

void BM_OverlapCircle_Box2D(benchmark::State& state) {
  Box2dScene& s = Theirs();
  size_t i = 0, found = 0;
  for (auto _ : state) {
    const QuerySpec& q = Queries()[i++ & 1023];
    b2CircleShape circle;
    circle.m_radius = q.radius;
    found += s.Query(circle, q.center);
  }
  state.counters["hits/query"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_OverlapBox_Box2D);
BENCHMARK(BM_OverlapCircle_Box2D);
#endif

// Keeps each benchmark's time per iteration for the closing ratio.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> nanoseconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    // Only plain runs are kept. Aggregates such as a mean are left out, and so is a run with no
    // iterations. If a name is repeated, the last run wins.
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && run.iterations > 0)
        nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime() *
                                            benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                                            benchmark::GetTimeUnitMultiplier(run.time_unit);
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

// Written out in place of `BENCHMARK_MAIN` because the ratio needs the recorded times after all
// benchmarks have run.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  auto& t = reporter.nanoseconds;
  double ours = 0, theirs = 0;
  // A command-line filter may leave out either benchmark; the sum then stays 0 instead of holding
  // half a total. `count` comes first because `[]` would insert a missing name.
  if (t.count("BM_OverlapBox_Ours") && t.count("BM_OverlapCircle_Ours"))
    ours = t["BM_OverlapBox_Ours"] + t["BM_OverlapCircle_Ours"];
  if (t.count("BM_OverlapBox_Box2D") && t.count("BM_OverlapCircle_Box2D"))
    theirs = t["BM_OverlapBox_Box2D"] + t["BM_OverlapCircle_Box2D"];
  // If ours take 200 + 100 ns and Box2D's 250 + 200 ns, this prints 1.50. The test also rules out
  // dividing by zero.
  if (ours > 0 && theirs > 0)
    std::printf("ratio_vs_box2d: %.2f\n", theirs / ours);
  else
    std::printf("ratio_vs_box2d: unavailable (run both query benchmarks with Box2D built in)\n");
  return 0;
}
