#pragma once

#include <string_view>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Valdrin::Prefabs {

// The flying enemies as pool templates, built through EnemyTemplates like every enemy kind of
// game/config/EnemyKinds.h. A flier's root is the middle of its body (it is placed in the air,
// where it hovers); the tree's root is its foot. Parts as the ground enemies': "Skeleton",
// "HealthBar", and the spawn points of the mother and the tree as children.
struct FlyerTemplates {
  static constexpr std::string_view kHornet = "enemy.stingHornet";
  static constexpr std::string_view kBroodMoth = "enemy.broodMoth";
  static constexpr std::string_view kMothling = "enemy.mothling";
  static constexpr std::string_view kHiveTree = "enemy.hiveTree";
  // The ring shown where a dive will land.
  static constexpr std::string_view kDiveMark = "fx.diveMark";

  // The fliers' own effects (the enemies themselves are registered with the other kinds).
  static void Register(engine::World& world);
  // True for the template ids of the fliers.
  static bool Knows(std::string_view templateId);
  // Fills `root` as the flier registered under `templateId`; false for an unknown id.
  static bool Build(engine::GameObject& root, std::string_view templateId);
};

}  // namespace Valdrin::Prefabs
