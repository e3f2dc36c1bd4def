/*
 * Shared base for the physics tests: a world stepped at a fixed rate, short helpers that build
 * objects with colliders, and a recorder for contact hooks. A test creates its objects through the
 * fixture, attaches a ContactLog with Log, runs frames, then asks the log how often a hook fired.
 * All logs of one test write to the fixture's single journal, so it holds the order of calls
 * across objects, and each line starts with the receiving object's name to tell them apart.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

// Writes every contact hook it receives as "Kind:otherName" into a shared journal, and can run
// an action from a hook.
class ContactLog : public engine::Behaviour {
 public:
  // Keeps a reference, so the journal must outlive the component.
  explicit ContactLog(std::vector<std::string>& journal) : journal_(journal) {}
  std::function<void(const std::string& kind, engine::Collider& other)> onContact;
  std::vector<engine::Collision> collisions;

  void OnTriggerEnter(engine::Collider& o) override { Note("TriggerEnter", o); }
  void OnTriggerStay(engine::Collider& o) override { Note("TriggerStay", o); }
  void OnTriggerExit(engine::Collider& o) override { Note("TriggerExit", o); }
  void OnCollisionEnter(const engine::Collision& c) override { NoteCollision("CollisionEnter", c); }
  void OnCollisionStay(const engine::Collision& c) override { NoteCollision("CollisionStay", c); }
  void OnCollisionExit(const engine::Collision& c) override { NoteCollision("CollisionExit", c); }

  // Counts only lines of this log's own object: on "zone", the entry "TriggerEnter:ball" matches
  // "zone.TriggerEnter:ball". Objects with the same name share their counts.
  int Count(const std::string& entry) const {
    int n = 0;
    for (const auto& e : journal_)
      if (e == gameObject().name + "." + entry) ++n;
    return n;
  }

 private:
  // The line is written before onContact runs, because the action may destroy the other object and
  // its name with it.
  void Note(const char* kind, engine::Collider& other) {
    journal_.push_back(gameObject().name + "." + kind + ":" + other.gameObject().name);
    if (onContact) onContact(kind, other);
  }
  // Stores enter, stay and exit alike, so front() is the first contact reported and back() the
  // latest.
  void NoteCollision(const char* kind, const engine::Collision& c) {
    collisions.push_back(c);
    Note(kind, *c.collider);
  }
  std::vector<std::string>& journal_;
};

// A headless World whose every frame is exactly one 0.02 s physics step.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    world.time().deterministic = true;
    // With frame time equal to the step, RunFrames(n) means n physics steps, and 50 frames make
    // one second.
    world.time().deterministicFrameTime = world.time().fixedDeltaTime;
    world.log().SetConsoleOutput(false);
  }

  engine::Physics& physics() { return world.Get<engine::Physics>(); }

  // The layer is set before a caller adds a collider, so the collider starts out on it.
  engine::GameObject* Object(const std::string& name, glm::vec2 position, int layer = 0) {
    engine::GameObject* go = world.CreateObject(name);
    go->layer = layer;
    go->transform().SetPosition({position, 0});
    return go;
  }
  // Adds no Rigidbody, so the box is static scenery until a test gives it one.
  engine::BoxCollider* Box(const std::string& name, glm::vec2 center, glm::vec2 size,
                           bool trigger = false, int layer = 0) {
    auto* box = Object(name, center, layer)->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
  }
  engine::CircleCollider* Circle(const std::string& name, glm::vec2 center, float radius,
                                 bool trigger = false, int layer = 0) {
    auto* c = Object(name, center, layer)->AddComponent<engine::CircleCollider>();
    c->radius = radius;
    c->isTrigger = trigger;
    return c;
  }
  // A falling-capable ball: circle collider plus dynamic body.
  engine::Rigidbody* Ball(const std::string& name, glm::vec2 center, float radius) {
    auto* c = Circle(name, center, radius);
    return c->gameObject().AddComponent<engine::Rigidbody>();
  }
  // The position is the capsule's middle: with the default height of 2 the feet are 1 below it.
  engine::CharacterController* Controller(const std::string& name, glm::vec2 center,
                                          float radius = 0.5f, float height = 2) {
    auto* cc = Object(name, center)->AddComponent<engine::CharacterController>();
    cc->radius = radius;
    cc->height = height;
    return cc;
  }
  // Each call adds another log; two on one object would write every hook twice.
  ContactLog* Log(engine::Component* on) {
    return on->gameObject().AddComponent<ContactLog>(journal);
  }
  static glm::vec2 Pos(engine::Component* c) {
    glm::vec3 p = c->transform().Position();
    return {p.x, p.y};
  }

  // Must stay declared before world, since members are destroyed in reverse order.
  std::vector<std::string> journal;  // outlives the world, whose teardown may still report
  engine::World world;
};

}  // namespace physics_test
