/*
 * Turns changes of active flags and parents into component hooks. SetActive and OnHierarchyMoved
 * work out whether the object is now active in the hierarchy, and PropagateActivation carries the
 * result to its components and then down to its children. Activate and Deactivate call the hooks,
 * with live_ keeping enable and disable calls in pairs.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

void Component::Activate() {
  if (!awoken_) {
    // Set before the hook, so an Activate call made from inside Awake does not run Awake again.
    awoken_ = true;
    Awake();
  }
  // Tested after Awake, which may itself have disabled the component or deactivated the object.
  if (enabled_ && !live_ && owner_->activeInHierarchy() && !destroyQueued_) {
    live_ = true;
    EngineEnable();
    OnEnable();
  }
}

void Component::Deactivate() {
  if (!live_) return;
  // Cleared before the hooks, so a nested Deactivate returns at once and isActiveAndEnabled() is
  // already false in OnDisable.
  live_ = false;
  EngineDisable();
  OnDisable();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!owner_->activeInHierarchy()) return;
  if (enabled)
    Activate();
  else
    Deactivate();
}

GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(&world), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  if (activeInHierarchy_) raw->Activate();
}

bool GameObject::ParentActive() const {
  const Transform* parent = transform_.Parent();
  return !parent || parent->gameObject().activeInHierarchy_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  bool now = active && ParentActive();
  // Under an inactive parent, SetActive(true) gives now = false and changes only activeSelf_; the
  // hooks run later, when the parent's activation reaches this object.
  if (now != activeInHierarchy_) PropagateActivation(now);
}

void GameObject::OnHierarchyMoved(bool wasActiveInHierarchy) {
  bool now = activeSelf_ && ParentActive();
  if (now != wasActiveInHierarchy || now != activeInHierarchy_) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool active) {
  activeInHierarchy_ = active;
  // Hooks may add components or flip activity again; index loops and re-checks keep this sound.
  for (size_t i = 0; i < components_.size(); ++i) {
    // A hook has flipped the state, and the nested call has already walked the components, so this
    // outdated pass stops.
    if (activeInHierarchy_ != active) return;
    Component& c = *components_[i];
    if (active) {
      c.Activate();
    } else {
      c.Deactivate();
      c.EngineObjectDeactivated();
    }
  }
  // A copy, because hooks may reparent children during the loop; the Parent() test below then
  // skips those that have moved away.
  std::vector<Transform*> children = transform_.Children();
  for (Transform* child : children) {
    if (activeInHierarchy_ != active) return;
    GameObject& g = child->gameObject();
    if (child->Parent() != &transform_ || !g.activeSelf_) continue;
    if (g.activeInHierarchy_ != active) g.PropagateActivation(active);
  }
}

}  // namespace engine
