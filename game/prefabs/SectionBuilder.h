#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "game/level/SectionData.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Valdrin::Maps {
class SectionCatalog;
}

namespace Valdrin::Prefabs {

// What building a section needs beyond its own file: the section ids of the level being played
// (a gate's "next" becomes an index in that list), and builders that other parts of the game
// register for the objects they own (arenas, pickups, traps).
class SectionBuildContext : public engine::Service {
 public:
  explicit SectionBuildContext(engine::World&) {}

  using ArenaBuilder = std::function<void(engine::GameObject& arena, const Maps::ArenaData&, engine::GameObject& section)>;
  using PickupBuilder = std::function<void(engine::GameObject& parent, const Maps::PickupData&)>;
  using TrapBuilder = std::function<void(engine::GameObject& trap, const Maps::TrapData&)>;

  std::vector<std::string> levelSections;
  ArenaBuilder arenaBuilder;
  PickupBuilder pickupBuilder;
  TrapBuilder trapBuilder;
};

// Registers one template per section of the catalog, named by the section's id.
void RegisterSectionTemplates(engine::World& world, const Maps::SectionCatalog& catalog);

// Fills `root` (inactive, at the origin) with the section's scene objects: the SectionController,
// colliders for the tiles, abysses, gates, platforms, elevators, plants, enemy markers, tutorial
// areas, the background and the fixed camera.
void BuildSection(engine::GameObject& root, std::shared_ptr<const Maps::SectionData> section);

}  // namespace Valdrin::Prefabs
