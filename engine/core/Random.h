#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>

#include <glm/vec2.hpp>

namespace engine {

// The World's seeded generator: the same seed gives the same run.
class Random {
 public:
  static constexpr std::uint64_t kDefaultSeed = 0x5eed;
  explicit Random(std::uint64_t seed = kDefaultSeed) : engine_(seed) {}

  void Seed(std::uint64_t seed) { engine_.seed(seed); }
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }
  // Uniform point inside the unit circle.
  glm::vec2 InsideUnitCircle();

 private:
  std::mt19937_64 engine_;
};

// Fills `out` from the operating system's cryptographic source.
void CryptoRandomBytes(std::span<std::uint8_t> out);

}  // namespace engine
