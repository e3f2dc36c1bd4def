#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/System.h"

namespace engine {

class World;

// 64-bit FNV-1a over exact values: floats go in by their bits, so two runs hash alike only when
// they hold the very same numbers.
class Hasher {
 public:
  void Bytes(const void* data, size_t size) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      value_ ^= p[i];
      value_ *= 0x100000001b3ull;
    }
  }
  void U64(std::uint64_t v) { Bytes(&v, sizeof v); }
  void I64(std::int64_t v) { U64(static_cast<std::uint64_t>(v)); }
  void Bool(bool v) { U64(v ? 1 : 0); }
  // The bits of the value (memcpy: the browser build's library has no std::bit_cast).
  void F32(float v) { U64(Bits<std::uint32_t>(v)); }
  void F64(double v) { U64(Bits<std::uint64_t>(v)); }
  void Vec(glm::vec2 v) {
    F32(v.x);
    F32(v.y);
  }
  void Vec(glm::vec3 v) {
    Vec(glm::vec2(v));
    F32(v.z);
  }
  // Length first, so "ab"+"c" and "a"+"bc" differ.
  void Text(std::string_view s) {
    U64(s.size());
    Bytes(s.data(), s.size());
  }
  std::uint64_t Value() const { return value_; }

 private:
  template <typename To, typename From>
  static To Bits(From v) {
    static_assert(sizeof(To) == sizeof(From));
    To out;
    std::memcpy(&out, &v, sizeof out);
    return out;
  }
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

// The hash of a run's state that replays are checked against. Each part of the game adds the
// figures it owns under a name (positions, health, currencies, the state machine); the hash walks
// the parts in the order they were added, each part's name going in before its figures.
class StateHash : public System {
 public:
  using Part = std::function<void(Hasher&)>;
  explicit StateHash(World&) {}

  // A second part of the same name replaces the first.
  void Add(std::string name, Part part);
  std::vector<std::string> PartNames() const;
  std::uint64_t Compute() const;
  // "state-hash " and 16 hex digits.
  std::string Line() const;

 private:
  std::vector<std::pair<std::string, Part>> parts_;
};

}  // namespace engine
