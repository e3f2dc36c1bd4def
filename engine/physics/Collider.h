#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Shapes.h"

namespace engine {

class Physics;
class Transform;

// What a collider looks like in its object's local space; the physics system turns it into a
// world shape whenever it or the transform changes.
struct LocalShape {
  enum class Kind : std::uint8_t { Box, Circle, Capsule };
  Kind kind = Kind::Box;
  glm::vec2 offset{0, 0};
  glm::vec2 size{1, 1};
  float radius = 0.5f;
  float height = 2;
  bool vertical = true;
  friend bool operator==(const LocalShape&, const LocalShape&) = default;
};

Shape WorldShapeOf(const LocalShape& local, const Transform& transform);

// A shape that takes part in physics while active and enabled. Its layer is its object's layer.
// Solid colliders block bodies and character controllers; triggers only report contacts. A
// collider moves with the nearest Rigidbody or CharacterController on its object or above it;
// one without either is static scenery.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;
  // A jump-through platform: blocks only what comes down onto it along its transform's up.
  bool oneWay = false;
  glm::vec2 offset{0, 0};

  int layer() const;
  // The body this collider moves with, as of the last physics sync.
  Rigidbody* attachedRigidbody() const;
  // World bounds and shape as of the last physics sync.
  Aabb bounds() const;
  Shape worldShape() const;

  virtual LocalShape Local() const = 0;

 protected:
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  friend class Physics;
  static constexpr std::uint32_t kNoProxy = 0xffffffffu;
  Physics* physics_ = nullptr;
  std::uint32_t proxy_ = kNoProxy;
};

class BoxCollider : public Collider {
 public:
  glm::vec2 size{1, 1};
  LocalShape Local() const override;
};

class CircleCollider : public Collider {
 public:
  float radius = 0.5f;
  LocalShape Local() const override;
};

// Our spheres are circles in the play plane.
using SphereCollider = CircleCollider;

// `height` is the full length, caps included; shorter than two radii it is a circle.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  bool vertical = true;
  LocalShape Local() const override;
};

// What the physics system keeps per body (a Rigidbody or a CharacterController): its colliders
// and how far physics moved it since the last contact pass, so fast movers are swept.
struct BodyLink {
  std::vector<std::uint32_t> proxies;
  glm::vec2 motion{0, 0};
  glm::vec2 velocity{0, 0};
};

}  // namespace engine
