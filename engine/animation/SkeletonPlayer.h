#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/AnimationState.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/System.h"
#include "engine/render/DrawList.h"

namespace engine {

class World;

// Per-renderer colour overrides by shader property name. The skeleton renderers understand
// "_Color" (main tint, multiplies) and "_Black" (dark tint: white makes the whole skeleton white).
class ColorOverrides {
 public:
  static constexpr std::string_view kMainTint = "_Color";
  static constexpr std::string_view kDarkTint = "_Black";

  void SetColor(std::string_view property, Color color) { colors_[std::string(property)] = color; }
  bool TryGetColor(std::string_view property, Color& out) const;
  void Clear() { colors_.clear(); }
  bool Empty() const { return colors_.empty(); }
  friend bool operator==(const ColorOverrides&, const ColorOverrides&) = default;

 private:
  std::map<std::string, Color, std::less<>> colors_;
};

// A skeleton instance with its animation state, advanced once per frame by the AnimationSystem.
// Both the world and the UI skeleton components own one.
class SkeletonPlayer {
 public:
  // Replaces any previous skeleton. `skin` empty keeps the default skin; an unknown skin name
  // returns false and leaves the default.
  bool Initialize(std::shared_ptr<const SkeletonData> data, std::string_view skin = {});
  bool Initialize(std::shared_ptr<const SkeletonData> data,
                  std::shared_ptr<const AnimationStateData> stateData, std::string_view skin = {});
  bool IsValid() const { return skeleton_ != nullptr; }

  Skeleton* skeleton() const { return skeleton_.get(); }
  AnimationState* state() const { return state_.get(); }

  float timeScale = 1;
  // Menus keep animating while the game is paused.
  bool unscaledTime = false;
  bool freeze = false;
  ColorOverrides overrides;

  // Advances the state, poses the skeleton and computes world transforms.
  void Advance(float deltaSeconds);
  // Re-applies the current animations without advancing time (after a skin or set-up change).
  void Refresh();

  // Emits the attachments in draw order, mapped by `toTarget` from skeleton space.
  // `tint` multiplies the main tint (UI graphics use it for their colour and opacity).
  void Emit(const Affine2& toTarget, const std::function<void(DrawItemData&&)>& sink,
            Color tint = Color::White()) const;

 private:
  std::shared_ptr<Skeleton> skeleton_;
  std::shared_ptr<AnimationState> state_;
  // The ones replaced by Initialize live until the next Advance: Initialize may be called from a
  // callback of the very state it replaces.
  std::shared_ptr<Skeleton> retiredSkeleton_;
  std::shared_ptr<AnimationState> retiredState_;
};

// Advances every enabled skeleton in the Animate phase, with the world's frame time.
class AnimationSystem : public System {
 public:
  explicit AnimationSystem(World& world) : world_(world) {}

  void Add(SkeletonPlayer& player) { players_.push_back(&player); }
  void Remove(SkeletonPlayer& player);
  size_t Count() const;

  void Animate() override;

 private:
  World& world_;
  std::vector<SkeletonPlayer*> players_;
  bool holes_ = false;
  bool animating_ = false;
};

}  // namespace engine
