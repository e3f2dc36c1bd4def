/*
 * Defines the scene node that owns its components and answers type queries over itself, its
 * descendants and its ancestors. AddComponent hands a new component to Attach, which sets its
 * owner, stores it and activates it if the object is active. Queries walk components in the order
 * they were attached and test each with ComponentCast. The templates that Component only declares
 * are completed at the end, where GameObject is a full type.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// A node of the scene: name, tag, layer, active flag, a Transform and the components it owns.
// Created and destroyed only through the World.
class GameObject : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // The object's own switch; it can be true while an inactive ancestor keeps activeInHierarchy()
  // false.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  // True once Destroy was called on it or an ancestor, until the end of the frame removes it.
  bool IsDestroying() const { return destroyQueued_; }

  // On an active object, Awake and, if the component is enabled, OnEnable run before this returns.
  // The returned pointer is not owning: the object keeps the component.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    // The owner is not set until Attach, so T's constructor must not use gameObject(), transform()
    // or world(); such work belongs in Awake.
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* component = owned.get();
    Attach(std::move(owned));
    return component;
  }

  template <class T>
  T* GetComponent() const {
    // With several matches, the component attached first wins. Disabled components count too.
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) found.push_back(t);
    return found;
  }

  // Depth first, this object included; inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // Skipping an inactive object drops its whole subtree, since nothing below it can be active in
    // the hierarchy.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.Children())
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    // One vector is passed down the recursion, so results stay in depth-first order without
    // joining a list per child.
    CollectInChildren(found, includeInactive);
    return found;
  }

  // This object first, then each ancestor.
  template <class T>
  T* GetComponentInParent() const {
    // There is no activity test here, so components on inactive ancestors are found too.
    for (const Transform* t = &transform_; t; t = t->Parent())
      if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    for (Transform* child : transform_.Children())
      child->gameObject().CollectInChildren(out, includeInactive);
  }

  void Attach(std::unique_ptr<Component> component);
  void OnHierarchyMoved(bool wasActiveInHierarchy);
  void PropagateActivation(bool active);
  bool ParentActive() const;

  World* world_;
  // Declared before components_, so it is destroyed after them and component destructors run while
  // the transform still exists.
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  // Starts false although activeSelf_ starts true: components attached before activation are only
  // stored, and get Awake once PropagateActivation reaches them.
  bool activeInHierarchy_ = false;
  bool destroyQueued_ = false;
  bool surviveSceneLoads_ = false;
  size_t worldIndex_ = 0;
};

// These need the complete GameObject, so code that calls them on a Component must include this
// header, not just Component.h.
template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_->GetComponentInParent<T>();
}

}  // namespace engine
