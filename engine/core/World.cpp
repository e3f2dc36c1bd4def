/*
 * Owns the scene objects, services and scenes of a run and drives them frame by frame through
 * Tick. Destroy requests and scene loads are only queued when called; Tick carries them out after
 * the update, routine and drawing phases, so those phases work on objects that still exist.
 * Behaviours reach the frame loop through RegisterUpdate and get their Start from RunStarts before
 * any update hook. Several containers hold plain pointers beside an owning one, so every removal
 * has to clear both.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

#include "engine/render/DrawList.h"

namespace engine {

namespace {
// One per thread, so Worlds ticking on different threads don't see each other as current.
thread_local World* currentWorld = nullptr;
}

World::World() : scheduler_(*this), drawList_(std::make_unique<DrawList>()) {
  previousCurrent_ = currentWorld;
  currentWorld = this;
}

// Makes this World current for the teardown, so hooks that ask for Current reach the one being
// destroyed. Afterwards a different World that was current stays so; otherwise the one noted at
// construction returns.
World::~World() {
  World* before = currentWorld;
  currentWorld = this;
  // Roots first; DestroyNow takes the children along.
  while (!objects_.empty()) {
    GameObject* root = objects_.back().get();
    while (root->transform().Parent()) root = &root->transform().Parent()->gameObject();
    DestroyNow(root);
  }
  instances_.clear();
  // These pointers don't own their systems, so they go before the services they point to.
  systems_.clear();
  // Reverse order of first installation: a service that fetches another in its constructor is
  // listed after it, and so is destroyed before it.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
    // Later destructors looking a service up find it gone, as in the map.
    if (auto found = services_.find(*it); found != services_.end())
      std::replace(bySlot_.begin(), bySlot_.end(), found->second.get(),
                   static_cast<Service*>(nullptr));
    services_.erase(*it);
  }
  currentWorld = before == this ? previousCurrent_ : before;
}

World* World::Current() { return currentWorld; }
void World::MakeCurrent() { currentWorld = this; }

// Slots are shared by all Worlds in the process, hence the atomic counter.
size_t World::NextServiceSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

GameObject* World::CreateObject(std::string name, GameObject* parent, bool active) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* object = owned.get();
  object->worldIndex_ = objects_.size();
  object->activeSelf_ = active;
  objects_.push_back(std::move(owned));
  if (parent) {
    object->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&object->transform_);
  }
  // Computed after linking, since the parent's state can count only once the link exists.
  object->activeInHierarchy_ = active && object->ParentActive();
  return object;
}

void World::Destroy(GameObject* object) {
  // The flag makes a second request for the same object do nothing.
  if (!object || object->destroyQueued_) return;
  object->destroyQueued_ = true;
  pendingDestroys_.emplace_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyQueued_) return;
  component->destroyQueued_ = true;
  pendingComponentDestroys_.emplace_back(component);
}

void World::DestroyImmediate(GameObject* object) {
  if (object) DestroyNow(object);
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Marks the root because ActivateScene looks at the flag on roots alone; SurvivesSceneLoads
  // climbs the same way, so a child's answer follows its current root.
  object->transform().Root()->gameObject().surviveSceneLoads_ = true;
}

bool World::SurvivesSceneLoads(const GameObject* object) const {
  const Transform* t = &object->transform();
  while (t->Parent()) t = t->Parent();
  return t->gameObject().surviveSceneLoads_;
}

GameObject* World::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy() && o->name == name) return o.get();
  return nullptr;
}

void World::DestroyNow(GameObject* object) {
  // Disable and destroy the whole subtree first, then free it, so OnDestroy hooks still see a
  // consistent hierarchy.
  std::vector<GameObject*> subtree{object};
  // Loops by index because the list grows while it is read. Parents end up before their children,
  // which the freeing loop relies on.
  for (size_t i = 0; i < subtree.size(); ++i)
    for (Transform* child : subtree[i]->transform().Children()) subtree.push_back(&child->gameObject());
  for (GameObject* o : subtree) {
    o->destroyQueued_ = true;
    for (auto& c : o->components_) {
      c->destroyQueued_ = true;
      c->Deactivate();
      c->EngineObjectDeactivated();
    }
  }
  for (GameObject* o : subtree)
    for (auto& c : o->components_)
      if (c->awoken_) c->OnDestroy();
  object->transform().DetachFromParent();
  // Backwards, so children are freed before their parents.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    size_t index = o->worldIndex_;
    if (index >= objects_.size() || objects_[index].get() != o) continue;
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    // Fills the gap with the last object instead of shifting the rest: removing index 1 of 5 moves
    // the object at 4 to 1 and updates its worldIndex_, which must match its position.
    if (index + 1 != objects_.size()) {
      objects_[index] = std::move(objects_.back());
      objects_[index]->worldIndex_ = index;
    }
    objects_.pop_back();
    owned->transform_.children_.clear();
    owned->transform_.parent_ = nullptr;
  }
}

void World::DestroyComponentNow(Component* component) {
  GameObject& owner = component->gameObject();
  component->Deactivate();
  component->EngineObjectDeactivated();
  if (component->awoken_) component->OnDestroy();
  std::erase_if(owner.components_, [component](auto& c) { return c.get() == component; });
}

void World::ProcessDestroys() {
  // Destroy hooks may destroy more; keep going until nothing is queued.
  while (!pendingDestroys_.empty() || !pendingComponentDestroys_.empty()) {
    // Takes the queue out first, because hooks run below may append to the member while this loop
    // walks its entries.
    auto components = std::move(pendingComponentDestroys_);
    pendingComponentDestroys_.clear();
    for (auto& ref : components)
      if (Component* c = ref.Get()) DestroyComponentNow(c);
    auto objects = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (auto& ref : objects)
      if (GameObject* o = ref.Get()) DestroyNow(o);
  }
}

// updateSlot_ is the behaviour's index in updatables_, and kNoSlot means unregistered, which makes
// repeated calls harmless. A behaviour that has already started is not queued for Start again.
void World::RegisterUpdate(Behaviour& b) {
  if (b.updateSlot_ != Behaviour::kNoSlot) return;
  b.updateSlot_ = updatables_.size();
  updatables_.push_back(&b);
  if (!b.started_) pendingStarts_.emplace_back(&b);
}

void World::UnregisterUpdate(Behaviour& b) {
  if (b.updateSlot_ == Behaviour::kNoSlot) return;
  // Leaves a hole rather than erasing, so a running ForEachUpdatable keeps valid indices; the
  // holes are closed after its loop.
  updatables_[b.updateSlot_] = nullptr;
  b.updateSlot_ = Behaviour::kNoSlot;
  updatablesHaveHoles_ = true;
}

void World::RunStarts() {
  auto starts = std::move(pendingStarts_);
  pendingStarts_.clear();
  for (auto& ref : starts) {
    Behaviour* b = ref.Get();
    // One that is inactive now is dropped from the queue, and RegisterUpdate queues it again later
    // because started_ is still false. The started_ test also covers a behaviour queued twice.
    if (!b || b->started_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    b->Start();
  }
}

template <class F>
void World::ForEachUpdatable(F&& f) {
  // Behaviours enabled during the loop are appended and wait for their Start next frame.
  size_t count = updatables_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = updatables_[i];
    if (b && b->started_) f(*b);
  }
  // Closes holes in place and keeps the order: [A, null, B] becomes [A, B], with B's slot going
  // from 2 to 1.
  if (updatablesHaveHoles_) {
    size_t out = 0;
    for (size_t i = 0; i < updatables_.size(); ++i) {
      Behaviour* b = updatables_[i];
      if (!b) continue;
      b->updateSlot_ = out;
      updatables_[out++] = b;
    }
    updatables_.resize(out);
    updatablesHaveHoles_ = false;
  }
}

void World::Tick(float realDeltaSeconds) {
  World* before = currentWorld;
  currentWorld = this;
  int fixedSteps = time_.Advance(realDeltaSeconds);
  // Over a copy: a hook may create a system on first use (a tween's callback building a level),
  // which inserts it into the sorted list; it takes part from the next phase on.
  auto eachSystem = [this](auto&& hook) {
    std::vector<System*> snapshot = systems_;
    for (System* s : snapshot) hook(*s);
  };
  eachSystem([](System& s) { s.EarlyUpdate(); });
  RunStarts();
  for (int step = 0; step < fixedSteps; ++step) {
    time_.inFixedStep_ = true;
    // Advanced before the hooks, so they read the time at the end of their step. With fixedSteps
    // at 0 the frame has no fixed update, with 3 it has three.
    time_.fixedTime_ += time_.fixedDeltaTime;
    ForEachUpdatable([](Behaviour& b) { b.FixedUpdate(); });
    eachSystem([this](System& s) { s.FixedStep(time_.fixedDeltaTime); });
    time_.inFixedStep_ = false;
  }
  ForEachUpdatable([](Behaviour& b) { b.Update(); });
  scheduler_.ResumeFrame();
  eachSystem([](System& s) { s.Animate(); });
  ForEachUpdatable([](Behaviour& b) { b.LateUpdate(); });
  eachSystem([](System& s) { s.LateStep(); });
  if (drawing_) {
    drawList_->Clear();
    eachSystem([this](System& s) { s.BuildDrawList(*drawList_); });
    drawList_->Sort();
  }
  scheduler_.ResumeEndOfFrame();
  // After drawing, so an object destroyed during this frame's updates can still be in its draw
  // list.
  ProcessDestroys();
  if (pendingLoad_ && pendingLoad_->allowSceneActivation) {
    // Emptied before the builder runs, so a load requested from inside it is kept for the end of
    // the next frame.
    auto load = std::move(pendingLoad_);
    pendingLoad_.reset();
    ActivateScene(load->scene);
    load->isDone = true;
    load->progress = 1.0f;
  }
  eachSystem([](System& s) { s.EndFrame(); });
  // Gives the thread back to the World that was current, or stays current if there was none.
  currentWorld = before ? before : this;
}

void World::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Tick();
}

void World::RegisterScene(std::string name, SceneBuilder builder) {
  scenes_[std::move(name)] = std::move(builder);
}

bool World::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

void World::LoadScene(std::string_view name) { LoadSceneAsync(name); }

std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string_view name) {
  auto load = std::make_shared<SceneLoad>();
  load->scene = std::string(name);
  // An unknown name returns a load already marked done and leaves any pending one in place. A
  // valid name replaces the pending load, as only one is held.
  if (!HasScene(name)) {
    log_.Error("Scene '{}' is not registered", name);
    load->isDone = true;
    return load;
  }
  pendingLoad_ = load;
  return load;
}

void World::ActivateScene(const std::string& name) {
  // Collected first because DestroyNow reorders objects_. Only roots are listed, since their
  // children go with them.
  std::vector<GameObject*> doomed;
  for (auto& o : objects_)
    if (!o->transform().Parent() && !o->surviveSceneLoads_) doomed.push_back(o.get());
  for (GameObject* o : doomed) DestroyNow(o);
  activeScene_ = name;
  auto it = scenes_.find(name);
  // A copy, so a builder that registers its own scene name again doesn't replace the function
  // while it runs. The lookup succeeds because LoadSceneAsync checked the name and scenes are not
  // removed.
  SceneBuilder builder = it->second;
  builder(*this);
}

void World::Install(std::type_index type, std::unique_ptr<Service> service, System* system) {
  auto existing = services_.find(type);
  if (existing != services_.end()) {
    // The old system leaves the frame list before the assignment below frees it. For a service
    // that is no System the cast gives null and nothing is erased.
    std::erase(systems_, dynamic_cast<System*>(existing->second.get()));
    existing->second = std::move(service);
  } else {
    services_.emplace(type, std::move(service));
    serviceOrder_.push_back(type);
  }
  if (system) {
    systems_.push_back(system);
    // Stable, so systems of equal Order run in the order they were installed.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](System* a, System* b) { return a->Order() < b->Order(); });
  }
}

}  // namespace engine
