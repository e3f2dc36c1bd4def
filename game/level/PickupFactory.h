#pragma once

#include <functional>

#include "engine/core/System.h"
#include "game/config/HeroEnums.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Valdrin::Maps {

// How a pickup taken from the pool gets its type (the pickup's own InitItem). Set by the pickups'
// code; until then dropped pickups keep whatever type they had.
class PickupFactory : public engine::Service {
 public:
  explicit PickupFactory(engine::World& world) : world_(world) {}

  std::function<void(engine::GameObject& item, Valdrin::ItemType type)> initItem;

  void InitItem(engine::GameObject& item, Valdrin::ItemType type);

 private:
  engine::World& world_;
  bool warned_ = false;
};

}  // namespace Valdrin::Maps
