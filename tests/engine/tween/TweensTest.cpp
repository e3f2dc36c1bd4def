/*
 * Drives the tween system through a real World, advancing it in fixed frames and reading the
 * animated values back from transforms, UI components and sprites. Tests start tweens from the
 * fixture's Tweens reference, run a known number of frames, then compare values, callback counts
 * and the number of live tweens with what the easing and timing predict. The fixture builds a new
 * World for each test, so no tween carries over between tests. Within a test the tween list is
 * shared, so checks for zero active tweens also cover those started earlier in it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

using engine::Ease;
using engine::LoopType;
using engine::Tween;

namespace {

class TweensTest : public ::testing::Test {
 public:
  // The timing checks below depend on fixed frame lengths. Seconds adds 0.5 before truncating, so
  // a product that lands just under a whole number, such as 5.9999 for 0.1 s, still gives 6
  // frames.
  TweensTest() {
    world.time().deterministic = true;
    world.log().SetConsoleOutput(false);
  }
  // Frames of 1/60 s.
  void Seconds(float s) { world.RunFrames(static_cast<int>(s * 60 + 0.5f)); }
  engine::GameObject* Object(const char* name = "o") { return world.CreateObject(name); }

  engine::World world;
  // Must stay declared after world: members are initialised in declaration order and this one is
  // fetched from world.
  engine::Tweens& tweens = world.Get<engine::Tweens>();
};

// One animated property. The reader that start returns may hold references to the object or its
// components, so it may only be called while that object lives.
struct PropertyCase {
  std::string name;
  // Starts a 1 s linear tween on a fresh object and returns a reader of the animated value.
  std::function<std::function<float()>(TweensTest&, engine::GameObject&)> start;
  // Expected readings at the start and end. Most cases leave the start to the tween, so from must
  // match the state the object is in when the tween begins.
  float from, to;
};

// Linear easing makes the halfway value the plain average, so each case is checked at 0.5 s and
// again at 1 s.
TEST_F(TweensTest, EveryPropertyMovesLinearlyToItsEndValue) {
  const std::vector<PropertyCase> cases = {
      {"world position", [](TweensTest& f, engine::GameObject& o) {
         // The parent's offset tells world from local space: the child starts at world x 100, and
         // writing 110 as a local x would land at world x 210.
         auto* parent = f.world.CreateObject("parent");
         parent->transform().SetLocalPosition({100, 0, 0});
         o.transform().SetParent(&parent->transform(), false);
         f.tweens.Move(o.transform(), {110, 4, 0}, 1).SetEase(Ease::Linear);
         return std::function<float()>([&o] { return o.transform().Position().x; });
       }, 100, 110},
      {"local x only", [](TweensTest& f, engine::GameObject& o) {
         o.transform().SetLocalPosition({0, 7, 0});
         f.tweens.MoveLocalX(o.transform(), 10, 1).SetEase(Ease::Linear);
         // Returns -99 if y was disturbed, which lies outside the accepted range and so fails the
         // check.
         return std::function<float()>([&o] { return o.transform().LocalPosition().y == 7 ? o.transform().LocalPosition().x : -99; });
       }, 0, 10},
      {"anchored position", [](TweensTest& f, engine::GameObject& o) {
         auto* r = o.AddComponent<engine::UiRect>();
         r->anchoredPosition = {0, -1500};
         f.tweens.AnchorPos(*r, {0, 0}, 1).SetEase(Ease::Linear);
         return std::function<float()>([r] { return r->anchoredPosition.y; });
       }, -1500, 0},
      {"scale", [](TweensTest& f, engine::GameObject& o) {
         f.tweens.Scale(o.transform(), 3.0f, 1).SetEase(Ease::Linear);
         // Reads z to show that a single scale number reaches the third axis too.
         return std::function<float()>([&o] { return o.transform().LocalScale().z; });
       }, 1, 3},
      {"image fade keeps rgb", [](TweensTest& f, engine::GameObject& o) {
         auto* i = o.AddComponent<engine::Image>();
         i->color = {0.2f, 0.4f, 0.6f, 1};
         f.tweens.Fade(*i, 0, 1).SetEase(Ease::Linear);
         // Blue must stay bit for bit the same, as a fade may change alpha only; otherwise -99
         // fails the case.
         return std::function<float()>([i] { return i->color.b == 0.6f ? i->color.a : -99; });
       }, 1, 0},
      {"image colour", [](TweensTest& f, engine::GameObject& o) {
         auto* i = o.AddComponent<engine::Image>();
         f.tweens.ColorTo(*i, engine::Color{0, 0, 0, 1}, 1).SetEase(Ease::Linear);
         return std::function<float()>([i] { return i->color.g; });
       }, 1, 0},
      {"sprite fade", [](TweensTest& f, engine::GameObject& o) {
         auto* s = o.AddComponent<engine::SpriteRenderer>();
         f.tweens.Fade(*s, 0.5f, 1).SetEase(Ease::Linear);
         return std::function<float()>([s] { return s->color.a; });
       }, 1, 0.5f},
      {"canvas group alpha", [](TweensTest& f, engine::GameObject& o) {
         auto* g = o.AddComponent<engine::CanvasGroup>();
         g->alpha = 0;
         f.tweens.Fade(*g, 1, 1).SetEase(Ease::Linear);
         return std::function<float()>([g] { return g->alpha; });
       }, 0, 1},
      {"fill amount", [](TweensTest& f, engine::GameObject& o) {
         auto* i = o.AddComponent<engine::Image>();
         f.tweens.Fill(*i, 0.2f, 1).SetEase(Ease::Linear);
         return std::function<float()>([i] { return i->fillAmount; });
       }, 1, 0.2f},
      {"float value", [](TweensTest& f, engine::GameObject& o) {
         // Shared ownership keeps the number alive after start returns, for both the tween's
         // callback and the reader. The initial -1 cannot pass for a tweened value.
         auto value = std::make_shared<float>(-1);
         f.tweens.Value(&o, 5, 15, 1, [value](float v) { *value = v; }).SetEase(Ease::Linear);
         return std::function<float()>([value] { return *value; });
       }, 5, 15},
  };
  for (const PropertyCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* o = Object();
    auto read = c.start(*this, *o);
    Seconds(0.5f);
    // Allows 2% of the travelled range: for -1500 to 0 the reading must be within 30 of -750.
    EXPECT_NEAR(read(), (c.from + c.to) / 2, std::abs(c.to - c.from) * 0.02f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(read(), c.to);
    // Counts the whole system, so this also proves that nothing is left running when the next case
    // begins.
    EXPECT_EQ(tweens.ActiveCount(), 0u);
  }
}

TEST_F(TweensTest, DefaultEaseIsOutQuadAndOutBackOvershootsBeforeLanding) {
  auto* a = Object();
  auto* b = Object();
  // No ease is set here. OutQuad gives 0.75 at half time, hence 75 below, where a linear tween
  // would give 50.
  tweens.MoveLocalX(a->transform(), 100, 1);
  std::vector<float> path;
  // Records every step, because the overshoot lies in the middle of the path and is gone by the
  // end. OutBack at half time is about 1.088, or 108.8 here.
  tweens.MoveLocalX(b->transform(), 100, 1).SetEase(Ease::OutBack).OnUpdate([&] {
    path.push_back(b->transform().LocalPosition().x);
  });
  Seconds(0.5f);
  EXPECT_NEAR(a->transform().LocalPosition().x, 75, 0.5f);
  Seconds(0.5f);
  EXPECT_GT(*std::max_element(path.begin(), path.end()), 100.5f);
  // The last recorded value is the end value, so OnUpdate must also run on the finishing step,
  // after the position is written.
  EXPECT_FLOAT_EQ(path.back(), 100);
}

TEST_F(TweensTest, LoopsRestartYoyoIncrementAndRunForever) {
  struct LoopCase {
    LoopType type;
    int loops;
    // Expected x after 1.5 s and after all loops. Incremental starts its second loop from 10,
    // giving 15 and then 20; Yoyo runs back in its second loop, so it ends at 0 after two loops
    // and at 10 after three.
    float afterOneAndAHalf, atEnd;
  };
  const LoopCase cases[] = {
      {LoopType::Restart, 2, 5, 10},
      {LoopType::Yoyo, 2, 5, 0},
      {LoopType::Yoyo, 3, 5, 10},
      {LoopType::Incremental, 2, 15, 20},
  };
  for (const LoopCase& c : cases) {
    // Packs type and loop count into one number, which keeps the two Yoyo cases apart in failure
    // output.
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
    auto* o = Object();
    int completed = 0;
    tweens.MoveLocalX(o->transform(), 10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
    Seconds(1.5f);
    EXPECT_NEAR(o->transform().LocalPosition().x, c.afterOneAndAHalf, 0.01f);
    // One loop is already over by now, so completion must belong to the whole tween and not to
    // each loop.
    EXPECT_EQ(completed, 0);
    Seconds(static_cast<float>(c.loops) - 1.5f);
    EXPECT_NEAR(o->transform().LocalPosition().x, c.atEnd, 0.01f);
    EXPECT_EQ(completed, 1);
  }
  auto* forever = Object();
  // A loop count of -1 never finishes. Ten seconds cover 40 legs of 0.25 s, and Elapsed must add
  // them all up instead of starting again with each leg.
  Tween t = tweens.Scale(forever->transform(), 2.0f, 0.25f).SetLoops(-1, LoopType::Yoyo);
  Seconds(10);
  EXPECT_TRUE(t.IsActive());
  EXPECT_NEAR(t.Elapsed(), 10, 0.01f);
}

TEST_F(TweensTest, RealTimeTweensRunWhileTheGameIsPaused) {
  auto* scaled = Object("scaled");
  auto* real = Object("real");
  int done = 0;
  int scaledUpdates = 0;
  tweens.MoveLocalY(scaled->transform(), 10, 0.6f).OnUpdate([&] { ++scaledUpdates; });
  tweens.MoveLocalY(real->transform(), 10, 0.6f).SetUnscaled().OnComplete([&] { ++done; });
  // One frame at normal speed gets both tweens going. It takes the scaled one to 1/36 of its
  // duration, where OutQuad gives about 0.55, inside the 0 to 1 range checked below.
  world.Tick();
  world.time().timeScale = 0;
  // Drops the update from the running frame, so that only paused frames are counted.
  scaledUpdates = 0;
  world.RunFrames(35);  // with the frame before: 0.6 s of real time
  EXPECT_GT(scaled->transform().LocalPosition().y, 0);
  EXPECT_LT(scaled->transform().LocalPosition().y, 1);
  EXPECT_EQ(scaledUpdates, 0) << "no updates while it stands still";
  EXPECT_FLOAT_EQ(real->transform().LocalPosition().y, 10);
  EXPECT_EQ(done, 1);
  // At half speed the next 0.6 s add 0.3 s of game time. With the first frame that is about 53% of
  // the duration, which OutQuad turns into roughly 7.8.
  world.time().timeScale = 0.5f;
  Seconds(0.6f);
  EXPECT_GT(scaled->transform().LocalPosition().y, 5);
  EXPECT_LT(scaled->transform().LocalPosition().y, 10);
}

TEST_F(TweensTest, DelayWaitsAndTheStartValueIsTakenWhenTheTweenStarts) {
  auto* o = Object();
  tweens.MoveLocalX(o->transform(), 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Seconds(0.25f);
  o->transform().SetLocalPosition({4, 0, 0});  // moved by something else during the delay
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(o->transform().LocalPosition().x, 4);
  // Halfway from 4 to 10 is 7; a start value captured at creation would give 5 instead.
  Seconds(0.5f);
  EXPECT_NEAR(o->transform().LocalPosition().x, 7, 0.05f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(o->transform().LocalPosition().x, 10);
}

TEST_F(TweensTest, FromSetsTheStartAtOnceAndSnappingRoundsEveryStep) {
  auto* o = Object();
  auto* rect = o->AddComponent<engine::UiRect>();
  rect->anchoredPosition = {50, 9};
  std::vector<float> xs;
  // From must replace the current x of 50 before any frame runs and leave y at 9, which the check
  // right after this confirms.
  tweens.AnchorPosX(*rect, 10, 0.5f).From(0.0f).SetSnapping().OnUpdate([&] { xs.push_back(rect->anchoredPosition.x); });
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, 9));
  Seconds(0.5f);
  ASSERT_FALSE(xs.empty());
  for (float x : xs) EXPECT_EQ(x, std::round(x));
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(10, 9));
  tweens.AnchorPosY(*rect, 0, 0.5f).From(40.0f);
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(10, 40)) << "a y tween takes its start in y";
}

TEST_F(TweensTest, DestroyedTargetEndsItsTweensWithoutCallingBack) {
  auto* o = Object();
  auto* image = o->AddComponent<engine::Image>();
  int calls = 0;
  tweens.Fade(*image, 0, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
  tweens.Scale(o->transform(), 2.0f, 1).OnComplete([&] { ++calls; });
  // The image serves only as the owner here, so destroying its object must end a tween that writes
  // to no component.
  tweens.Value(image, 0, 1, 1, [&](float) { ++calls; });
  // Linked to another object: that object going away ends it too.
  auto* other = Object("other");
  auto* bystander = Object("bystander");
  // The bystander itself survives, so only the link can end this tween.
  tweens.MoveLocalX(bystander->transform(), 5, 1).SetLink(*other).OnComplete([&] { ++calls; });
  Seconds(0.1f);
  // Updates during the first 0.1 s are legitimate; only calls after the destruction count.
  calls = 0;
  world.Destroy(o);
  world.Destroy(other);
  // Longer than each tween's 1 s, so one that survived would have reached its completion callback.
  Seconds(2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweensTest, KillPauseAndPlayEveryTweenOfATarget) {
  auto* o = Object();
  auto* image = o->AddComponent<engine::Image>();
  auto* other = Object("other");
  int completed = 0;
  tweens.MoveLocalX(o->transform(), 10, 1).OnComplete([&] { ++completed; });
  tweens.Fill(*image, 0, 1).OnComplete([&] { ++completed; });
  // A control on another object: it must keep moving while o is paused. Its 1 s runs out during
  // the later waits, so the final active count can reach zero without killing it.
  tweens.MoveLocalX(other->transform(), 10, 1);

  EXPECT_EQ(tweens.CountOf(*image), 1);
  EXPECT_EQ(tweens.CountOf(*o), 2) << "a GameObject covers its components' tweens";
  EXPECT_EQ(tweens.Pause(*o), 2);
  Seconds(0.5f);
  EXPECT_EQ(o->transform().LocalPosition().x, 0);
  EXPECT_EQ(image->fillAmount, 1);
  EXPECT_GT(other->transform().LocalPosition().x, 0);
  tweens.Play(*o);
  Seconds(0.25f);
  EXPECT_GT(o->transform().LocalPosition().x, 0);

  // Matches only the tween on the image, so the move on the same object stays alive for the plain
  // Kill below.
  EXPECT_EQ(tweens.Kill(*image, true), 1);
  EXPECT_EQ(image->fillAmount, 0) << "complete-on-kill jumps to the end";
  EXPECT_EQ(completed, 1);
  float x = o->transform().LocalPosition().x;
  EXPECT_EQ(tweens.Kill(*o), 1);
  Seconds(1);
  EXPECT_EQ(o->transform().LocalPosition().x, x);
  EXPECT_EQ(completed, 1) << "a plain kill runs no completion";
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweensTest, HandlesStaySafeAfterTheirTweenEnds) {
  auto* o = Object();
  Tween first = tweens.MoveLocalX(o->transform(), 10, 0.1f);
  Seconds(0.2f);
  EXPECT_FALSE(first.IsActive());
  // The slot is reused; the old handle must not reach the new tween.
  Tween second = tweens.MoveLocalX(o->transform(), 20, 1);
  first.Kill();
  // Setters on a dead handle must still return something that can be chained. Had either line
  // reached the reused slot, the second tween would be killed or paused and the check below would
  // fail.
  first.SetDelay(5).Pause();
  EXPECT_TRUE(second.IsPlaying());
  Seconds(1);
  EXPECT_FLOAT_EQ(o->transform().LocalPosition().x, 20);
  // A handle that never had a tween must accept the same calls.
  Tween none;
  none.Kill();
  EXPECT_FALSE(none.SetEase(Ease::InQuad).IsActive());
}

TEST_F(TweensTest, CallbacksMayChainKillAndStartTweens) {
  auto* o = Object();
  std::vector<std::string> log;
  // Long enough to be still running when the callback kills it at 0.5 s, which leaves y well short
  // of 50.
  Tween blocker = tweens.MoveLocalY(o->transform(), 50, 5);
  tweens.MoveLocalX(o->transform(), 10, 0.5f).OnComplete([&] {
    log.push_back("first");
    blocker.Kill();
    // Lots of new tweens while the system is iterating its own list.
    for (int i = 0; i < 100; ++i) tweens.Value(o, 0, 1, 0.1f, [](float) {});
    // Starts from inside the completion callback and takes another 0.5 s, so both moves fit in the
    // 1.2 s run, with room for a frame lost at the handover.
    tweens.MoveLocalX(o->transform(), 0, 0.5f).OnComplete([&] { log.push_back("second"); });
  });
  Seconds(1.2f);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(o->transform().LocalPosition().x, 0);
  EXPECT_LT(o->transform().LocalPosition().y, 50);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Both effects end where they began, so the end state alone would not show that they ran; OnUpdate
// tracks the peaks.
TEST_F(TweensTest, PunchAndShakeReturnToTheStartScale) {
  auto* punched = Object("punched");
  auto* shaken = Object("shaken");
  // A start other than 1 shows that the punch is added to the current scale: 2 plus a punch of 0.5
  // may reach 2.5 at most.
  punched->transform().SetLocalScale({2, 2, 1});
  float biggest = 0, widest = 0;
  tweens.PunchScale(punched->transform(), {0.5f, 0.5f, 0}, 0.5f, 6).OnUpdate([&] {
    biggest = std::max(biggest, punched->transform().LocalScale().x);
  });
  tweens.ShakeScale(shaken->transform(), 0.5f, {0.3f, 0.3f, 0}, 20).OnUpdate([&] {
    // Measures the distance from the starting scale of 1, since a shake may go either way.
    widest = std::max(widest, std::abs(shaken->transform().LocalScale().x - 1));
  });
  Seconds(0.5f);
  EXPECT_GT(biggest, 2.2f);
  EXPECT_LE(biggest, 2.5f);
  EXPECT_GT(widest, 0.05f);
  EXPECT_LE(widest, 0.3f + 1e-4f);
  // Compared exactly: the last step must restore the start scale itself, or repeated punches would
  // let the scale drift.
  EXPECT_EQ(punched->transform().LocalScale(), glm::vec3(2, 2, 1));
  EXPECT_EQ(shaken->transform().LocalScale(), glm::vec3(1, 1, 1));
}

}  // namespace
