#pragma once

#include <string_view>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Valdrin::Maps {
struct PickupData;
}

namespace Valdrin::Prefabs {

// The pickup ("Item", pooled for enemy drops and built in place for the maps' pickups) and the
// sparkle it leaves when collected. Register also hands the section builder and the level
// controller their ways of making one.
struct PickupTemplates {
  static constexpr std::string_view kItem = "Item";
  static constexpr std::string_view kFxClaim = "fx.itemClaim";
  // In front of the props, behind the hero and enemies.
  static constexpr int kSortingLayer = 15;

  static void Register(engine::World& world);
  static void BuildItem(engine::GameObject& root);
  static void BuildPlaced(engine::GameObject& parent, const Maps::PickupData& pickup);
};

}  // namespace Valdrin::Prefabs
