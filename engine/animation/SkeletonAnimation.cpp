/*
 * Connects skeleton players to the engine, once for objects in the world and once for the UI.
 * While a component is enabled its player is registered with the world's AnimationSystem; drawing
 * only asks the player to emit items under a placement matrix. World items go out with a sorting
 * layer and order, UI items go to the canvas with a tint.
 */
#include "engine/animation/SkeletonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void SkeletonAnimation::EngineEnable() {
  Drawable::EngineEnable();
  world().Get<AnimationSystem>().Add(player_);
}

void SkeletonAnimation::EngineDisable() {
  // Undoes EngineEnable in reverse order, leaving the system before the base class is disabled.
  world().Get<AnimationSystem>().Remove(player_);
  Drawable::EngineDisable();
}

glm::vec2 SkeletonAnimation::SkeletonToWorld(glm::vec2 p) const {
  return WorldAffine(transform()).Apply(p);
}

glm::vec2 SkeletonAnimation::WorldToSkeleton(glm::vec2 p) const {
  Affine2 m = WorldAffine(transform());
  float det = m.x.x * m.y.y - m.y.x * m.x.y;
  // An object scaled to zero on an axis has no inverse, so the origin is returned instead of
  // dividing by zero.
  if (det == 0) return {0, 0};
  glm::vec2 d = p - m.t;
  return {(d.x * m.y.y - d.y * m.y.x) / det, (d.y * m.x.x - d.x * m.x.y) / det};
}

Bone* SkeletonAnimation::FindBone(std::string_view name) const {
  return skeleton() ? skeleton()->FindBone(name) : nullptr;
}

glm::vec2 SkeletonAnimation::BoneWorldPosition(const Bone& bone) const {
  return SkeletonToWorld({bone.WorldX(), bone.WorldY()});
}

void SkeletonAnimation::Draw(DrawList& list) {
  player_.Emit(WorldAffine(transform()), [&](DrawItemData&& item) {
    list.AddWorld(std::move(item), sortingLayer, orderInLayer);
  });
}

SkeletonGraphic::SkeletonGraphic() {
  player_.unscaledTime = true;
  raycastTarget = false;
}

void SkeletonGraphic::EngineEnable() {
  Graphic::EngineEnable();
  world().Get<AnimationSystem>().Add(player_);
}

void SkeletonGraphic::EngineDisable() {
  world().Get<AnimationSystem>().Remove(player_);
  Graphic::EngineDisable();
}

void SkeletonGraphic::DrawUi(DrawList& list, const UiNode& node, float alpha) const {
  Color tint = DrawnColor(alpha);
  if (tint.a <= 0) return;
  // The negative y scale flips the skeleton's upward axis: at scale 100 the point (1, 2) becomes
  // (100, -200) before the node's own transform applies.
  DrawCanvas(list, node.affine * Affine2{{scale, 0}, {0, -scale}, {0, 0}}, tint);
}

void SkeletonGraphic::DrawCanvas(DrawList& list, const Affine2& canvasFromSkeleton,
                                 Color tint) const {
  player_.Emit(canvasFromSkeleton, [&](DrawItemData&& item) { list.AddCanvas(std::move(item)); },
               tint);
}

}  // namespace engine
