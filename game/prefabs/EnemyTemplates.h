#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/PhysicsTypes.h"
#include "game/config/TemplatePairs.h"

namespace engine {
class GameObject;
class Physics;
class World;
}  // namespace engine

namespace Valdrin::Prefabs {

// The ground enemies, the rolling barrel, the floating damage number and the enemies' effects as
// pool templates. An enemy's root (tag "Enemy", layer Enemy) stands on its feet and carries the
// body, the enemy's behaviour and its sounds; "Skeleton" carries the skeleton, its animation
// handle, event relay and colour flash; "HealthBar" floats over the head; sensors are children on
// the EnemySensor layer.
struct EnemyTemplates {
  static constexpr std::string_view kBarrel = "hazard.barrel";
  static constexpr std::string_view kDamageText = "DamageText";
  static constexpr std::string_view kAppearFx = "fx.enemyAppear";
  static constexpr std::string_view kDeathFx = "fx.enemyDeath";
  static constexpr int kSortingLayer = 19;
  static constexpr int kBarSortingLayer = 23;
  static constexpr int kNumberSortingLayer = 24;

  // Registers every template and the enemy layers' collisions; returns the pairs the DataManager
  // looks enemy types up by (one per ground kind of game/config/EnemyKinds.h; bosses add theirs).
  static std::vector<Tessary::Data::EnemyTypeToTemplate> Register(engine::World& world);
  // Enemies pass through each other and the hero; sensors feel only the ground and the hero.
  static void SetUpEnemyLayers(engine::Physics& physics);
  // The rolling barrel; `left`: thrown from the left side, it rolls towards +x.
  static void BuildBarrel(engine::GameObject& root, bool left);
  // Fills `root` as the enemy registered under `templateId`; false for an unknown id.
  static bool Build(engine::GameObject& root, std::string_view templateId);
};

}  // namespace Valdrin::Prefabs

namespace engine {
class Rigidbody;
}
namespace Valdrin {
class ColliderSensor;
}

// The parts every enemy template is made of, for the templates built outside this file (bosses).
namespace Valdrin::Prefabs::EnemyParts {

engine::GameObject* AddChild(engine::GameObject& parent, const char* name, glm::vec2 at);
// A trigger on the EnemySensor layer relaying the colliders of `feels`.
ColliderSensor* AddSensor(engine::GameObject& root, const char* name, glm::vec2 center,
                          glm::vec2 size, engine::LayerMask feels);
// The "Skeleton" child: skeleton, animation handle (idle, move, attack, hit), event relay and
// colour flash. Returns it so callers can add states.
engine::GameObject* AddEnemySkeleton(engine::GameObject& root, std::string_view skeletonId);
void AddEnemyHealthBar(engine::GameObject& root, float height);
// A box standing on the root and a heavy rigid body.
engine::Rigidbody* AddStandingBody(engine::GameObject& root, glm::vec2 size);

}  // namespace Valdrin::Prefabs::EnemyParts
