#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Tessary::DesignPatterns::ObjectPool {

class PoolManager;
class PooledObject;

// One template to pool and how many copies to build up front.
struct PoolItem {
  std::string Template;  // template id (engine::Templates)
  int PoolCount = 1;
};

// The inactive copies of one template, waiting under the manager for reuse.
class ObjectPool {
 public:
  ObjectPool(PoolManager& manager, std::string templateName)
      : manager_(manager), templateName_(std::move(templateName)) {}

  // Reuses an inactive copy or builds one, and activates it. Null when the template cannot be built.
  engine::GameObject* Get();
  // Moves the copy under the manager and deactivates it; past the manager's maxPoolSize the copy is
  // destroyed instead. Releasing a copy that is already in the pool changes nothing (and is
  // reported as an error while the manager's collectionChecks is on).
  void Release(PooledObject& object);

  const std::string& TemplateName() const { return templateName_; }
  int CountInactive() const;

 private:
  PoolManager& manager_;
  std::string templateName_;
  std::vector<engine::Ref<PooledObject>> inactive_;
};

// Keeps one pool per template of poolableObjects, builds their copies on its first frame, hands
// them out and takes them back.
class PoolManager : public engine::Behaviour {
 public:
  using Broadcast = std::vector<engine::Delegate<void()>>;
  using PoolMap = std::map<std::string, std::unique_ptr<ObjectPool>, std::less<>>;

  static constexpr int DEFAULT_POOL_COUNT = 1;

  std::vector<PoolItem> poolableObjects;
  bool collectionChecks = true;
  int maxPoolSize = 10;
  bool IsReady = false;
  // Every pooled copy joins both: OnRelease returns it to its pool, OnCleanup also destroys it.
  Broadcast OnCleanup;
  Broadcast OnRelease;

  const PoolMap& Pool() const { return pool_; }
  ObjectPool* FindPool(std::string_view id) const;

  void InstantiatePool();
  // False (after an error line) for an item without a template, with an unknown template, or whose
  // template already has a pool.
  bool CreateObjectsPool(const PoolItem& item);
  void InitializeObjectsPool(const PoolItem& item, int count);

  // Null when no pool of that id exists.
  engine::GameObject* Spawn(std::string_view id, engine::GameObject* parent);
  engine::GameObject* Spawn(std::string_view id, glm::vec3 position, float rotation);

  // Returns every copy that is out to its pool.
  void ReleasePooledObject();
  // Returns and destroys every copy and forgets the pools. There is no garbage collector to run:
  // the copies are freed at the end of the frame, whatever `garbageCollect` says.
  void CleanupPool(bool garbageCollect = false);

 protected:
  void Start() override { InstantiatePool(); }

 private:
  friend class ObjectPool;
  static void Send(const Broadcast& broadcast);
  // Builds a copy under the manager and makes it a member of pool `id`.
  engine::GameObject* CreatePooled(const std::string& id);

  PoolMap pool_;
};

// Added to every pooled copy: which pool it belongs to and whether it is in it.
class PooledObject : public engine::Behaviour {
 public:
  engine::Ref<PoolManager> poolManager;
  std::string Id;
  bool IsRelease = false;

  void Init(PoolManager& manager, std::string id);
  // Its pool, while the manager and the pool exist.
  ObjectPool* pool() const;
  void SetActive(bool active);
  // Back to its pool; quietly nothing when the pool is gone.
  void Release();
  // For subclasses that are driven by their owner rather than by Update.
  virtual void ManualUpdate() {}

 protected:
  void OnDestroy() override;

 private:
  void HandleRelease();
  void HandleCleanup();
};

}  // namespace Tessary::DesignPatterns::ObjectPool
