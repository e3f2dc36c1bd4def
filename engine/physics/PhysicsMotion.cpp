// The moving half of Physics: rigid bodies each step and character controllers on Move.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Bodies stop this far short of what they hit, so resting contacts start each step apart.
constexpr float kBodyGap = 0.001f;
// Overlaps shallower than this are left alone.
constexpr float kSlop = 0.001f;
// A one-way platform holds what arrives within this angle of its up (cos 60 degrees).
constexpr float kOneWayCos = 0.5f;

glm::vec2 Flat(glm::vec3 v) { return {v.x, v.y}; }

glm::vec2 UpOf(const Collider& c) {
  glm::vec3 up = c.transform().Up();
  glm::vec2 u{up.x, up.y};
  float l = glm::length(u);
  return l > 0 ? u / l : glm::vec2(0, 1);
}

// How deep below its surface a one-way platform still catches something: the contact offset
// plus what the platform itself moved along its up this step.
float OneWayTolerance(glm::vec2 up, glm::vec2 platformMotion, float contactOffset) {
  return contactOffset + std::abs(glm::dot(platformMotion, up));
}

// A sweep lands on a jump-through platform only moving down against its up, from outside it
// (keeping `clearance` above its surface, within the tolerance).
bool MayLandOnOneWay(const Shape& mover, glm::vec2 move, const Shape& platform, glm::vec2 up, float tolerance,
                     float clearance) {
  return glm::dot(move, up) < 0 && Separate(mover, platform).distance >= clearance - tolerance;
}

// After sliding along `n`, keep the rest of the move off the previous surface too.
glm::vec2 KeepOffCrease(glm::vec2 remaining, glm::vec2 n, bool hadPrevious, glm::vec2 previous) {
  if (!hadPrevious || glm::dot(remaining, previous) >= 0) return remaining;
  glm::vec2 crease{-n.y, n.x};
  remaining = crease * glm::dot(remaining, crease);
  return glm::dot(remaining, previous) < 0 ? glm::vec2(0) : remaining;
}

// Contact normals off an axis by rounding alone are put back on it, so a body resting on flat
// ground ends each step with a vertical speed of exactly 0.
glm::vec2 SnapToAxis(glm::vec2 n) {
  if (std::abs(n.x) < 1e-4f) return {0, n.y < 0 ? -1.0f : 1.0f};
  if (std::abs(n.y) < 1e-4f) return {n.x < 0 ? -1.0f : 1.0f, 0};
  return n;
}

glm::vec2 ApplyConstraints(glm::vec2 v, std::uint8_t constraints) {
  if (constraints & FreezePositionX) v.x = 0;
  if (constraints & FreezePositionY) v.y = 0;
  return v;
}

}  // namespace

void Physics::FixedStep(float dt) {
  stepDelta_ = dt;
  SyncTransforms();
  RefreshLayerBits();
  // No hooks run while bodies move, so the list cannot change under the loop.
  for (size_t i = 0; i < bodies_.size(); ++i) StepBody(*bodies_[i], dt);
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (!bodies_[i]->isKinematic) Depenetrate(*bodies_[i]);
  // Moving a body also moves whatever hangs below it (a rider parented to a lift).
  SyncIfMoved();
  FindContacts();
}

void Physics::MoveBodyProxies(BodyLink& link) {
  for (std::uint32_t id : link.proxies) SyncProxy(id);
}

void Physics::StepBody(Rigidbody& rb, float dt) {
  Transform& t = rb.transform();
  BodyLink& link = rb.link_;
  bool rotated = false;
  if (rb.rotationTarget_) {
    t.SetRotation(*rb.rotationTarget_);
    rb.rotationTarget_.reset();
    rotated = true;
  } else if (!rb.isKinematic && !(rb.constraints & FreezeRotation) && rb.angularVelocity != 0) {
    t.SetRotation(t.Rotation() + rb.angularVelocity * dt);
    rotated = true;
  }
  if (rotated) MoveBodyProxies(link);

  glm::vec3 position = t.Position();
  if (rb.isKinematic) {
    glm::vec2 delta = rb.moveTarget_ ? *rb.moveTarget_ - Flat(position) : Flat(rb.velocity) * dt;
    rb.moveTarget_.reset();
    link.velocity = dt > 0 ? delta / dt : glm::vec2(0);
    if (delta != glm::vec2(0)) {
      t.SetPosition(position + glm::vec3(delta, 0));
      link.motion += delta;
      MoveBodyProxies(link);
    }
    return;
  }
  if (rb.moveTarget_) {
    position = glm::vec3(*rb.moveTarget_, position.z);
    rb.moveTarget_.reset();
    t.SetPosition(position);
    MoveBodyProxies(link);
  }
  glm::vec2 v = Flat(rb.velocity);
  if (rb.useGravity) v += Flat(gravity) * rb.gravityScale * dt;
  v += rb.pendingForce_ * dt;
  rb.pendingForce_ = {0, 0};
  if (rb.drag > 0) v *= 1.0f / (1.0f + rb.drag * dt);
  v = ApplyConstraints(v, rb.constraints);
  glm::vec2 moved = SweepBody(link, v * dt, &v, rb.bounciness, kBodyGap);
  v = ApplyConstraints(v, rb.constraints);
  rb.velocity = {v, rb.velocity.z};
  link.velocity = v;
  if (moved != glm::vec2(0)) {
    t.SetPosition(position + glm::vec3(moved, 0));
    link.motion += moved;
    MoveBodyProxies(link);
  }
}

glm::vec2 Physics::SweepBody(BodyLink& link, glm::vec2 delta, glm::vec2* velocity,
                             float bounciness, float gap) {
  glm::vec2 moved{0, 0}, remaining = delta, previous{0, 0};
  bool hadHit = false;
  for (int iteration = 0; iteration < 4 && glm::dot(remaining, remaining) > 1e-12f; ++iteration) {
    float bestT = 2;
    glm::vec2 bestNormal{0, 1}, bestVelocity{0, 0};
    for (std::uint32_t id : link.proxies) {
      const Proxy& self = proxies_[id];
      if (self.collider->isTrigger) continue;
      Shape shape = self.shape.Translated(moved);
      Aabb reach = shape.Bounds().Swept(remaining).Expanded(gap + contactOffset);
      grid_.Query(reach, TouchesOf(self), [&](std::uint32_t other) {
        const Proxy& o = proxies_[other];
        if (!Blocks(self, o)) return;
        glm::vec2 up{0, 1};
        if (o.collider->oneWay) {
          // Jump-through: only a downward arrival from outside lands on it.
          up = UpOf(*o.collider);
          float tolerance = OneWayTolerance(up, o.link ? o.link->motion : glm::vec2(0), contactOffset);
          if (!MayLandOnOneWay(shape, remaining, o.shape, up, tolerance, 0)) return;
        }
        float t;
        glm::vec2 n;
        if (!Sweep(shape, remaining, o.shape, gap, t, n) || t >= bestT) return;
        if (o.collider->oneWay && glm::dot(n, up) < kOneWayCos) return;
        bestT = t;
        bestNormal = n;
        bestVelocity = o.link ? o.link->velocity : glm::vec2(0);
      });
    }
    if (bestT > 1) {
      moved += remaining;
      break;
    }
    moved += remaining * bestT;
    remaining *= 1 - bestT;
    glm::vec2 n = SnapToAxis(bestNormal);
    if (velocity) {
      // Only the closing part of the speed goes: a body on a sinking platform keeps up with it.
      float vn = glm::dot(*velocity - bestVelocity, n);
      if (vn < 0) *velocity -= (1 + bounciness) * vn * n;
    }
    float rn = glm::dot(remaining, n);
    if (rn < 0) remaining -= rn * n;
    remaining = KeepOffCrease(remaining, n, hadHit, previous);
    previous = n;
    hadHit = true;
  }
  return moved;
}

void Physics::Depenetrate(Rigidbody& rb) {
  BodyLink& link = rb.link_;
  glm::vec2 push{0, 0};
  glm::vec2 v = Flat(rb.velocity);
  for (std::uint32_t id : link.proxies) {
    const Proxy& self = proxies_[id];
    if (self.collider->isTrigger) continue;
    grid_.Query(self.aabb, TouchesOf(self), [&](std::uint32_t other) {
      const Proxy& o = proxies_[other];
      if (!Blocks(self, o)) return;
      Separation s = Separate(self.shape, o.shape);
      if (s.distance >= -kSlop) return;
      if (o.collider->oneWay) {
        glm::vec2 up = UpOf(*o.collider);
        float tolerance = OneWayTolerance(up, o.link ? o.link->motion : glm::vec2(0), contactOffset);
        if (glm::dot(-s.normal, up) < kOneWayCos || -s.distance > tolerance) return;
      }
      float share = 1;
      if (o.rigidbody && !o.rigidbody->isKinematic) {
        float mine = std::max(rb.mass, 1e-6f), theirs = std::max(o.rigidbody->mass, 1e-6f);
        share = theirs / (mine + theirs);
      }
      // Several overlaps pushing the same way (a row of floor tiles) must not add up.
      glm::vec2 dir = -s.normal;
      float need = -s.distance * share, have = glm::dot(push, dir);
      if (have < need) push += dir * (need - have);
      glm::vec2 theirs = o.link ? o.link->velocity : glm::vec2(0);
      float vn = glm::dot(v - theirs, s.normal);
      if (vn > 0) v -= vn * s.normal;
    });
  }
  push = ApplyConstraints(push, rb.constraints);
  rb.velocity = {ApplyConstraints(v, rb.constraints), rb.velocity.z};
  link.velocity = Flat(rb.velocity);
  if (push == glm::vec2(0)) return;
  Transform& t = rb.transform();
  t.SetPosition(t.Position() + glm::vec3(push, 0));
  MoveBodyProxies(link);
}

std::uint8_t Physics::MoveController(CharacterController& cc, glm::vec2 delta) {
  if (cc.physics_ != this || cc.proxy_ == Collider::kNoProxy) return CollisionNone;
  SyncIfMoved();
  const std::uint32_t selfId = cc.proxy_;
  const float skin = std::max(0.0f, cc.skinWidth);
  const float walkable = std::cos(glm::radians(std::clamp(cc.slopeLimit, 0.0f, 90.0f)));
  Shape shape = proxies_[selfId].shape;
  const glm::vec2 start = shape.center;
  std::uint8_t flags = CollisionNone;
  auto classify = [&](glm::vec2 n) {
    if (n.y >= walkable && n.y > 0)
      flags |= CollisionBelow;
    else if (n.y <= -0.5f)
      flags |= CollisionAbove;
    else
      flags |= CollisionSides;
  };

  // Something moved into us (a platform rising, a wall placed on top): step out first.
  for (int pass = 0; pass < 3; ++pass) {
    float deepest = -1e-4f;
    glm::vec2 out{0, 0};
    const Proxy& self = proxies_[selfId];
    grid_.Query(shape.Bounds(), [&](std::uint32_t other) {
      const Proxy& o = proxies_[other];
      if (!Blocks(self, o) || o.collider->oneWay) return;
      Separation s = Separate(shape, o.shape);
      if (s.distance < deepest) {
        deepest = s.distance;
        out = -s.normal;
      }
    });
    if (deepest >= -1e-4f) break;
    shape = shape.Translated(out * (-deepest + 1e-4f));
    classify(out);
  }

  glm::vec2 remaining = delta, previous{0, 0};
  bool hadHit = false;
  auto firstHit = [&](glm::vec2 move, float& bestT, glm::vec2& bestNormal) {
    bestT = 2;
    const Proxy& self = proxies_[selfId];
    Aabb reach = shape.Bounds().Swept(move).Expanded(skin + contactOffset);
    grid_.Query(reach, [&](std::uint32_t other) {
      const Proxy& o = proxies_[other];
      if (!Blocks(self, o)) return;
      glm::vec2 up{0, 1};
      if (o.collider->oneWay) {
        up = UpOf(*o.collider);
        float tolerance = OneWayTolerance(up, o.link ? o.link->motion : glm::vec2(0), contactOffset);
        if (!MayLandOnOneWay(shape, move, o.shape, up, tolerance, skin)) return;
      }
      float t;
      glm::vec2 n;
      if (!Sweep(shape, move, o.shape, skin, t, n) || t >= bestT) return;
      if (o.collider->oneWay && glm::dot(n, up) < kOneWayCos) return;
      bestT = t;
      bestNormal = n;
    });
    return bestT <= 1;
  };

  if (glm::length(delta) >= cc.minMoveDistance) {
    for (int iteration = 0; iteration < 5 && glm::dot(remaining, remaining) > 1e-12f; ++iteration) {
      float t = 1;
      glm::vec2 n{0, 0};
      if (!firstHit(remaining, t, n)) {
        shape = shape.Translated(remaining);
        break;
      }
      shape = shape.Translated(remaining * t);
      remaining *= 1 - t;
      n = SnapToAxis(n);
      classify(n);
      if (n.y >= walkable && n.y > 0 && remaining.y <= 0) {
        // Walkable ground takes the downward part whole (no sliding down gentle slopes) and
        // the sideways part follows the surface at full horizontal speed.
        glm::vec2 along{n.y, -n.x};
        remaining = std::abs(remaining.x) > 1e-9f ? along * (remaining.x / along.x) : glm::vec2(0);
      } else {
        float rn = glm::dot(remaining, n);
        if (rn < 0) remaining -= rn * n;
      }
      remaining = KeepOffCrease(remaining, n, hadHit, previous);
      previous = n;
      hadHit = true;
    }
  }

  // Standing still on ground still counts as grounded.
  if (!(flags & CollisionBelow) && delta.y <= 0) {
    float t = 1;
    glm::vec2 n{0, 0};
    if (firstHit({0, -2 * contactOffset}, t, n) && n.y >= walkable && n.y > 0) flags |= CollisionBelow;
  }

  glm::vec2 moved = shape.center - start;
  float dt = world_.time().DeltaTime();
  cc.velocity_ = dt > 0 ? glm::vec3(moved / dt, 0) : glm::vec3(0);
  if (moved != glm::vec2(0)) {
    Transform& t = cc.transform();
    t.SetPosition(t.Position() + glm::vec3(moved, 0));
    cc.link_.motion += moved;
    cc.link_.velocity = Flat(cc.velocity_);
    MoveBodyProxies(cc.link_);
  }
  return flags;
}

}  // namespace engine
