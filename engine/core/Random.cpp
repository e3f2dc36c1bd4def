/*
 * Draws numbers and points from the seeded engine, and separately fills buffers from the operating
 * system, which leaves the seeded sequence untouched.
 */
#include "engine/core/Random.h"

#include <sys/random.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the -1: Range(0, 3) draws 0, 1 or 2.
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(engine_);
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // Map 24 random bits onto the closed interval so both ends can be drawn.
  constexpr std::uint32_t kSteps = (1u << 24) - 1;
  // Keeps the top 24 of 64 bits, which a float holds exactly; the largest value, 16777215, gives t
  // = 1.
  std::uint32_t bits = static_cast<std::uint32_t>(engine_() >> 40);
  float t = static_cast<float>(bits) / static_cast<float>(kSteps);
  return minInclusive + (maxInclusive - minInclusive) * t;
}

glm::vec2 Random::InsideUnitCircle() {
  float angle = Range(0.0f, 2.0f * std::numbers::pi_v<float>);
  // Area grows with the square of the radius. The square root sends a quarter of the draws inside
  // radius 0.5, which holds a quarter of the area; without it points would crowd the centre.
  float radius = std::sqrt(Range(0.0f, 1.0f));
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

void CryptoRandomBytes(std::span<std::uint8_t> out) {
  size_t done = 0;
  while (done < out.size()) {
    // The call may return fewer bytes than asked for, so the loop continues from `done`.
    ssize_t n = getrandom(out.data() + done, out.size() - done, 0);
    if (n < 0) throw std::runtime_error("getrandom failed");
    done += static_cast<size_t>(n);
  }
}

}  // namespace engine
