#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Behaviour;
class CharacterController;
class Component;
class Rigidbody;
class Transform;
class World;

// The World's 2D physics in the x-y plane (z is ignored): colliders, bodies, character
// controllers, contacts and their callbacks, queries, and the layer collision matrix.
// Each fixed step moves the bodies, then finds contacts and calls the trigger and collision hooks
// of every behaviour on both objects (and on a body's object when the collider sits on a child).
// Enter and exit come once per crossing, stay on every later step in contact; a collider that is
// disabled or destroyed ends its contacts with an exit at once.
// Contacts need a body on at least one side; solid contacts need a dynamic Rigidbody or a
// CharacterController on one side. Static scenery never reports to static scenery.
class Physics : public System {
 public:
  explicit Physics(World& world);
  ~Physics() override;

  // Units per second squared. Unity's earth gravity: the game's tuning (the hero's gravityScale
  // of 20 and jump speed of 80) assumes it.
  glm::vec3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;
  // Solid colliders closer than this count as touching for collision callbacks.
  float contactOffset = 0.02f;
  bool debugDraw = false;
  int debugSortingLayer = 32000;

  // Layers 0..31; pairs of ignoring layers neither block nor report each other.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  bool LayersCollide(int a, int b) const;

  // ---- queries (z of every argument is ignored)
  std::vector<Collider*> OverlapBox(glm::vec3 center, glm::vec3 halfExtents, float angleDegrees = 0,
                                    LayerMask layerMask = kAllLayers,
                                    QueryTriggers triggers = QueryTriggers::UseGlobal);
  std::vector<Collider*> OverlapCircle(glm::vec3 center, float radius,
                                       LayerMask layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);
  std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius,
                                       LayerMask layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::UseGlobal) {
    return OverlapCircle(center, radius, layerMask, triggers);
  }
  // Same, filling `results` (cleared first) to spare the allocation; returns the count.
  size_t OverlapBox(glm::vec3 center, glm::vec3 halfExtents, float angleDegrees,
                    LayerMask layerMask, QueryTriggers triggers, std::vector<Collider*>& results);
  size_t OverlapCircle(glm::vec3 center, float radius, LayerMask layerMask, QueryTriggers triggers,
                       std::vector<Collider*>& results);
  // Colliders whose shape overlaps `shape`, in the grid's order.
  size_t OverlapShape(const Shape& shape, LayerMask layerMask, QueryTriggers triggers,
                      std::vector<Collider*>& results);

  // Nearest hit along the ray; rays starting inside a collider do not report it.
  bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = 1e6f,
               LayerMask layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = 1e6f,
                                     LayerMask layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::UseGlobal);

  // Brings every collider's world shape up to date with its transform and fields. Steps and
  // queries do this themselves; queries skip it when no transform changed.
  void SyncTransforms();
  // The broad phase's cell size in world units (default 8: about a hero's height).
  void SetCellSize(float cellSize);
  size_t ColliderCount() const { return liveProxies_; }
  size_t ContactCount() const { return contacts_.size(); }

  void FixedStep(float dt) override;
  void BuildDrawList(DrawList& list) override;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;

  static constexpr std::uint32_t kNone = 0xffffffffu;

  struct Proxy {
    Aabb aabb;
    Shape shape;
    Collider* collider = nullptr;
    const Transform* transform = nullptr;
    Component* body = nullptr;
    Rigidbody* rigidbody = nullptr;
    CharacterController* controller = nullptr;
    BodyLink* link = nullptr;
    LocalShape local;
    std::uint64_t poseStamp = ~std::uint64_t{0};
    std::uint64_t hierarchyStamp = ~std::uint64_t{0};
    std::uint32_t mobileSlot = kNone;
    bool needsAttach = true;
  };

  struct Contact {
    std::uint64_t key = 0;
    std::uint32_t a = 0, b = 0;
    bool trigger = false;
    bool entered = false;
  };
  enum class EventType : std::uint8_t { Enter, Stay, Exit };
  struct Event {
    EventType type;
    bool trigger;
    std::uint64_t key;
    std::uint32_t ida, idb;
    Ref<Collider> a, b;
    Ref<Component> bodyA, bodyB;
    glm::vec2 normal;  // from a towards b
    glm::vec2 point;
    glm::vec2 velocityA, velocityB;
  };

  // registry (Physics.cpp)
  void Register(Collider& c);
  void Unregister(Collider& c);
  void RegisterBody(Rigidbody& rb);
  void UnregisterBody(Rigidbody& rb);
  void RegisterController(CharacterController& cc);
  void UnregisterController(CharacterController& cc);
  void DetachBody(Component* body);
  void SyncProxy(std::uint32_t id);
  void Attach(std::uint32_t id);
  void SetBody(std::uint32_t id, Component* body, Rigidbody* rb, CharacterController* cc);
  void SyncIfMoved();
  // Re-syncs colliders whose transform changed, and every field of colliders registered since the
  // last step (set up right after AddComponent); other field edits wait for the next step.
  void SyncPoses();
  bool Accepts(const Proxy& p, LayerMask mask, QueryTriggers triggers) const;
  bool Blocks(const Proxy& mover, const Proxy& other) const;
  void RefreshLayerBits();
  // What the grid keeps for a collider: its layer's bit when it moves with a body (refreshed each
  // step), every bit for static scenery.
  LayerMask GridMaskOf(const Proxy& p) const;
  // The layers a collider touches, from its live layer.
  LayerMask TouchesOf(const Proxy& p) const;

  // bodies (PhysicsMotion.cpp)
  void StepBody(Rigidbody& rb, float dt);
  glm::vec2 SweepBody(BodyLink& link, glm::vec2 delta, glm::vec2* velocity, float bounciness,
                      float gap);
  void Depenetrate(Rigidbody& rb);
  std::uint8_t MoveController(CharacterController& cc, glm::vec2 delta);
  void MoveBodyProxies(BodyLink& link);

  // contacts (PhysicsContacts.cpp)
  void FindContacts();
  bool Touching(const Proxy& a, const Proxy& b, bool trigger, glm::vec2& normal,
                glm::vec2& point) const;
  void Dispatch(std::vector<Event>& events);
  void Deliver(const Event& e);
  Event MakeEvent(EventType type, const Contact& c, glm::vec2 normal, glm::vec2 point);

  World& world_;
  std::array<LayerMask, kLayerCount> layerMasks_;
  std::vector<Proxy> proxies_;
  std::vector<std::uint32_t> freeProxies_;
  std::vector<std::uint32_t> mobile_;
  std::vector<Ref<Collider>> recent_;
  size_t liveProxies_ = 0;
  std::vector<Rigidbody*> bodies_;
  std::vector<CharacterController*> controllers_;
  BroadPhase grid_;
  std::vector<Contact> contacts_;
  std::vector<std::uint64_t> candidates_;
  std::vector<Contact> found_;
  std::vector<glm::vec2> foundNormals_, foundPoints_;
  std::uint64_t syncedStamp_ = ~std::uint64_t{0};
  float stepDelta_ = 0.02f;
};

}  // namespace engine
