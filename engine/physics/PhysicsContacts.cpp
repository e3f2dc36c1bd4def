// The contact half of Physics: finding touching pairs each step and calling the hooks.
#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Same key whichever collider is seen first: (7, 3) and (3, 7) both give 3 in the high half and 7
// in the low. The lower id is therefore side a throughout, which fixes the direction of the
// normal.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  return a < b ? (std::uint64_t(a) << 32) | b : (std::uint64_t(b) << 32) | a;
}

// Appends without clearing, so one list can take the collider's own behaviours and then its
// body's.
void CollectReceivers(GameObject& object, std::vector<Ref<Behaviour>>& out) {
  for (auto& c : object.Components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.emplace_back(b);
}

}  // namespace

// Both proxy slots must still hold the contact's colliders here. Refs and velocities are captured
// now because hooks run later and may destroy or change either side.
Physics::Event Physics::MakeEvent(EventType type, const Contact& c, glm::vec2 normal,
                                  glm::vec2 point) {
  const Proxy& A = proxies_[c.a];
  const Proxy& B = proxies_[c.b];
  Event e;
  e.type = type;
  e.trigger = c.trigger;
  e.key = c.key;
  e.ida = c.a;
  e.idb = c.b;
  e.a = A.collider;
  e.b = B.collider;
  e.bodyA = A.body;
  e.bodyB = B.body;
  e.normal = normal;
  e.point = point;
  e.velocityA = A.link ? A.link->velocity : glm::vec2(0);
  e.velocityB = B.link ? B.link->velocity : glm::vec2(0);
  return e;
}

// Writes normal and point only for a solid pair that touches; trigger pairs leave the caller's
// values alone.
bool Physics::Touching(const Proxy& A, const Proxy& B, bool trigger, glm::vec2& normal,
                       glm::vec2& point) const {
  if (trigger) {
    if (Overlaps(A.shape, B.shape)) return true;
    // A fast mover counts as having touched anything it passed through during the step.
    glm::vec2 motionA = A.link ? A.link->motion : glm::vec2(0);
    glm::vec2 motionB = B.link ? B.link->motion : glm::vec2(0);
    glm::vec2 relative = motionA - motionB;
    if (glm::dot(relative, relative) <= 1e-12f) return false;
    float t;
    glm::vec2 n;
    // Shapes are already at their end positions, so A is put back by the relative motion and swept
    // forward again. If A moved 3 right and B moved 1, A starts 2 to the left and sweeps 2 against
    // B's final place.
    return Sweep(A.shape.Translated(-relative), relative, B.shape, 0, t, n);
  }
  Separation s = Separate(A.shape, B.shape);
  // Controllers stop skinWidth short of a surface, so the skin must widen the margin or a standing
  // controller would not touch its floor. An offset of 0.02 with a skin of 0.08 accepts gaps up to
  // 0.1.
  float margin = contactOffset + (A.controller ? A.controller->skinWidth : 0) +
                 (B.controller ? B.controller->skinWidth : 0);
  if (s.distance > margin) return false;
  if (A.collider->oneWay || B.collider->oneWay) {
    // A jump-through platform touches only what rests on its top.
    const Proxy& platform = A.collider->oneWay ? A : B;
    glm::vec3 up3 = platform.collider->transform().Up();
    glm::vec2 up = glm::length(glm::vec2(up3)) > 0 ? glm::normalize(glm::vec2(up3)) : glm::vec2(0, 1);
    // s.normal runs from A to B; this turns it to run from the platform to the other collider, to
    // compare with up.
    glm::vec2 fromPlatform = &platform == &A ? s.normal : -s.normal;
    if (glm::dot(fromPlatform, up) < 0.5f || s.distance < -margin) return false;
  }
  normal = s.normal;
  point = (s.pointA + s.pointB) * 0.5f;
  return true;
}

void Physics::FindContacts() {
  candidates_.clear();
  for (std::uint32_t id : mobile_) {
    const Proxy& p = proxies_[id];
    glm::vec2 motion = p.link ? p.link->motion : glm::vec2(0);
    float margin = contactOffset + (p.controller ? p.controller->skinWidth : 0);
    // Swept backwards over the step's motion, so things already passed through still become
    // candidates.
    Aabb reach = p.aabb.Swept(-motion).Expanded(margin);
    int layer = p.collider->gameObject().layer;
    LayerMask touches = TouchesOf(p);
    if (touches == 0) continue;
    grid_.Query(reach, touches, [&](std::uint32_t other) {
      if (other == id) return;
      const Proxy& o = proxies_[other];
      // Colliders of one body never pair up. Layers are checked again because the grid keeps every
      // layer bit for static scenery.
      if (o.body == p.body || !LayersCollide(layer, o.collider->gameObject().layer)) return;
      candidates_.push_back(PairKey(id, other));
    });
  }
  // Two mobile colliders find each other, giving the same key twice. The sorted order is also what
  // the merge below and the binary search in Deliver rely on.
  std::sort(candidates_.begin(), candidates_.end());
  candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());

  found_.clear();
  foundNormals_.clear();
  foundPoints_.clear();
  for (std::uint64_t key : candidates_) {
    std::uint32_t a = std::uint32_t(key >> 32), b = std::uint32_t(key);
    const Proxy& A = proxies_[a];
    const Proxy& B = proxies_[b];
    bool trigger = A.collider->isTrigger || B.collider->isTrigger;
    if (!trigger) {
      // Solid contacts report only where something is pushed: a dynamic body or a controller.
      bool dynamicA = (A.rigidbody && !A.rigidbody->isKinematic) || A.controller;
      bool dynamicB = (B.rigidbody && !B.rigidbody->isKinematic) || B.controller;
      if (!dynamicA && !dynamicB) continue;
    }
    glm::vec2 normal{0, 1}, point = (A.shape.center + B.shape.center) * 0.5f;
    if (!Touching(A, B, trigger, normal, point)) continue;
    found_.push_back({key, a, b, trigger, false});
    foundNormals_.push_back(normal);
    foundPoints_.push_back(point);
  }

  // Both lists are sorted by key: walk them together.
  std::vector<Event> events;
  std::vector<Contact> next;
  next.reserve(found_.size());
  size_t i = 0, j = 0;
  while (i < contacts_.size() || j < found_.size()) {
    // A key only in the old list has ended. With old keys 5, 9 and found keys 9, 12, 5 exits, 9
    // stays and 12 enters.
    if (j == found_.size() || (i < contacts_.size() && contacts_[i].key < found_[j].key)) {
      if (contacts_[i].entered) events.push_back(MakeEvent(EventType::Exit, contacts_[i], {}, {}));
      ++i;
      continue;
    }
    const Contact& now = found_[j];
    if (i < contacts_.size() && contacts_[i].key == now.key) {
      const Contact& before = contacts_[i];
      if (before.trigger == now.trigger) {
        // Keeping the old record preserves its entered flag; if Enter was never delivered, it is
        // sent again in place of Stay.
        next.push_back(before);
        if (before.entered)
          events.push_back(MakeEvent(EventType::Stay, before, foundNormals_[j], foundPoints_[j]));
        else
          events.push_back(MakeEvent(EventType::Enter, before, foundNormals_[j], foundPoints_[j]));
      } else {
        // A collider switched between trigger and solid: the old kind of contact ends.
        if (before.entered) events.push_back(MakeEvent(EventType::Exit, before, {}, {}));
        next.push_back(now);
        events.push_back(MakeEvent(EventType::Enter, now, foundNormals_[j], foundPoints_[j]));
      }
      ++i;
    } else {
      next.push_back(now);
      events.push_back(MakeEvent(EventType::Enter, now, foundNormals_[j], foundPoints_[j]));
    }
    ++j;
  }
  // Must come before Dispatch, since Deliver looks contacts up here and marks them entered.
  contacts_ = std::move(next);
  // Motion is cleared after the touch tests have used it but before hooks run, so a controller
  // moved from a hook counts towards the next step.
  for (Rigidbody* rb : bodies_) rb->link_.motion = {0, 0};
  for (CharacterController* cc : controllers_) cc->link_.motion = {0, 0};
  Dispatch(events);
}

void Physics::Dispatch(std::vector<Event>& events) {
  for (const Event& e : events) Deliver(e);
}

// Exit skips the lookup, because the ended contact has already left the list.
void Physics::Deliver(const Event& e) {
  Collider* a = e.a.Get();
  Collider* b = e.b.Get();
  if (!a || !b) return;
  if (e.type != EventType::Exit) {
    // Earlier hooks may have ended this contact (a collider disabled or destroyed).
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), e.key,
                               [](const Contact& c, std::uint64_t key) { return c.key < key; });
    if (it == contacts_.end() || it->key != e.key || it->trigger != e.trigger) return;
    if (a->proxy_ != e.ida || b->proxy_ != e.idb) return;
    if (e.type == EventType::Enter) {
      if (it->entered) return;
      // Set before any hook runs, so a contact dropped after its Enter hooks still gets an Exit.
      // The iterator is not used beyond this block, as hooks may change the list.
      it->entered = true;
    } else if (!it->entered) {
      return;
    }
  }

  // Receivers are gathered before the first call, so hooks can add or remove components without
  // disturbing the loops.
  std::vector<Ref<Behaviour>> sideA, sideB;
  CollectReceivers(a->gameObject(), sideA);
  if (Component* body = e.bodyA.Get(); body && &body->gameObject() != &a->gameObject())
    CollectReceivers(body->gameObject(), sideA);
  CollectReceivers(b->gameObject(), sideB);
  if (Component* body = e.bodyB.Get(); body && &body->gameObject() != &b->gameObject())
    CollectReceivers(body->gameObject(), sideB);
  if (sideA.empty() && sideB.empty()) return;

  auto call = [&](std::vector<Ref<Behaviour>>& receivers, const Ref<Collider>& selfRef,
                  const Ref<Collider>& otherRef, bool isA) {
    for (Ref<Behaviour>& ref : receivers) {
      Behaviour* h = ref.Get();
      Collider* self = selfRef.Get();
      Collider* other = otherRef.Get();
      // Hooks may destroy either collider or the receiver: look again before every call.
      if (!other || !self) return;
      // A lost collider ends the calls for the whole side, while a missing or inactive receiver is
      // merely skipped.
      if (!h || !h->isActiveAndEnabled()) continue;
      if (e.trigger) {
        switch (e.type) {
          case EventType::Enter: h->OnTriggerEnter(*other); break;
          case EventType::Stay: h->OnTriggerStay(*other); break;
          case EventType::Exit: h->OnTriggerExit(*other); break;
        }
        continue;
      }
      Collision c;
      c.collider = other;
      c.thisCollider = self;
      c.rigidbody = other->attachedRigidbody();
      // Each side gets the normal pointing from the other collider towards itself: if a rests on
      // b, a receives (0, 1) and b receives (0, -1). On Exit both normal and point are zero.
      c.normal = glm::vec3(isA ? -e.normal : e.normal, 0);
      c.point = glm::vec3(e.point, 0);
      // Other's velocity minus own: with a at (3, 0) and b at (1, 0), a receives (-2, 0) and b
      // receives (2, 0).
      c.relativeVelocity = glm::vec3(isA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB, 0);
      switch (e.type) {
        case EventType::Enter: h->OnCollisionEnter(c); break;
        case EventType::Stay: h->OnCollisionStay(c); break;
        case EventType::Exit: h->OnCollisionExit(c); break;
      }
    }
  };
  call(sideA, e.a, e.b, true);
  call(sideB, e.b, e.a, false);
}

}  // namespace engine
