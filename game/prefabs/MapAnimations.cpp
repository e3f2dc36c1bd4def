#include "game/prefabs/MapAnimations.h"

namespace Valdrin::Prefabs {

namespace {

using engine::AnimatorController;
using engine::AnimatorKey;
using engine::AnimatorState;

AnimatorKey Turn(float time, float degrees) { return {time, degrees, {1, 1}, {0, 0}}; }
AnimatorKey Squash(float time, float x, float y) { return {time, 0, {x, y}, {0, 0}}; }

}  // namespace

std::shared_ptr<const AnimatorController> PlantAnimations() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->states.push_back({"Idle", {Turn(0, 0), Turn(0.8f, 4), Turn(1.6f, 0), Turn(2.4f, -4), Turn(3.2f, 0)}, true, ""});
    c->states.push_back(
        {"Impact", {Turn(0, 0), Turn(0.1f, -14), Turn(0.25f, 10), Turn(0.4f, -5), Turn(0.6f, 0)}, false, "Idle"});
    c->transitions.push_back({"", "Impact", "Impact"});
    c->transitions.push_back({"", "Idle", "Idle"});
    c->defaultState = "Idle";
    return c;
  }();
  return controller;
}

std::shared_ptr<const AnimatorController> JumpPlatformAnimations() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->states.push_back({"Idle", {}, true, ""});
    c->states.push_back({"Impact",
                         {Squash(0, 1, 1), Squash(0.08f, 1.08f, 0.7f), Squash(0.2f, 0.96f, 1.1f), Squash(0.35f, 1, 1)},
                         false,
                         "Idle"});
    c->transitions.push_back({"", "Impact", "Impact"});
    c->transitions.push_back({"", "Idle", "Idle"});
    c->defaultState = "Idle";
    return c;
  }();
  return controller;
}

}  // namespace Valdrin::Prefabs
