/*
 * Hands out template copies from named pools and takes them back for reuse. Spawn pops an idle
 * copy or has Templates build one, and the copy's record in copies_ then tells Despawn which pool
 * and idle list it returns to. Those records point into std::map nodes, which stay put as pools
 * and templates are added. Objects can die outside this code, so lookups go through Find, which
 * rejects stale records, and SweepDead clears them out from time to time.
 */
#include "engine/core/SpawnService.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/core/World.h"

namespace engine {

SpawnService::Pool& SpawnService::PoolNamed(std::string_view name) {
  auto it = pools_.find(name);
  if (it == pools_.end()) it = pools_.emplace(std::string(name), Pool{}).first;
  Pool& pool = it->second;
  // Also rebuilds the root of a known pool whose earlier root was destroyed.
  if (!pool.root) pool.root = world_.CreateObject("Pool " + std::string(name));
  return pool;
}

SpawnService::Copy* SpawnService::Find(const GameObject* object) {
  if (!object) return nullptr;
  auto it = copies_.find(object);
  // A new object can get the address of a destroyed one. The old record's Ref then reads null, so
  // the newcomer is not taken for a pooled copy.
  if (it == copies_.end() || it->second.object.Get() != object) return nullptr;
  return &it->second;
}

const SpawnService::Copy* SpawnService::Find(const GameObject* object) const {
  return const_cast<SpawnService*>(this)->Find(object);
}

void SpawnService::SweepDead() {
  std::erase_if(copies_, [](const auto& entry) { return !entry.second.object; });
  auto dead = [](const Ref<GameObject>& r) { return !r; };
  for (auto& [name, pool] : pools_) {
    std::erase_if(pool.all, dead);
    for (auto& [templateName, idle] : pool.idle) std::erase_if(idle, dead);
  }
  builtSinceSweep_ = 0;
}

GameObject* SpawnService::Spawn(std::string_view poolName, std::string_view templateName, glm::vec3 position,
                                float rotation, GameObject* parent) {
  Pool& pool = PoolNamed(poolName);
  auto idle = pool.idle.find(templateName);
  if (idle != pool.idle.end()) {
    auto& list = idle->second;
    while (!list.empty()) {
      GameObject* object = list.back().Get();
      list.pop_back();
      Copy* copy = Find(object);
      // Skips entries whose object has died, for which Find gives null, and copies that are
      // already out.
      if (!copy || copy->spawned) continue;
      copy->spawned = true;
      object->transform().SetParent(parent ? &parent->transform() : &pool.root->transform(), false);
      object->transform().SetPosition(position);
      object->transform().SetRotation(rotation);
      // Activation comes last, so enable hooks see the new parent and pose.
      object->SetActive(true);
      return object;
    }
  }
  GameObject* under = parent ? parent : pool.root.Get();
  GameObject* object = world_.Get<Templates>().Instantiate(templateName, position, rotation, under, false);
  if (!object) return nullptr;
  // Sweeps after at least 65 builds that also exceed half the records: with 300 records it waits
  // for the 151st build, which keeps the average cost per build small.
  if (++builtSinceSweep_ > 64 && builtSinceSweep_ * 2 > copies_.size()) SweepDead();
  if (idle == pool.idle.end()) idle = pool.idle.emplace(std::string(templateName), std::vector<Ref<GameObject>>{}).first;
  // Overwrites any stale record left at this address. The copy is recorded while still inactive,
  // so a hook that despawns it during activation finds it.
  copies_.insert_or_assign(object, Copy{object, &pool, &idle->second, true});
  pool.all.emplace_back(object);
  object->SetActive(true);
  return object;
}

void SpawnService::ReturnToPool(Copy& copy) {
  GameObject* object = copy.object.Get();
  // Cleared before deactivation, so a hook that despawns the same copy again does nothing. The
  // copy joins the idle list only at the end, so a hook that spawns cannot be given it halfway
  // through.
  copy.spawned = false;
  object->SetActive(false);
  Pool& pool = *copy.pool;
  if (pool.root) object->transform().SetParent(&pool.root->transform(), false);
  copy.idle->emplace_back(object);
}

// A copy that is already idle also gives true, with nothing done.
bool SpawnService::Despawn(GameObject* object) {
  Copy* copy = Find(object);
  if (!copy) return false;
  if (copy->spawned) ReturnToPool(*copy);
  return true;
}

void SpawnService::DespawnAll(std::string_view poolName) {
  auto it = pools_.find(poolName);
  if (it == pools_.end()) return;
  // Walk a snapshot: deactivation hooks may spawn or despawn and grow the list.
  std::vector<Ref<GameObject>> all = it->second.all;
  for (auto& ref : all)
    if (Copy* copy = Find(ref.Get()); copy && copy->spawned) ReturnToPool(*copy);
}

bool SpawnService::IsSpawned(const GameObject* object) const {
  const Copy* copy = Find(object);
  return copy && copy->spawned;
}

int SpawnService::SpawnedCount(std::string_view poolName) const {
  auto it = pools_.find(poolName);
  if (it == pools_.end()) return 0;
  return static_cast<int>(std::count_if(it->second.all.begin(), it->second.all.end(),
                                        [&](const Ref<GameObject>& r) { return IsSpawned(r.Get()); }));
}

int SpawnService::IdleCount(std::string_view poolName) const {
  auto it = pools_.find(poolName);
  if (it == pools_.end()) return 0;
  // Counts from the build list rather than the idle lists, so dead entries are left out.
  return static_cast<int>(std::count_if(it->second.all.begin(), it->second.all.end(), [&](const Ref<GameObject>& r) {
    const Copy* copy = Find(r.Get());
    return copy && !copy->spawned;
  }));
}

}  // namespace engine
