/*
 * Checks small building blocks of the engine: delegates, input latching, seeded random numbers,
 * log capture and services. The tests share no state apart from the instance counter in Counted,
 * which has to be back at zero once its world is gone.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Delegate.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

using engine::World;

namespace {

class Listener : public engine::Behaviour {
 public:
  void OnPing(int v) { total += v; }
  // Subtracts where OnPing adds, so the total would reveal a call to the wrong method.
  void OnPong(int v) { total -= v; }
  int total = 0;
};

TEST(Delegate, EqualWhenBoundToSameObjectAndMethod) {
  World world;
  auto* a = world.CreateObject("a")->AddComponent<Listener>();
  auto* b = world.CreateObject("b")->AddComponent<Listener>();
  using D = engine::Delegate<void(int)>;
  EXPECT_EQ(D::Bind(a, &Listener::OnPing), D::Bind(a, &Listener::OnPing));
  EXPECT_FALSE(D::Bind(a, &Listener::OnPing) == D::Bind(a, &Listener::OnPong));
  EXPECT_FALSE(D::Bind(a, &Listener::OnPing) == D::Bind(b, &Listener::OnPing));
  auto lambda = D::From([](int) {});
  auto copy = lambda;
  // A copy keeps the identity its source got from From; a separate From call gives a different
  // one.
  EXPECT_EQ(lambda, copy);
  EXPECT_FALSE(lambda == D::From([](int) {}));
  D bound = D::Bind(a, &Listener::OnPing);
  bound(5);
  EXPECT_EQ(a->total, 5);
  // The listener is freed here, so a must not be used below; the delegate can still be asked about
  // its target.
  world.DestroyImmediate(&a->gameObject());
  EXPECT_FALSE(bound.TargetAlive());
  EXPECT_TRUE(lambda.TargetAlive());
}

TEST(Input, PressesAreSeenForOneFrameEvenWhenShorterThanAFrame) {
  World world;
  auto& input = world.Get<engine::Input>();
  input.SetButton("jump", true);
  // Both edges arrive before any tick. The press is shown for one frame and the release is held
  // back to the next, so a quick tap is not lost.
  input.SetButton("jump", false);
  world.Tick();
  EXPECT_TRUE(input.GetButtonDown("jump"));
  EXPECT_TRUE(input.GetButton("jump"));
  world.Tick();
  EXPECT_FALSE(input.GetButton("jump"));
  EXPECT_TRUE(input.GetButtonUp("jump"));
  input.SetButton("fire", true);
  world.Tick();
  world.Tick();
  EXPECT_TRUE(input.GetButton("fire"));
  EXPECT_FALSE(input.GetButtonDown("fire"));
  input.SetAxis("Horizontal", 3);
  EXPECT_EQ(input.GetAxis("Horizontal"), 0) << "axes latch at the input phase";
  world.Tick();
  // The raw value 3 is clamped to 1 when it is latched.
  EXPECT_EQ(input.GetAxis("Horizontal"), 1);
}

TEST(Random, SeededRangesAreRepeatableAndInBounds) {
  engine::Random a(7), b(7);
  std::set<int> seen;
  for (int i = 0; i < 500; ++i) {
    int x = a.Range(0, 4);
    EXPECT_EQ(x, b.Range(0, 4));
    seen.insert(x);
    float f = a.Range(-4.0f, 4.0f);
    // The result is dropped, but the draw keeps b in step with a for the next comparison.
    b.Range(-4.0f, 4.0f);
    EXPECT_GE(f, -4.0f);
    EXPECT_LE(f, 4.0f);
    glm::vec2 p = a.InsideUnitCircle();
    b.InsideUnitCircle();
    EXPECT_LE(p.x * p.x + p.y * p.y, 1.0001f);
  }
  // The upper bound of the integer range is excluded, so 4 must not turn up.
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(a.Range(5, 5), 5);
  std::array<std::uint8_t, 32> bytes{};
  engine::CryptoRandomBytes(bytes);
  // 32 zero bytes would mean the buffer was not filled; by chance that is a 1 in 2^256 event.
  EXPECT_NE(std::count(bytes.begin(), bytes.end(), 0), 32);
}

TEST(Log, LevelsOffSwitchAndCapture) {
  World world;
  world.log().SetConsoleOutput(false);
  engine::LogCapture capture(world.log());
  world.log().Debug("hidden {}", 1);
  world.log().Info("GameState {}", "win");
  world.log().enabled = false;
  // The switch overrides the level, so even an error is dropped.
  world.log().Error("also hidden");
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].text, "GameState win");
}

struct Counted : engine::Service {
  explicit Counted(World&) { ++alive; }
  ~Counted() override { --alive; }
  static inline int alive = 0;
};

TEST(World, ServicesLiveAndDieWithTheirWorld) {
  {
    World world;
    EXPECT_EQ(World::Current(), &world);
    world.Get<Counted>();
    // The second Get must return the existing instance; creating another would raise the count to
    // 2.
    world.Get<Counted>();
    EXPECT_EQ(Counted::alive, 1);
  }
  EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
