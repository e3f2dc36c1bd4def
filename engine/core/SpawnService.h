#pragma once

#include <map>
#include <string>
#include <string_view>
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
  struct Copy {
    Ref<GameObject> object;
    std::string templateName;
    bool spawned = false;
  };
  struct Pool {
    Ref<GameObject> root;
    std::vector<Copy> copies;
  };

  Pool& PoolNamed(std::string_view name);
  static void Prune(Pool& pool);

  World& world_;
  std::map<std::string, Pool, std::less<>> pools_;
};

}  // namespace engine
