/*
 * Maps names to builder functions and runs them on fresh, inactive root objects.
 */
#include "engine/core/Templates.h"

#include "engine/core/World.h"

namespace engine {

void Templates::Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool Templates::Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::vector<std::string> Templates::Names() const {
  std::vector<std::string> names;
  for (auto& [name, builder] : builders_) names.push_back(name);
  return names;
}

GameObject* Templates::Instantiate(std::string_view name, glm::vec3 position, float rotation,
                                   GameObject* parent, bool active) {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    world_.log().Error("Template '{}' is not registered", name);
    return nullptr;
  }
  GameObject* root = world_.CreateObject(std::string(name), parent, false);
  // Runs a copy, so a builder that registers its own name again does not replace the function
  // being executed.
  Builder builder = it->second;
  builder(*root);
  // Set after the builder, so the requested world pose overrides any root position or rotation it
  // chose; its scale stays.
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  if (active) root->SetActive(true);
  return root;
}

}  // namespace engine
