/*
 * Builds world shapes from a collider's local description and its transform, and ties a collider
 * to Physics while it is enabled. A registered collider answers bounds, shape and body from its
 * proxy, so these are as old as the last sync; an unregistered one works its shape out on the spot
 * and has no body.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

Shape WorldShapeOf(const LocalShape& l, const Transform& t) {
  glm::vec3 c3 = t.TransformPoint({l.offset.x, l.offset.y, 0});
  glm::vec2 c{c3.x, c3.y};
  float radians = glm::radians(t.Rotation());
  glm::vec3 s = glm::abs(t.LossyScale());
  switch (l.kind) {
    case LocalShape::Kind::Box:
      return Shape::Box(c, glm::abs(l.size) * 0.5f * glm::vec2(s.x, s.y), radians);
    case LocalShape::Kind::Circle:
      // A circle cannot be stretched, so the larger of the two scales sets its radius.
      return Shape::Circle(c, std::abs(l.radius) * std::max(s.x, s.y));
    case LocalShape::Kind::Capsule: {
      glm::vec2 right{std::cos(radians), std::sin(radians)};
      glm::vec2 dir = l.vertical ? glm::vec2(-right.y, right.x) : right;
      // The scale along the capsule's axis stretches its length, the other one its radius.
      float along = l.vertical ? s.y : s.x, across = l.vertical ? s.x : s.y;
      float r = std::abs(l.radius) * across;
      // Half the straight part between the cap centres. Height 2 and radius 0.5 at scale 1 give 1
      // - 0.5 = 0.5; a height under two radii gives 0, which makes both ends meet in a circle.
      float halfSegment = std::max(0.0f, std::abs(l.height) * along * 0.5f - r);
      return Shape::Capsule(c - dir * halfSegment, c + dir * halfSegment, r);
    }
  }
  // Reached only by a kind outside the enum, which becomes a point.
  return Shape::Circle(c, 0);
}

Collider::~Collider() {
  // Takes out a collider destroyed while registered, so that no proxy points at it.
  if (physics_ && proxy_ != kNoProxy) physics_->Unregister(*this);
}

int Collider::layer() const { return gameObject().layer; }

Rigidbody* Collider::attachedRigidbody() const {
  return physics_ && proxy_ != kNoProxy ? physics_->proxies_[proxy_].rigidbody : nullptr;
}

Aabb Collider::bounds() const {
  return physics_ && proxy_ != kNoProxy ? physics_->proxies_[proxy_].aabb
                                        : WorldShapeOf(Local(), transform()).Bounds();
}

Shape Collider::worldShape() const {
  return physics_ && proxy_ != kNoProxy ? physics_->proxies_[proxy_].shape
                                        : WorldShapeOf(Local(), transform());
}

void Collider::EngineEnable() { world().Get<Physics>().Register(*this); }

void Collider::EngineDisable() {
  if (physics_) physics_->Unregister(*this);
}

LocalShape BoxCollider::Local() const {
  LocalShape l;
  l.kind = LocalShape::Kind::Box;
  l.offset = offset;
  l.size = size;
  return l;
}

LocalShape CircleCollider::Local() const {
  LocalShape l;
  l.kind = LocalShape::Kind::Circle;
  l.offset = offset;
  l.radius = radius;
  return l;
}

LocalShape CapsuleCollider::Local() const {
  LocalShape l;
  l.kind = LocalShape::Kind::Capsule;
  l.offset = offset;
  l.radius = radius;
  l.height = height;
  l.vertical = vertical;
  return l;
}

}  // namespace engine
