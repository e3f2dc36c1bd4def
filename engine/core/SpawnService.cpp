#include "engine/core/SpawnService.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/core/World.h"

namespace engine {

SpawnService::Pool& SpawnService::PoolNamed(std::string_view name) {
  auto it = pools_.find(name);
  if (it == pools_.end()) it = pools_.emplace(std::string(name), Pool{}).first;
  Pool& pool = it->second;
  if (!pool.root) pool.root = world_.CreateObject("Pool " + std::string(name));
  return pool;
}

void SpawnService::Prune(Pool& pool) {
  std::erase_if(pool.copies, [](const Copy& c) { return !c.object; });
}

GameObject* SpawnService::Spawn(std::string_view poolName, std::string_view templateName, glm::vec3 position,
                                float rotation, GameObject* parent) {
  Pool& pool = PoolNamed(poolName);
  Prune(pool);
  for (Copy& copy : pool.copies) {
    if (copy.spawned || copy.templateName != templateName) continue;
    GameObject* object = copy.object.Get();
    copy.spawned = true;
    object->transform().SetParent(parent ? &parent->transform() : &pool.root->transform(), false);
    object->transform().SetPosition(position);
    object->transform().SetRotation(rotation);
    object->SetActive(true);
    return object;
  }
  GameObject* under = parent ? parent : pool.root.Get();
  GameObject* object = world_.Get<Templates>().Instantiate(templateName, position, rotation, under, false);
  if (!object) return nullptr;
  pool.copies.push_back({object, std::string(templateName), true});
  object->SetActive(true);
  return object;
}

bool SpawnService::Despawn(GameObject* object) {
  if (!object) return false;
  for (auto& [name, pool] : pools_)
    for (Copy& copy : pool.copies)
      if (copy.object.Get() == object) {
        if (!copy.spawned) return true;
        copy.spawned = false;
        object->SetActive(false);
        if (pool.root) object->transform().SetParent(&pool.root->transform(), false);
        return true;
      }
  return false;
}

void SpawnService::DespawnAll(std::string_view poolName) {
  auto it = pools_.find(poolName);
  if (it == pools_.end()) return;
  Pool& pool = it->second;
  Prune(pool);
  for (size_t i = 0; i < pool.copies.size(); ++i) {
    Copy& copy = pool.copies[i];
    if (!copy.spawned || !copy.object) continue;
    copy.spawned = false;
    copy.object->SetActive(false);
    if (pool.root) copy.object->transform().SetParent(&pool.root->transform(), false);
  }
}

bool SpawnService::IsSpawned(const GameObject* object) const {
  for (auto& [name, pool] : pools_)
    for (const Copy& copy : pool.copies)
      if (copy.object.Get() == object) return copy.spawned;
  return false;
}

int SpawnService::SpawnedCount(std::string_view poolName) const {
  auto it = pools_.find(poolName);
  if (it == pools_.end()) return 0;
  return static_cast<int>(std::count_if(it->second.copies.begin(), it->second.copies.end(),
                                        [](const Copy& c) { return c.object && c.spawned; }));
}

int SpawnService::IdleCount(std::string_view poolName) const {
  auto it = pools_.find(poolName);
  if (it == pools_.end()) return 0;
  return static_cast<int>(std::count_if(it->second.copies.begin(), it->second.copies.end(),
                                        [](const Copy& c) { return c.object && !c.spawned; }));
}

}  // namespace engine
