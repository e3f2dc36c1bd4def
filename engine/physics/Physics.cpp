/*
 * Keeps a proxy for each registered collider, with its cached world shape, its body and its place
 * in the grid, and answers overlap and ray queries from them. Register and Unregister hand out and
 * take back proxy slots, and Attach and SetBody bind a proxy to the body that carries it. The
 * caches follow the scene through transform stamps: SyncTransforms goes over every collider, while
 * queries call SyncIfMoved, which looks only for what has moved or is new. Proxy ids double as
 * grid ids, so a slot's grid entry must go before the slot is reused.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {
// Layers outside the range count as 0, so they can index layerMasks_ and be shifted into a bit.
int ValidLayer(int layer) { return layer >= 0 && layer < kLayerCount ? layer : 0; }
}  // namespace

// At the start every layer collides with every other and with itself.
Physics::Physics(World& world) : world_(world) { layerMasks_.fill(kAllLayers); }

Physics::~Physics() {
  // Scene objects go before services, so only components that outlive their World remain here.
  for (Proxy& p : proxies_)
    if (p.collider) {
      // Components that live on test these pointers in their destructors; cleared, they keep them
      // from calling a Physics that is gone.
      p.collider->physics_ = nullptr;
      p.collider->proxy_ = Collider::kNoProxy;
    }
  for (Rigidbody* rb : bodies_) rb->physics_ = nullptr;
  for (CharacterController* cc : controllers_) cc->controllerPhysics_ = nullptr;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    world_.log().Error("IgnoreLayerCollision: layers must be 0..31, got {} and {}", a, b);
    return;
  }
  if (ignore) {
    // Both rows change together, so LayersCollide gives the same answer whichever layer comes
    // first.
    layerMasks_[a] &= ~LayerBit(b);
    layerMasks_[b] &= ~LayerBit(a);
  } else {
    layerMasks_[a] |= LayerBit(b);
    layerMasks_[b] |= LayerBit(a);
  }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) const { return !LayersCollide(a, b); }

bool Physics::LayersCollide(int a, int b) const {
  return (layerMasks_[ValidLayer(a)] & LayerBit(ValidLayer(b))) != 0;
}

// ---- registry

void Physics::Register(Collider& c) {
  // A second registration would give the collider two proxies.
  if (c.physics_ == this && c.proxy_ != Collider::kNoProxy) return;
  int layer = c.gameObject().layer;
  if (layer < 0 || layer >= kLayerCount)
    world_.log().Warning("Collider on '{}' has layer {} outside 0..31; it acts as layer 0",
                         c.gameObject().name, layer);
  std::uint32_t id;
  if (!freeProxies_.empty()) {
    id = freeProxies_.back();
    freeProxies_.pop_back();
  } else {
    id = static_cast<std::uint32_t>(proxies_.size());
    proxies_.emplace_back();
  }
  // A reused slot still holds its last owner's stamps and shape; the reset keeps them from passing
  // for current.
  proxies_[id] = Proxy{};
  proxies_[id].collider = &c;
  proxies_[id].transform = &c.transform();
  c.physics_ = this;
  c.proxy_ = id;
  ++liveProxies_;
  // Size or offset may be set after the collider is enabled, which changes no transform stamp.
  // Until the next SyncTransforms the colliders listed here are therefore looked at again before
  // each query.
  recent_.emplace_back(&c);
  SyncProxy(id);
}

void Physics::Unregister(Collider& c) {
  if (c.physics_ != this || c.proxy_ == Collider::kNoProxy) return;
  std::uint32_t id = c.proxy_;
  // Take the contacts off first and free the slot, then tell the other sides: their hooks may
  // enable this collider again or destroy things.
  std::vector<Event> exits;
  // Only contacts that were reported as entered get an exit.
  for (const Contact& k : contacts_)
    if ((k.a == id || k.b == id) && k.entered) exits.push_back(MakeEvent(EventType::Exit, k, {}, {}));
  std::erase_if(contacts_, [id](const Contact& k) { return k.a == id || k.b == id; });
  // Takes the id off its body's list and off mobile_, so neither names a freed slot.
  SetBody(id, nullptr, nullptr, nullptr);
  grid_.Remove(id);
  proxies_[id].collider = nullptr;
  freeProxies_.push_back(id);
  c.proxy_ = Collider::kNoProxy;
  --liveProxies_;
  Dispatch(exits);
}

void Physics::RegisterBody(Rigidbody& rb) {
  if (rb.physics_ == this) return;
  // Set before the loop, because Attach passes over bodies that are not registered here. Colliders
  // below may have been registered earlier as static or under a body higher up, and now find this
  // one first.
  rb.physics_ = this;
  bodies_.push_back(&rb);
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true))
    if (c->physics_ == this && c->proxy_ != Collider::kNoProxy) Attach(c->proxy_);
}

void Physics::UnregisterBody(Rigidbody& rb) {
  if (rb.physics_ != this) return;
  // Cleared before DetachBody, so that the search there skips this body and finds the next one
  // above, or none.
  rb.physics_ = nullptr;
  std::erase(bodies_, &rb);
  DetachBody(&rb);
}

void Physics::RegisterController(CharacterController& cc) {
  if (cc.controllerPhysics_ == this) return;
  cc.controllerPhysics_ = this;
  controllers_.push_back(&cc);
  for (Collider* c : cc.gameObject().GetComponentsInChildren<Collider>(true))
    if (c->physics_ == this && c->proxy_ != Collider::kNoProxy) Attach(c->proxy_);
}

void Physics::UnregisterController(CharacterController& cc) {
  if (cc.controllerPhysics_ != this) return;
  cc.controllerPhysics_ = nullptr;
  std::erase(controllers_, &cc);
  DetachBody(&cc);
}

void Physics::DetachBody(Component* body) {
  // SetBody reorders mobile_, so the ids are collected before it is called.
  std::vector<std::uint32_t> ids;
  for (std::uint32_t id : mobile_)
    if (proxies_[id].body == body) ids.push_back(id);
  for (std::uint32_t id : ids) {
    SetBody(id, nullptr, nullptr, nullptr);
    Attach(id);
  }
}

void Physics::Attach(std::uint32_t id) {
  Proxy& p = proxies_[id];
  Collider* c = p.collider;
  p.needsAttach = false;
  // SyncProxy compares this stamp to notice a new parent and attach again.
  p.hierarchyStamp = c->transform().HierarchyStamp();
  // The nearest body on this object or above it carries the collider; a controller always
  // carries itself.
  if (auto* self = dynamic_cast<CharacterController*>(c); self && self->controllerPhysics_ == this) {
    SetBody(id, self, nullptr, self);
    return;
  }
  // Walks from the collider's own object to the root and stops at the first registered body. If
  // one object holds two, the earlier component wins.
  for (Transform* t = &c->transform(); t; t = t->Parent()) {
    for (auto& component : t->gameObject().Components()) {
      if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->physics_ == this) {
        SetBody(id, rb, rb, nullptr);
        return;
      }
      if (auto* cc = dynamic_cast<CharacterController*>(component.get());
          cc && cc->controllerPhysics_ == this) {
        SetBody(id, cc, nullptr, cc);
        return;
      }
    }
  }
  SetBody(id, nullptr, nullptr, nullptr);
}

void Physics::SetBody(std::uint32_t id, Component* body, Rigidbody* rb, CharacterController* cc) {
  Proxy& p = proxies_[id];
  // Compares only the body, so attaching to the same one again leaves the lists as they are.
  if (p.body == body) return;
  if (p.link) std::erase(p.link->proxies, id);
  // Removes by moving the last id into the gap: with {4, 7, 9}, taking out 4 leaves {9, 7} and
  // gives 9 slot 0. The proxy's own slot is cleared last, which also covers the case where it is
  // the last id itself.
  if (p.mobileSlot != kNone && !body) {
    std::uint32_t last = mobile_.back();
    mobile_[p.mobileSlot] = last;
    proxies_[last].mobileSlot = p.mobileSlot;
    mobile_.pop_back();
    p.mobileSlot = kNone;
  }
  p.body = body;
  p.rigidbody = rb;
  p.controller = cc;
  p.link = rb ? &rb->link_ : cc ? &cc->link_ : nullptr;
  if (p.link) p.link->proxies.push_back(id);
  if (body && p.mobileSlot == kNone) {
    p.mobileSlot = static_cast<std::uint32_t>(mobile_.size());
    mobile_.push_back(id);
  }
  // Gaining or losing a body switches the grid mask between one layer bit and all bits.
  grid_.SetMask(id, GridMaskOf(p));
}

void Physics::SyncProxy(std::uint32_t id) {
  Proxy& p = proxies_[id];
  const Transform& t = *p.transform;
  // Must come before the mask is worked out below, since that depends on the body.
  if (p.needsAttach || t.HierarchyStamp() != p.hierarchyStamp) Attach(id);
  LocalShape local = p.collider->Local();
  // The local shape is compared by value, as colliders' fields are public and leave no stamp. The
  // grid test lets a newly registered id in even if its stamps happen to match.
  if (t.PoseStamp() != p.poseStamp || !(local == p.local) || !grid_.Contains(id)) {
    p.local = local;
    p.poseStamp = t.PoseStamp();
    p.shape = WorldShapeOf(local, t);
    p.aabb = p.shape.Bounds();
    grid_.Move(id, p.aabb);
    // Move inserts a new id with all bits set, and a SetMask made by Attach before that had no
    // effect, so the mask is set here.
    grid_.SetMask(id, GridMaskOf(p));
  }
}

void Physics::SyncTransforms() {
  // All colliders are checked below, so none needs a second look.
  recent_.clear();
  for (std::uint32_t id = 0; id < proxies_.size(); ++id)
    if (proxies_[id].collider) SyncProxy(id);
  // Marks the scene as seen up to this stamp; SyncIfMoved has nothing to do until a later one
  // appears or a collider is registered.
  syncedStamp_ = Transform::LatestStamp();
}

void Physics::SyncPoses() {
  // These are synced whatever their stamps say. Older colliders are synced here only when a stamp
  // has changed or they wait to be attached, so a new size alone shows after the next
  // SyncTransforms.
  for (const Ref<Collider>& ref : recent_)
    if (Collider* c = ref.Get(); c && c->physics_ == this && c->proxy_ != Collider::kNoProxy)
      SyncProxy(c->proxy_);
  for (std::uint32_t id = 0; id < proxies_.size(); ++id) {
    const Proxy& p = proxies_[id];
    if (p.collider && (p.transform->PoseStamp() != p.poseStamp ||
                       p.transform->HierarchyStamp() != p.hierarchyStamp || p.needsAttach))
      SyncProxy(id);
  }
  syncedStamp_ = Transform::LatestStamp();
}

void Physics::SyncIfMoved() {
  if (Transform::LatestStamp() != syncedStamp_ || !recent_.empty()) SyncPoses();
}

void Physics::SetCellSize(float cellSize) {
  // The grid drops a bad size without a word, so it is tested here as well to log it.
  if (!(cellSize > 0) || !std::isfinite(cellSize)) {
    world_.log().Error("Physics cell size must be a positive number, got {}", cellSize);
    return;
  }
  grid_.SetCellSize(cellSize);
}

bool Physics::Accepts(const Proxy& p, LayerMask mask, QueryTriggers triggers) const {
  if ((mask & LayerBit(ValidLayer(p.collider->gameObject().layer))) == 0) return false;
  if (!p.collider->isTrigger) return true;
  // An explicit choice by the caller wins; only UseGlobal looks at queriesHitTriggers.
  return triggers == QueryTriggers::Collide ||
         (triggers == QueryTriggers::UseGlobal && queriesHitTriggers);
}

void Physics::RefreshLayerBits() {
  // The moving colliders' layers are read once per step into the grid, so a crowd of them on
  // layers that ignore each other (enemies and their sensors) is dropped by one bit test each.
  // Static scenery keeps every bit and is tested on its live layer as before.
  for (std::uint32_t id : mobile_) grid_.SetMask(id, GridMaskOf(proxies_[id]));
}

LayerMask Physics::GridMaskOf(const Proxy& p) const {
  // Static scenery keeps all bits, so a masked grid query never drops it by layer and its live
  // layer has to be tested afterwards.
  return p.body ? LayerBit(ValidLayer(p.collider->gameObject().layer)) : kAllLayers;
}

LayerMask Physics::TouchesOf(const Proxy& p) const { return layerMasks_[ValidLayer(p.collider->gameObject().layer)]; }

bool Physics::Blocks(const Proxy& mover, const Proxy& other) const {
  if (other.collider->isTrigger || mover.collider->isTrigger) return false;
  // Colliders of one body do not block each other. The null test matters: two static colliders
  // both have no body, which does not make them parts of one.
  if (other.body && other.body == mover.body) return false;
  return LayersCollide(mover.collider->gameObject().layer, other.collider->gameObject().layer);
}

// ---- queries

size_t Physics::OverlapShape(const Shape& shape, LayerMask layerMask, QueryTriggers triggers,
                             std::vector<Collider*>& results) {
  results.clear();
  SyncIfMoved();
  // Queries the grid without a mask, because its layer bits may be older than the objects' layers;
  // Accepts reads the live layer. Boxes overlapping is not enough, so the shapes are tested too.
  grid_.Query(shape.Bounds(), [&](std::uint32_t id) {
    const Proxy& p = proxies_[id];
    if (Accepts(p, layerMask, triggers) && Overlaps(p.shape, shape)) results.push_back(p.collider);
  });
  return results.size();
}

size_t Physics::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, float angleDegrees,
                           LayerMask layerMask, QueryTriggers triggers,
                           std::vector<Collider*>& results) {
  Shape box = Shape::Box({center.x, center.y}, {halfExtents.x, halfExtents.y},
                         glm::radians(angleDegrees));
  return OverlapShape(box, layerMask, triggers, results);
}

size_t Physics::OverlapCircle(glm::vec3 center, float radius, LayerMask layerMask,
                              QueryTriggers triggers, std::vector<Collider*>& results) {
  return OverlapShape(Shape::Circle({center.x, center.y}, radius), layerMask, triggers, results);
}

std::vector<Collider*> Physics::OverlapBox(glm::vec3 center, glm::vec3 halfExtents,
                                           float angleDegrees, LayerMask layerMask,
                                           QueryTriggers triggers) {
  std::vector<Collider*> results;
  OverlapBox(center, halfExtents, angleDegrees, layerMask, triggers, results);
  return results;
}

std::vector<Collider*> Physics::OverlapCircle(glm::vec3 center, float radius, LayerMask layerMask,
                                              QueryTriggers triggers) {
  std::vector<Collider*> results;
  OverlapCircle(center, radius, layerMask, triggers, results);
  return results;
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                            float maxDistance, LayerMask layerMask,
                                            QueryTriggers triggers) {
  std::vector<RaycastHit> hits;
  glm::vec2 d{direction.x, direction.y};
  float length = glm::length(d);
  // A direction along z alone has no length in the plane and hits nothing. The negated tests turn
  // away NaN as well.
  if (!(length > 0) || !(maxDistance >= 0)) return hits;
  d /= length;
  // Keeps an infinite distance out of the box below, where multiplying it by a direction part of 0
  // would give NaN.
  maxDistance = std::min(maxDistance, 1e6f);
  glm::vec2 o{origin.x, origin.y};
  SyncIfMoved();
  // min and max order the corners for rays that run left or down: from (2, 0) to the left over 5,
  // the box goes from x -3 to 2.
  Aabb box{glm::min(o, o + d * maxDistance), glm::max(o, o + d * maxDistance)};
  grid_.Query(box, [&](std::uint32_t id) {
    const Proxy& p = proxies_[id];
    if (!Accepts(p, layerMask, triggers)) return;
    float t;
    glm::vec2 n;
    if (!engine::Raycast(p.shape, o, d, maxDistance, t, n)) return;
    RaycastHit hit;
    hit.collider = p.collider;
    hit.distance = t;
    hit.point = {o + d * t, 0};
    hit.normal = {n, 0};
    hits.push_back(hit);
  });
  // The grid visits ids in no order of distance. Hits at equal distance keep the order they were
  // found in.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggers triggers) {
  // Collects and sorts all hits to take the nearest; on a miss the caller's hit is left untouched.
  std::vector<RaycastHit> hits = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

// ---- debug draw

void Physics::BuildDrawList(DrawList& list) {
  if (!debugDraw) return;
  SyncIfMoved();
  constexpr int kArcPoints = 10;
  for (const Proxy& p : proxies_) {
    if (!p.collider) continue;
    LineDraw line;
    line.loop = true;
    line.width = 0.05f;
    // The first match decides: a trigger shows as one even if it is also one-way or has a body,
    // and the last colour is left for static solids.
    line.color = p.collider->isTrigger ? Color::Rgb(0xF2C14E)
                 : p.collider->oneWay  ? Color::Rgb(0x4ED8F2)
                 : p.body              ? Color::Rgb(0x6BE36B)
                                       : Color::Rgb(0x4E7BF2);
    const Shape& s = p.shape;
    if (s.kind == ShapeType::Box) {
      // Half edges along the box's turned axes; adding and subtracting them gives the corners in
      // order round the box.
      glm::vec2 ax = s.axis * s.half.x, ay = glm::vec2(-s.axis.y, s.axis.x) * s.half.y;
      line.points = {s.center - ax - ay, s.center + ax - ay, s.center + ax + ay, s.center - ax + ay};
    } else {
      // With both ends in one place there is no direction to normalize, so up stands in for it.
      glm::vec2 along = s.a == s.b ? glm::vec2(0, 1) : glm::normalize(s.b - s.a);
      // Starts a quarter turn before the axis. For an upright capsule the base is 0: the first arc
      // runs from 0 to 180 degrees round the top end, the second from 180 to 360 round the bottom
      // one, and the loop closes the sides.
      float base = std::atan2(along.y, along.x) - 1.5707963f;
      // Half a circle round each end (a full circle when both ends coincide).
      for (int end = 0; end < 2; ++end) {
        glm::vec2 c = end == 0 ? s.b : s.a;
        for (int i = 0; i <= kArcPoints; ++i) {
          float angle = base + 3.14159265f * (end + float(i) / kArcPoints);
          line.points.push_back(c + s.radius * glm::vec2(std::cos(angle), std::sin(angle)));
        }
      }
    }
    list.AddWorld(std::move(line), debugSortingLayer, 0);
  }
}

}  // namespace engine
