#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace engine {

class DrawList;

// Progress of a background scene load. The scene replaces the current one at the end of the
// first frame on which allowSceneActivation is true.
struct SceneLoad {
  std::string scene;
  bool allowSceneActivation = true;
  bool isDone = false;
  // 0.9 while activation is held back, 1 once the scene is in place.
  float progress = 0.9f;
};

// Everything of one run: scene objects, time, routines, services and systems, scenes and the
// registered single instances. Tests build a fresh World each; destroying it resets everything.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The World whose frame is running, or the newest one alive; for the game's static accessors.
  static World* Current();
  void MakeCurrent();

  // ---- scene objects
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr, bool active = true);
  // Deferred to the end of the frame; children go with their parent.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  void DestroyImmediate(GameObject* object);
  // Keeps the object's root alive across scene loads.
  void DontDestroyOnLoad(GameObject* object);
  bool SurvivesSceneLoads(const GameObject* object) const;

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_) {
      if (!includeInactive && !o->activeInHierarchy()) continue;
      if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (auto& o : objects_) {
      if (!includeInactive && !o->activeInHierarchy()) continue;
      for (T* c : o->GetComponents<T>()) found.push_back(c);
    }
    return found;
  }
  // First active object with this name.
  GameObject* Find(std::string_view name) const;
  size_t ObjectCount() const { return objects_.size(); }
  // Every object, in creation order (the same in two runs that did the same).
  template <class F>
  void ForEachObject(F&& f) const {
    for (const auto& o : objects_) f(*o);
  }

  // ---- frame
  // Runs one frame. `realDeltaSeconds` is ignored in deterministic mode.
  void Tick(float realDeltaSeconds = 0);
  void RunFrames(int frames);
  // The draw list built by the last drawn frame.
  const DrawList& LastDrawList() const { return *drawList_; }
  // Whether frames build the draw list (on by default). A headless run that shows and captures
  // nothing turns it off, and on again for a frame it captures: the draw pass only reads the
  // scene, so what the game does is the same either way.
  void SetDrawing(bool drawing) { drawing_ = drawing; }
  bool Drawing() const { return drawing_; }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Scheduler& routines() { return scheduler_; }
  Log& log() { return log_; }
  Random& random() { return random_; }

  // ---- scenes
  using SceneBuilder = std::function<void(World&)>;
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // At the end of this frame: destroys every object that does not survive scene loads, then
  // builds the scene. Unknown names log an error and change nothing.
  void LoadScene(std::string_view name);
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
  const std::string& ActiveScene() const { return activeScene_; }

  // ---- services, systems and single instances
  template <class T>
  T& Get() {
    if (T* found = TryGet<T>()) return *found;
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    Install(typeid(T), std::move(owned), AsSystem(&ref));
    Remember(ServiceSlot<T>(), &ref);
    return ref;
  }
  template <class T>
  T* TryGet() const {
    size_t slot = ServiceSlot<T>();
    return slot < bySlot_.size() ? static_cast<T*>(bySlot_[slot]) : nullptr;
  }
  // Installs a ready-made service (e.g. the on-disk preferences), replacing any earlier one.
  template <class T>
  T& Provide(std::unique_ptr<T> service) {
    T& ref = *service;
    Install(typeid(T), std::move(service), AsSystem(&ref));
    Remember(ServiceSlot<T>(), &ref);
    return ref;
  }
  // The slot of the single instance of a type (see the game's Singleton).
  Ref<Object>& SingleInstance(std::type_index type) { return instances_[type]; }

 private:
  friend class Behaviour;
  friend class Scheduler;

  template <class T>
  static System* AsSystem(T* s) {
    if constexpr (std::is_base_of_v<System, T>)
      return s;
    else
      return nullptr;
  }
  void Install(std::type_index type, std::unique_ptr<Service> service, System* system);
  // Services are looked up many times a frame: each type gets a small number once, and each World
  // a table by number beside the owning map (whose type_index keys hash the type's name).
  static size_t NextServiceSlot();
  template <class T>
  static size_t ServiceSlot() {
    static const size_t slot = NextServiceSlot();
    return slot;
  }
  void Remember(size_t slot, Service* service) {
    if (slot >= bySlot_.size()) bySlot_.resize(slot + 1, nullptr);
    bySlot_[slot] = service;
  }

  void RegisterUpdate(Behaviour& b);
  void UnregisterUpdate(Behaviour& b);
  void RunStarts();
  template <class F>
  void ForEachUpdatable(F&& f);
  void ProcessDestroys();
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  void ActivateScene(const std::string& name);

  Time time_;
  Log log_;
  Random random_;
  Scheduler scheduler_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> updatables_;
  bool updatablesHaveHoles_ = false;
  std::vector<Ref<Behaviour>> pendingStarts_;
  std::vector<Ref<GameObject>> pendingDestroys_;
  std::vector<Ref<Component>> pendingComponentDestroys_;

  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string activeScene_;
  std::shared_ptr<SceneLoad> pendingLoad_;

  std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
  std::vector<std::type_index> serviceOrder_;
  std::vector<Service*> bySlot_;
  std::vector<System*> systems_;
  std::unordered_map<std::type_index, Ref<Object>> instances_;
  std::unique_ptr<DrawList> drawList_;
  bool drawing_ = true;
  World* previousCurrent_ = nullptr;
};

}  // namespace engine
