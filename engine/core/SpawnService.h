#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {

class GameObject;
class World;

// Named pools of template copies ("SpawnObj" for the game's gameplay objects). Spawn reuses an
// inactive copy of the template or builds a new one; despawn deactivates the copy and keeps it.
// Pooled behaviours reset themselves in OnEnable. Pools belong to the current scene: a scene load
// destroys their objects, and the pool forgets them.
class SpawnService : public Service {
 public:
  explicit SpawnService(World& world) : world_(world) {}

  GameObject* Spawn(std::string_view pool, std::string_view templateName, glm::vec3 position = {0, 0, 0},
                    float rotation = 0, GameObject* parent = nullptr);
  // Returns false (and does nothing) when the object is not a spawned copy of any pool.
  bool Despawn(GameObject* object);
  void DespawnAll(std::string_view pool);
  bool IsSpawned(const GameObject* object) const;
  // Copies of the pool that are out (active or not yet despawned).
  int SpawnedCount(std::string_view pool) const;
  // Copies kept in the pool, waiting for reuse.
  int IdleCount(std::string_view pool) const;

 private:
  struct Pool {
    Ref<GameObject> root;
    // Idle copies by template, most recently despawned last. Entries may have died since (a scene
    // load, a stray Destroy); they are skipped when popped.
    std::map<std::string, std::vector<Ref<GameObject>>, std::less<>> idle;
    // Every copy in the order it was built, so pool-wide walks are the same on every run.
    std::vector<Ref<GameObject>> all;
  };
  struct Copy {
    Ref<GameObject> object;
    Pool* pool;
    std::vector<Ref<GameObject>>* idle;  // its template's idle list
    bool spawned = false;
  };

  Pool& PoolNamed(std::string_view name);
  // The live copy record of `object`, or null.
  Copy* Find(const GameObject* object);
  const Copy* Find(const GameObject* object) const;
  void ReturnToPool(Copy& copy);
  // Drops the records of copies that no longer exist; amortised over the copies built.
  void SweepDead();

  World& world_;
  std::map<std::string, Pool, std::less<>> pools_;
  // Keyed by address for O(1) despawn; a record whose Ref reads null is stale. Never iterated
  // for anything order-sensitive (address order differs between runs).
  std::unordered_map<const GameObject*, Copy> copies_;
  size_t builtSinceSweep_ = 0;
};

}  // namespace engine
