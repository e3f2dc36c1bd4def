/*
 * Reuses copies of templates instead of building and destroying one for each use. Start fills the
 * listed pools by taking copies out and then broadcasting OnRelease, which sends them back as
 * inactive stock. Spawn takes a copy from its pool, and Release puts it back under the manager. A
 * pool lists only its waiting copies; those in use are reached through the OnRelease and OnCleanup
 * handlers that each copy registers in Init and removes in OnDestroy.
 */
#include "game/core/PoolManager.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/core/World.h"

namespace Tessary::DesignPatterns::ObjectPool {

engine::GameObject* ObjectPool::Get() {
  PooledObject* pooled = nullptr;
  // Takes the most recently returned copy first and drops entries whose object no longer exists.
  while (!inactive_.empty() && !pooled) {
    pooled = inactive_.back().Get();
    inactive_.pop_back();
    // A Ref can still resolve while its object is waiting to be destroyed, so such a copy is
    // passed over too.
    if (pooled && pooled->gameObject().IsDestroying()) pooled = nullptr;
  }
  if (!pooled) {
    engine::GameObject* created = manager_.CreatePooled(templateName_);
    if (!created) return nullptr;
    pooled = created->GetComponent<PooledObject>();
  }
  pooled->SetActive(true);
  return &pooled->gameObject();
}

void ObjectPool::Release(PooledObject& object) {
  bool inPool = object.IsRelease || std::any_of(inactive_.begin(), inactive_.end(),
                                                [&](const engine::Ref<PooledObject>& r) { return r.Get() == &object; });
  if (inPool) {
    if (manager_.collectionChecks)
      manager_.world().log().Error("Trying to release an object that has already been released to the pool: {}",
                                   object.gameObject().name);
    return;
  }
  object.transform().SetParent(&manager_.transform());
  object.SetActive(false);
  // Dead entries are dropped so that the list does not grow with them. With maxPoolSize 10 and ten
  // usable copies waiting, the eleventh is destroyed below.
  std::erase_if(inactive_, [](const engine::Ref<PooledObject>& r) { return !r; });
  if (CountInactive() >= manager_.maxPoolSize) {
    manager_.world().Destroy(&object.gameObject());
    return;
  }
  inactive_.emplace_back(&object);
}

int ObjectPool::CountInactive() const {
  return static_cast<int>(std::count_if(inactive_.begin(), inactive_.end(), [](const engine::Ref<PooledObject>& r) {
    return r && !r->gameObject().IsDestroying();
  }));
}

ObjectPool* PoolManager::FindPool(std::string_view id) const {
  auto it = pool_.find(id);
  return it == pool_.end() ? nullptr : it->second.get();
}

void PoolManager::InstantiatePool() {
  if (IsReady) return;
  pool_.clear();
  for (const PoolItem& item : poolableObjects) {
    if (!CreateObjectsPool(item)) continue;
    InitializeObjectsPool(item, item.PoolCount);
  }
  // The prebuilt copies are still active here, and this returns them. With PoolCount 15 and
  // maxPoolSize 10, ten stay in stock and five are destroyed.
  Send(OnRelease);
  IsReady = true;
}

bool PoolManager::CreateObjectsPool(const PoolItem& item) {
  if (item.Template.empty()) {
    world().log().Error("PoolManager '{}': a pool item has no template", gameObject().name);
    return false;
  }
  if (!world().Get<engine::Templates>().Has(item.Template)) {
    world().log().Error("PoolManager '{}': pool item template '{}' is not registered", gameObject().name,
                        item.Template);
    return false;
  }
  if (pool_.contains(item.Template)) {
    world().log().Error("PoolManager '{}': pool item template '{}' is listed twice", gameObject().name,
                        item.Template);
    return false;
  }
  pool_.emplace(item.Template, std::make_unique<ObjectPool>(*this, item.Template));
  return true;
}

void PoolManager::InitializeObjectsPool(const PoolItem& item, int count) {
  if (item.Template.empty()) {
    world().log().Error("PoolManager '{}': a pool item has no template", gameObject().name);
    return;
  }
  ObjectPool* target = FindPool(item.Template);
  if (!target) {
    if (!CreateObjectsPool(item)) return;
    target = FindPool(item.Template);
  }
  // The copies stay out until they are released, so each Get has to find or build another one.
  // Called later with 3 waiting and a count of 5, this reuses 3 and builds 2.
  for (int i = 0; i < count; ++i)
    if (!target->Get()) return;
}

engine::GameObject* PoolManager::CreatePooled(const std::string& id) {
  engine::GameObject* object = world().Get<engine::Templates>().Instantiate(id, {0, 0, 0}, 0, &gameObject(), false);
  if (!object) return nullptr;
  object->name = id;
  object->AddComponent<PooledObject>()->Init(*this, id);
  return object;
}

engine::GameObject* PoolManager::Spawn(std::string_view id, engine::GameObject* parent) {
  ObjectPool* target = FindPool(id);
  if (!target) return nullptr;
  engine::GameObject* object = target->Get();
  // Without a parent the copy is detached from the manager; the position overload leaves the
  // parent as it is.
  if (object) object->transform().SetParent(parent ? &parent->transform() : nullptr);
  return object;
}

engine::GameObject* PoolManager::Spawn(std::string_view id, glm::vec3 position, float rotation) {
  ObjectPool* target = FindPool(id);
  if (!target) return nullptr;
  engine::GameObject* object = target->Get();
  if (object) {
    object->transform().SetPosition(position);
    object->transform().SetRotation(rotation);
  }
  return object;
}

void PoolManager::ReleasePooledObject() {
  if (IsReady) Send(OnRelease);
}

void PoolManager::CleanupPool(bool /*garbageCollect*/) {
  if (!IsReady) return;
  // Must run before pool_.clear(), because each handler looks its pool up by Id to release the
  // copy.
  Send(OnCleanup);
  pool_.clear();
  IsReady = false;
  OnCleanup.clear();
  OnRelease.clear();
}

void PoolManager::Send(const Broadcast& broadcast) {
  // Handlers may leave the broadcast (a copy destroyed on the way), so walk a snapshot.
  Broadcast snapshot = broadcast;
  // An earlier handler may have destroyed a later one's target, so each is checked just before its
  // call.
  for (auto& handler : snapshot)
    if (handler && handler.TargetAlive()) handler();
}

void PooledObject::Init(PoolManager& manager, std::string id) {
  poolManager = &manager;
  Id = std::move(id);
  manager.OnCleanup.push_back(engine::Delegate<void()>::Bind(this, &PooledObject::HandleCleanup));
  manager.OnRelease.push_back(engine::Delegate<void()>::Bind(this, &PooledObject::HandleRelease));
}

// Looked up by Id on each call rather than stored, since CleanupPool destroys the pools and a kept
// pointer would dangle.
ObjectPool* PooledObject::pool() const { return poolManager ? poolManager->FindPool(Id) : nullptr; }

void PooledObject::SetActive(bool active) {
  IsRelease = !active;
  gameObject().SetActive(active);
}

void PooledObject::Release() {
  if (ObjectPool* own = pool()) own->Release(*this);
}

void PooledObject::HandleRelease() {
  // Copies already in stock are skipped; otherwise the broadcast would report each of them as
  // released twice while collectionChecks is on.
  if (!IsRelease) Release();
}

void PooledObject::HandleCleanup() {
  HandleRelease();
  world().Destroy(&gameObject());
}

void PooledObject::OnDestroy() {
  PoolManager* manager = poolManager.Get();
  if (!manager) return;
  // Delegates bound to the same object and method compare equal, which is how std::erase finds the
  // entries that Init added.
  auto cleanup = engine::Delegate<void()>::Bind(this, &PooledObject::HandleCleanup);
  auto release = engine::Delegate<void()>::Bind(this, &PooledObject::HandleRelease);
  std::erase(manager->OnCleanup, cleanup);
  std::erase(manager->OnRelease, release);
}

}  // namespace Tessary::DesignPatterns::ObjectPool
