#pragma once

#include <initializer_list>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
}

namespace Valdrin::Prefabs::EnemyParts {

// The parts every enemy template is made of, shared by the ground enemies and the fliers.

// An empty child of `parent` at `at`.
engine::GameObject* Child(engine::GameObject& parent, const char* name, glm::vec2 at);
// "Skeleton": the skeleton `skeletonId` with its animation handle (the states, each played by
// the animation of the same name), its event relay ("Ondaming") and its colour flash.
void AddSkeleton(engine::GameObject& root, std::string_view skeletonId,
                 std::initializer_list<const char*> states = {"idle", "move", "attack", "hit"});
// "HealthBar": the bar floating `height` over the root.
void AddHealthBar(engine::GameObject& root, float height);

}  // namespace Valdrin::Prefabs::EnemyParts
