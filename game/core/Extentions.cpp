/*
 * A set of static helpers for delayed callbacks, floating text, random indices and the formatting
 * of numbers, keys and times. The delay helpers start a routine on the given behaviour, which
 * waits and then runs the callback. Helpers that need the World look up the current one and return
 * null or the origin when there is none.
 */
#include "game/core/Extentions.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/core/SpawnService.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/core/Yielder.h"

namespace Tessary::Utilities {

// With a null or inactive owner the handle is empty and the callback never runs.
engine::RoutineHandle Extentions::StartDelayAction(engine::Behaviour* mono, float time, Action callback) {
  if (!mono || !mono->gameObject().activeInHierarchy()) return {};
  return mono->StartRoutine(Delay(std::move(callback), time));
}

engine::RoutineHandle Extentions::StartDelayActionUnscaleTime(engine::Behaviour* mono, float time,
                                                              Action callback) {
  if (!mono || !mono->gameObject().activeInHierarchy()) return {};
  return mono->StartRoutine(DelayUnscaleTime(std::move(callback), time));
}

engine::RoutineHandle Extentions::StartActionEndOfFrame(engine::Behaviour* mono, Action callback) {
  // No activity test here: the routine start itself refuses (with a warning) on inactive objects.
  if (!mono) return {};
  return mono->StartRoutine(DelayEndOfFrame(std::move(callback)));
}

// The callback is taken by value so that the coroutine frame owns it; a reference could dangle
// once the caller has returned.
engine::Routine Extentions::Delay(Action callback, float time) {
  co_await Yielder::Get(time);
  if (callback) callback();
}

engine::Routine Extentions::DelayUnscaleTime(Action callback, float time) {
  co_await Yielder::GetRealTime(time);
  if (callback) callback();
}

engine::Routine Extentions::DelayEndOfFrame(Action callback) {
  co_await engine::EndOfFrame{};
  if (callback) callback();
}

// Shifts the text by up to 4 units sideways and 1 to 3 units up, so texts spawned at one point
// spread out and appear above it.
glm::vec3 Extentions::SpawnTextPosition(glm::vec3 position, engine::Random& random) {
  float x = random.Range(-4.0f, 4.0f);
  float y = random.Range(1.0f, 3.0f);
  return {position.x + x, position.y + y, position.z};
}

engine::GameObject* Extentions::SpawnText(glm::vec3 position, std::string_view textTemplate) {
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  glm::vec3 at = SpawnTextPosition(position, world->random());
  return world->Get<engine::SpawnService>().Spawn(kSpawnPool, textTemplate, at, 0);
}

// Uniform index in 0..n-1 for n from 1 to 4294967295. A plain remainder would favour low indices,
// so draws past the last whole multiple of n are rejected.
size_t Extentions::CryptoIndexBelow(size_t n) {
  if (n <= 255) {
    // One byte per draw; bytes at or above the last whole multiple of n are redrawn.
    const unsigned limit = static_cast<unsigned>(n * (255 / n));
    std::uint8_t b = 0;
    do engine::CryptoRandomBytes({&b, 1});
    while (b >= limit);
    return b % n;
  }
  // Longer lists would never draw a usable byte; use four bytes with the same rule.
  const std::uint64_t range = std::numeric_limits<std::uint32_t>::max();
  const std::uint64_t limit = n * (range / n);
  std::uint32_t v = 0;
  do engine::CryptoRandomBytes({reinterpret_cast<std::uint8_t*>(&v), sizeof v});
  while (v >= limit);
  return v % n;
}

glm::vec3 Extentions::GetLookHorizontalPosition(const engine::Transform& tf, const engine::Transform& target) {
  return GetLookHorizontalPosition(tf, target.Position());
}

// Keeps the height of `tf`, so that turning towards the result does not tilt it up or down.
glm::vec3 Extentions::GetLookHorizontalPosition(const engine::Transform& tf, glm::vec3 target) {
  return {target.x, tf.Position().y, target.z};
}

glm::vec3 Extentions::GetWorldPosition(const engine::Transform& rect) {
  return rect.TransformPoint(rect.LocalPosition());
}

float Extentions::WrapAngle(float angle) {
  angle = std::fmod(angle, 360.0f);
  // Only remainders above 180 are folded: 270 becomes -90, while 540 leaves exactly 180 and stays.
  if (angle > 180.0f) angle -= 360.0f;
  return angle;
}

std::string Extentions::ToDictKey(int value) { return std::string(STR_KEY) + std::to_string(value); }

// Skips the first character whatever it is and requires the rest to be one whole int: "k-5" gives
// -5, while "k", "k5x" and a number too large for int throw.
int Extentions::DictKeyToInt(std::string_view key) {
  int value = 0;
  if (!key.empty()) {
    std::string_view digits = key.substr(1);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc() && end == digits.data() + digits.size() && !digits.empty()) return value;
  }
  throw std::invalid_argument(fmt::format("'{}' is not a dictionary key (a letter followed by an integer)", key));
}

namespace {
std::string WithThousands(std::int64_t number) {
  // Negating in unsigned arithmetic also works for the lowest int64 value, whose positive
  // counterpart does not fit in int64.
  std::uint64_t magnitude = number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
  std::string digits = std::to_string(magnitude);
  std::string out = number < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits left are a multiple of three: 1234567 gets one with 6
    // left and one with 3 left, giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}
}  // namespace

std::string Extentions::ToShortString(std::int64_t number) {
  // Negative numbers of any size also end here and are written out in full.
  if (number < 1'000'000) return WithThousands(number);
  if (number > 999'999'999) return fmt::format("{:.2f}B", static_cast<double>(number) / 1e9);
  // Less than 10,000 above a whole million drops the decimals: 1,005,000 gives "1M", but 1,010,000
  // gives "1.01M".
  if (number % 1'000'000 <= 9'999) return fmt::format("{}M", number / 1'000'000);
  return fmt::format("{:.2f}M", static_cast<double>(number) / 1e6);
}

std::string Extentions::ToShortString(float number) {
  if (std::isnan(number)) return ToShortString(std::int64_t{0});
  // Out-of-range floats would make the conversion undefined; pin them to the ends of the range.
  constexpr float kLimit = 9223372036854775808.0f;  // 2^63
  // The test is >= because the int64 maximum is not representable as a float and 2^63 itself no
  // longer fits. In-range values are cut towards zero, so 999.9 gives "999".
  if (number >= kLimit) return ToShortString(std::numeric_limits<std::int64_t>::max());
  if (number <= -kLimit) return ToShortString(std::numeric_limits<std::int64_t>::min());
  return ToShortString(static_cast<std::int64_t>(number));
}

std::string Extentions::GetFormattedTimerShort(std::chrono::duration<double> span) {
  double seconds = span.count();
  if (!std::isfinite(seconds)) return "--:--:--";
  const char* sign = seconds < 0 ? "-" : "";
  auto total = static_cast<std::int64_t>(std::fabs(seconds));
  // Hours are not wrapped into days and fractions are cut off: 90061.7 s gives "25:01:01", and -75
  // s gives "-00:01:15".
  return fmt::format("{}{:02}:{:02}:{:02}", sign, total / 3600, total / 60 % 60, total % 60);
}

glm::vec3 Extentions::GetScreenCenter() {
  engine::World* world = engine::World::Current();
  if (!world) return {0, 0, 0};
  engine::Camera* camera = world->Get<engine::Renderer>().MainCamera();
  if (!camera) {
    world->log().Warning("GetScreenCenter: no main camera");
    return {0, 0, 0};
  }
  // Viewport coordinates run from 0 to 1, so 0.5 on both axes is the middle of the view at any
  // resolution.
  glm::vec2 center = camera->ViewportToWorld({0.5f, 0.5f});
  return {center.x, center.y, 0};
}

}  // namespace Tessary::Utilities
