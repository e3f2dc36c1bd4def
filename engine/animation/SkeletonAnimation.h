#pragma once

#include <memory>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/animation/SkeletonPlayer.h"
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A skeleton drawn in the world at its object's transform (skeleton units are world units). It is
// advanced in the Animate phase, after Update, so animations set in Update show the same frame.
class SkeletonAnimation : public Drawable {
 public:
  bool Initialize(std::shared_ptr<const SkeletonData> data, std::string_view skin = {}) {
    return player_.Initialize(std::move(data), skin);
  }
  bool Initialize(std::shared_ptr<const SkeletonData> data,
                  std::shared_ptr<const AnimationStateData> stateData, std::string_view skin = {}) {
    return player_.Initialize(std::move(data), std::move(stateData), skin);
  }
  bool IsValid() const { return player_.IsValid(); }

  Skeleton* skeleton() const { return player_.skeleton(); }
  AnimationState* state() const { return player_.state(); }
  SkeletonPlayer& player() { return player_; }

  // Multiplies the world's time for this skeleton only.
  float& timeScale() { return player_.timeScale; }
  void SetColorOverrides(const ColorOverrides& overrides) { player_.overrides = overrides; }
  const ColorOverrides& GetColorOverrides() const { return player_.overrides; }

  // Skeleton space is the object's local space.
  glm::vec2 SkeletonToWorld(glm::vec2 skeletonPoint) const;
  glm::vec2 WorldToSkeleton(glm::vec2 worldPoint) const;
  // Null when the skeleton has no such bone.
  Bone* FindBone(std::string_view name) const;
  glm::vec2 BoneWorldPosition(const Bone& bone) const;

  void Draw(DrawList& list) override;

 protected:
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  SkeletonPlayer player_;
};

// The same for a skeleton shown in the UI (menus, portraits): a Graphic whose skeleton origin sits
// at its element's pivot, at `scale` canvas units per skeleton unit. The graphic's colour and the
// opacity left by canvas groups tint it. It follows real time by default, since menus run while
// the game's time scale is 0.
class SkeletonGraphic : public Graphic {
 public:
  SkeletonGraphic();

  bool Initialize(std::shared_ptr<const SkeletonData> data, std::string_view skin = {}) {
    return player_.Initialize(std::move(data), skin);
  }
  bool IsValid() const { return player_.IsValid(); }
  Skeleton* skeleton() const { return player_.skeleton(); }
  AnimationState* state() const { return player_.state(); }
  SkeletonPlayer& player() { return player_; }
  bool& unscaledTime() { return player_.unscaledTime; }

  float scale = 100;

  void DrawUi(DrawList& list, const UiNode& node, float alpha) const override;
  // `canvasFromSkeleton` places skeleton space (y up) on the canvas.
  void DrawCanvas(DrawList& list, const Affine2& canvasFromSkeleton, Color tint) const;

 protected:
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  SkeletonPlayer player_;
};

}  // namespace engine
