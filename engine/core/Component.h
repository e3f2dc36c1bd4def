#pragma once

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;

// Anything attached to a scene object. Receives Awake (once, when its object is first active),
// OnEnable / OnDisable (each time it becomes active-and-enabled or stops being so) and OnDestroy.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // True between OnEnable and OnDisable.
  bool isActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Engine-side work around the user hooks (update lists, physics registration, routines).
  virtual void EngineEnable() {}
  virtual void EngineDisable() {}
  // Called when the owning object stops being active in the hierarchy or is destroyed, whether or
  // not this component was enabled: routines end here.
  virtual void EngineObjectDeactivated() {}

 private:
  friend class GameObject;
  friend class World;

  void Activate();
  void Deactivate();

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;
  bool destroyQueued_ = false;
};

}  // namespace engine
