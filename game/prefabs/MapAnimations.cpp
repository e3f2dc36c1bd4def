/*
 * Builds the two animator controllers that the section builder attaches to plants and jump pads.
 * Each function assembles its controller once, on its first call, and hands the same read-only
 * object to later callers. Both pass their own clips through one helper, so they share the states,
 * triggers and transitions and differ in their curves and extra parameters.
 */
#include "game/prefabs/MapAnimations.h"

namespace Valdrin::Prefabs {

namespace {

using engine::AnimatorController;
using engine::AnimClip;
using engine::AnimParameterType;
using engine::AnimProperty;

// "Idle" and "Impact" restart their state when fired again (a second brush shakes anew); a shake
// ends back in "Idle".
void IdleAndImpact(AnimatorController& c, AnimClip idle, AnimClip impact) {
  c.Parameter("Idle", AnimParameterType::Trigger).Parameter("Impact", AnimParameterType::Trigger);
  idle.relative = true;
  impact.relative = true;
  c.State("Idle", std::move(idle));
  c.State("Impact", std::move(impact));
  // The empty source lets the trigger fire from whichever state is playing, Impact itself
  // included.
  c.Transition("", "Impact").When("Impact").ToSelf();
  c.Transition("", "Idle").When("Idle").ToSelf();
  // This transition has no trigger, so a shake falls back to Idle by itself.
  c.Transition("Impact", "Idle");
  c.defaultState = "Idle";
}

}  // namespace

std::shared_ptr<const AnimatorController> PlantAnimations() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimatorController>();
    AnimClip idle;
    idle.loop = true;
    idle.Curve("", AnimProperty::Rotation)
        .Key(0, 0.0f)
        .Key(0.8f, 4.0f)
        .Key(1.6f, 0.0f)
        .Key(2.4f, -4.0f)
        .Key(3.2f, 0.0f);
    AnimClip impact;
    // The swings shrink from -14 through 10 and -5 to 0, the angle at which Idle begins, so the
    // return does not jump.
    impact.Curve("", AnimProperty::Rotation)
        .Key(0, 0.0f)
        .Key(0.1f, -14.0f)
        .Key(0.25f, 10.0f)
        .Key(0.4f, -5.0f)
        .Key(0.6f, 0.0f);
    IdleAndImpact(*c, std::move(idle), std::move(impact));
    c->Parameter("Flower", AnimParameterType::Int)
        .Parameter("Grass", AnimParameterType::Int)
        .Parameter("VineType", AnimParameterType::Int);
    return c;
  }();
  return controller;
}

std::shared_ptr<const AnimatorController> JumpPlatformAnimations() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimatorController>();
    AnimClip idle;
    idle.loop = true;
    AnimClip impact;
    // Flattens to 0.7 of the height, overshoots to 1.1, then settles at the resting scale by 0.35.
    impact.Curve("", AnimProperty::Scale)
        .Key(0, glm::vec4(1, 1, 1, 0))
        .Key(0.08f, glm::vec4(1.08f, 0.7f, 1, 0))
        .Key(0.2f, glm::vec4(0.96f, 1.1f, 1, 0))
        .Key(0.35f, glm::vec4(1, 1, 1, 0));
    IdleAndImpact(*c, std::move(idle), std::move(impact));
    c->Parameter("JumpType", AnimParameterType::Int);
    return c;
  }();
  return controller;
}

}  // namespace Valdrin::Prefabs
