/*
 * Checks static helpers, mostly by tables of inputs and expected results: number and time
 * formatting, angle wrapping, and parsing of keys and enum names. Shuffling and random text
 * positions are sampled many times, since a single draw proves little. The last two tests build a
 * world, because spawning text and finding the screen centre depend on its templates and camera.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <numeric>
#include <set>
#include <stdexcept>

#include "engine/core/SpawnService.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/config/GameFlowEnums.h"
#include "game/core/Extentions.h"

using Tessary::Utilities::Extentions;

namespace {

TEST(Extentions, ToShortString) {
  struct Case {
    std::int64_t number;
    const char* text;
  };
  // Numbers below a million are grouped with commas, and so is the negative one of more than a
  // million. Millions lose their decimals when less than 0.01M is left over, so 2,009,999 gives
  // "2M" and 2,010,000 gives "2.01M". Billions keep two decimals even when whole, and round:
  // 123.4568 becomes 123.46.
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {1'000, "1,000"},
      {999'999, "999,999"},
      {-1'234'567, "-1,234,567"},
      {1'000'000, "1M"},
      {2'000'500, "2M"},
      {2'009'999, "2M"},
      {2'010'000, "2.01M"},
      {2'500'000, "2.50M"},
      {999'000'000, "999M"},
      {1'000'000'000, "1.00B"},
      {1'500'000'000, "1.50B"},
      {123'456'789'012, "123.46B"},
  };
  for (const Case& c : cases) EXPECT_EQ(Extentions::ToShortString(c.number), c.text) << c.number;
  EXPECT_EQ(Extentions::ToShortString(2'500'000), "2.50M") << "the 32-bit version";
  EXPECT_EQ(Extentions::ToShortString(999'999.5f), "999,999") << "floats are truncated, not rounded";
  // Truncation towards zero also loses the sign, so no "-0" appears.
  EXPECT_EQ(Extentions::ToShortString(-0.9f), "0");
  EXPECT_EQ(Extentions::ToShortString(std::nanf("")), "0");
  // Infinity is held at the largest 64-bit integer, 9,223,372,036,854,775,807, which then formats
  // as billions.
  EXPECT_EQ(Extentions::ToShortString(std::numeric_limits<float>::infinity()), "9223372036.85B");
}

// Full turns are removed and a result above 180 is brought below zero: 270 becomes 270 - 360 =
// -90. Negative angles are not raised, so -270 stays and the result is not always within -180 to
// 180.
TEST(Extentions, WrapAngle) {
  const std::pair<float, float> cases[] = {{270, -90}, {-270, -270}, {180, 180},  {181, -179},
                                           {540, 180}, {720, 0},     {450, 90},   {-90, -90}};
  for (auto [angle, wrapped] : cases) EXPECT_FLOAT_EQ(Extentions::WrapAngle(angle), wrapped) << angle;
}

// Days are folded into the hours, so 24 + 2 gives 26, and the hours may grow to three digits.
// Fractions of a second are cut off, and a negative span gets a single leading minus.
TEST(Extentions, GetFormattedTimerShort) {
  using namespace std::chrono;
  EXPECT_EQ(Extentions::GetFormattedTimerShort(days(1) + hours(2) + minutes(3) + seconds(4)), "26:03:04");
  EXPECT_EQ(Extentions::GetFormattedTimerShort(seconds(0)), "00:00:00");
  EXPECT_EQ(Extentions::GetFormattedTimerShort(milliseconds(59'900)), "00:00:59");
  EXPECT_EQ(Extentions::GetFormattedTimerShort(hours(100)), "100:00:00");
  EXPECT_EQ(Extentions::GetFormattedTimerShort(-seconds(65)), "-00:01:05");
}

TEST(Extentions, DictKeysAndEnums) {
  EXPECT_EQ(Extentions::ToDictKey(12), "k12");
  EXPECT_EQ(Extentions::DictKeyToInt("k12"), 12);
  EXPECT_EQ(Extentions::DictKeyToInt(Extentions::ToDictKey(-3)), -3);
  // The bad keys lack the prefix or the digits, have stray characters around the number, or exceed
  // the int range. All of them report the same exception type, overflow included.
  for (const char* bad : {"", "k", "kx1", "k12x", "k99999999999"})
    EXPECT_THROW(Extentions::DictKeyToInt(bad), std::invalid_argument) << bad;
  EXPECT_TRUE(Extentions::NotEquals("a", "b"));
  EXPECT_FALSE(Extentions::NotEquals("a", "a"));
  // Case is ignored here without asking for it.
  EXPECT_EQ(Extentions::ToEnum<EventID>("CROSSGATE"), EventID::crossGate);
  EXPECT_EQ(Extentions::ToEnum<GameState>("gamePlay"), GameState::gamePlay);
  EXPECT_EQ(Extentions::ToEnum<GameState>("gameplays"), std::nullopt);
}

TEST(Extentions, ShuffleKeepsTheElementsAndReachesEveryOrder) {
  for (int size : {0, 1, 2, 10, 255, 256, 1000}) {
    std::vector<int> list(static_cast<size_t>(size));
    std::iota(list.begin(), list.end(), 0);
    std::vector<int> shuffled = list;
    EXPECT_EQ(&Extentions::Shuffle(shuffled), &shuffled);
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    // Sorting back to the original list proves that no element was lost or doubled, also for empty
    // and single-element lists.
    EXPECT_EQ(sorted, list) << size;
  }
  std::set<std::vector<int>> seen;
  // If all six orders are equally likely, the chance of missing a given one in 600 tries is
  // (5/6)^600, which is negligible.
  for (int i = 0; i < 600; ++i) {
    std::vector<int> three{1, 2, 3};
    seen.insert(Extentions::Shuffle(three));
  }
  EXPECT_EQ(seen.size(), 6u);
}

TEST(Extentions, SpawnTextLandsInTheOffsetBox) {
  engine::World world;
  engine::Random& random = world.random();
  glm::vec3 from{10, 20, 5};
  float minX = 99, maxX = -99, minY = 99, maxY = -99;
  for (int i = 0; i < 2000; ++i) {
    glm::vec3 p = Extentions::SpawnTextPosition(from, random);
    EXPECT_EQ(p.z, 5);
    minX = std::min(minX, p.x - from.x);
    maxX = std::max(maxX, p.x - from.x);
    minY = std::min(minY, p.y - from.y);
    maxY = std::max(maxY, p.y - from.y);
  }
  EXPECT_GE(minX, -4);
  EXPECT_LE(maxX, 4);
  EXPECT_GE(minY, 1);
  EXPECT_LE(maxY, 3);
  // The outer limits alone would pass if every point fell in the middle. These show that the box
  // is filled to its edges: a strip 0.1 wide out of 8 should catch about 25 of 2000 even draws.
  EXPECT_LT(minX, -3.9f);
  EXPECT_GT(maxX, 3.9f);
  EXPECT_LT(minY, 1.05f);
  EXPECT_GT(maxY, 2.95f);

  world.log().SetConsoleOutput(false);
  // A missing template gives null and not an exception, so callers have to check the result.
  EXPECT_EQ(Extentions::SpawnText(from), nullptr) << "no DamageText template yet";
  world.Get<engine::Templates>().Register("DamageText", [](engine::GameObject&) {});
  engine::GameObject* text = Extentions::SpawnText(from);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->name, "DamageText");
  EXPECT_TRUE(world.Get<engine::SpawnService>().IsSpawned(text));
  EXPECT_EQ(world.Get<engine::SpawnService>().SpawnedCount("SpawnObj"), 1);
  glm::vec3 at = text->transform().Position();
  // The offset box added to (10, 20): x from 10 - 4 to 10 + 4, y from 20 + 1 to 20 + 3.
  EXPECT_TRUE(at.x >= 6 && at.x <= 14 && at.y >= 21 && at.y <= 23 && at.z == 5);
}

TEST(Extentions, PositionsFromTransformsAndTheCamera) {
  engine::World world;
  world.log().SetConsoleOutput(false);
  engine::LogCapture captured(world.log());
  // Without a camera the result is the origin, and the log says so.
  EXPECT_EQ(Extentions::GetScreenCenter(), glm::vec3(0, 0, 0));
  EXPECT_TRUE(captured.Contains("GetScreenCenter: no main camera"));

  engine::GameObject* cameraObject = world.CreateObject("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform().SetPosition({3, -4, -10});
  cameraObject->AddComponent<engine::Camera>();
  // x and y come from the camera, while z is set to 0 and not to the camera's -10.
  EXPECT_EQ(Extentions::GetScreenCenter(), glm::vec3(3, -4, 0));

  engine::GameObject* hero = world.CreateObject("hero");
  hero->transform().SetPosition({1, 2, 3});
  engine::GameObject* target = world.CreateObject("target");
  target->transform().SetPosition({7, 8, 9});
  // The point takes x and z from the target but keeps the hero's own height of 2, so looking at it
  // involves no tilt.
  EXPECT_EQ(Extentions::GetLookHorizontalPosition(hero->transform(), target->transform()), glm::vec3(7, 2, 9));
  EXPECT_EQ(Extentions::GetLookHorizontalPosition(hero->transform(), glm::vec3(-1, 5, 0)), glm::vec3(-1, 2, 0));
}

}  // namespace
