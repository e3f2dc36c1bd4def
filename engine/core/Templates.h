#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/System.h"

namespace engine {

class GameObject;
class World;

// Named builders of scene object trees. A builder fills a root that is still inactive and already
// named after the template, so components see their fields set (and the object placed) before
// their Awake and OnEnable run.
class Templates : public Service {
 public:
  using Builder = std::function<void(GameObject& root)>;

  explicit Templates(World& world) : world_(world) {}

  void Register(std::string name, Builder builder);
  bool Has(std::string_view name) const;
  std::vector<std::string> Names() const;

  // Builds the template at a world position and z-rotation under `parent` (or at the root) and
  // activates it. Unknown names log an error and return null.
  GameObject* Instantiate(std::string_view name, glm::vec3 position = {0, 0, 0}, float rotation = 0,
                          GameObject* parent = nullptr, bool active = true);

 private:
  World& world_;
  std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace engine
