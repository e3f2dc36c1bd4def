#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;

// Bit n selects layer n (0..31).
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
inline constexpr int kLayerCount = 32;
constexpr LayerMask LayerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : LayerMask{0};
}

// Whether a query reports trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

// A contact between two solid colliders, as seen by one of them ("this" side).
struct Collision {
  Collider* collider = nullptr;      // the other collider
  Collider* thisCollider = nullptr;  // the receiver's own collider
  Rigidbody* rigidbody = nullptr;    // the other collider's body, if it has one
  // From the other collider towards this one.
  glm::vec3 normal{0, 1, 0};
  glm::vec3 point{0, 0, 0};
  // The other side's velocity minus this side's.
  glm::vec3 relativeVelocity{0, 0, 0};
};

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0, 0, 0};
  glm::vec3 normal{0, 0, 0};
  float distance = 0;
};

// Sides a character controller touched during its last Move (bit flags).
enum CollisionFlags : std::uint8_t {
  CollisionNone = 0,
  CollisionSides = 1,
  CollisionAbove = 2,
  CollisionBelow = 4,
};

enum class ForceMode {
  Force,          // mass-scaled, applied over the next step
  Acceleration,   // applied over the next step, ignoring mass
  Impulse,        // mass-scaled, at once
  VelocityChange  // at once, ignoring mass
};

enum RigidbodyConstraints : std::uint8_t {
  FreezeNone = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezeRotation = 4,
  FreezePosition = FreezePositionX | FreezePositionY,
  FreezeAll = FreezePosition | FreezeRotation,
};

}  // namespace engine
