#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

struct Aabb {
  glm::vec2 min{0, 0};
  glm::vec2 max{0, 0};

  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  Aabb Expanded(float margin) const { return {min - margin, max + margin}; }
  // The box covering this one moved anywhere along `delta`.
  Aabb Swept(glm::vec2 delta) const;
};

enum class ShapeType : std::uint8_t { Box, Capsule };

// A collider's shape in world space. A box may be rotated; a capsule is a segment with a radius
// (both ends equal for a circle).
struct Shape {
  ShapeType kind = ShapeType::Box;
  bool axisAligned = true;
  glm::vec2 center{0, 0};
  glm::vec2 axis{1, 0};  // the box's local x axis
  glm::vec2 half{0, 0};  // the box's half extents along its axes
  glm::vec2 a{0, 0}, b{0, 0};
  float radius = 0;

  static Shape Box(glm::vec2 center, glm::vec2 half, float radians = 0);
  static Shape Circle(glm::vec2 center, float radius);
  static Shape Capsule(glm::vec2 a, glm::vec2 b, float radius);

  bool IsCircle() const { return kind == ShapeType::Capsule && a == b; }
  Shape Translated(glm::vec2 delta) const;
  Aabb Bounds() const;
};

// Signed distance between two shapes' surfaces (negative when they overlap, by the depth of the
// overlap), with the unit normal from `a` towards `b` and the nearest points of each.
struct Separation {
  float distance = 0;
  glm::vec2 normal{0, 1};
  glm::vec2 pointA{0, 0};
  glm::vec2 pointB{0, 0};
};

Separation Separate(const Shape& a, const Shape& b);
// True when the shapes overlap or touch.
bool Overlaps(const Shape& a, const Shape& b);
bool ContainsPoint(const Shape& s, glm::vec2 p);

// Ray against the surface; `direction` is a unit vector. Rays that start inside report nothing.
bool Raycast(const Shape& s, glm::vec2 origin, glm::vec2 direction, float maxDistance,
             float& distance, glm::vec2& normal);

// Moves `moving` along `delta` and finds the first fraction t in [0, 1] at which it comes within
// `gap` of `target`, with the normal from the target towards the mover. Touching or overlapping
// at the start counts only while the move heads into the target.
bool Sweep(const Shape& moving, glm::vec2 delta, const Shape& target, float gap, float& t,
           glm::vec2& normal);

}  // namespace engine
