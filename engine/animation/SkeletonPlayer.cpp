/*
 * Plays animations on a skeleton and turns its pose into draw items. Initialize builds a new
 * skeleton and animation state, Advance moves them on in time, and Emit hands a sprite or shape
 * for each visible slot to the sink. Emit reads the world transforms as last computed, so a
 * changed pose shows only after Advance or Refresh. AnimationSystem advances the players it holds.
 */
#include "engine/animation/SkeletonPlayer.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

// Leaves `out` alone when there is no override; Emit relies on this to keep its default tints.
bool ColorOverrides::TryGetColor(std::string_view property, Color& out) const {
  auto it = colors_.find(property);
  if (it == colors_.end()) return false;
  out = it->second;
  return true;
}

bool SkeletonPlayer::Initialize(std::shared_ptr<const SkeletonData> data, std::string_view skin) {
  if (!data) return false;
  auto stateData = std::make_shared<AnimationStateData>(data);
  return Initialize(std::move(data), std::move(stateData), skin);
}

bool SkeletonPlayer::Initialize(std::shared_ptr<const SkeletonData> data,
                                std::shared_ptr<const AnimationStateData> stateData,
                                std::string_view skin) {
  if (!data || !stateData) return false;
  // Keeps the old pair alive until the next Advance, as this may be called from a callback of the
  // old state. state_ is copied, not moved, because its listeners are still needed below.
  retiredSkeleton_ = std::move(skeleton_);
  retiredState_ = state_;
  skeleton_ = std::make_shared<Skeleton>(std::move(data));
  auto state = std::make_shared<AnimationState>(std::move(stateData));
  if (state_) {
    // Listeners of the whole state (event relays) stay subscribed across a re-initialisation.
    state->onStart = state_->onStart;
    state->onEnd = state_->onEnd;
    state->onComplete = state_->onComplete;
    state->onEvent = state_->onEvent;
  }
  state_ = std::move(state);
  // An unknown skin only makes the result false; the player is set up and usable either way.
  bool ok = skin.empty() || skeleton_->SetSkin(skin);
  skeleton_->SetSlotsToSetupPose();
  skeleton_->UpdateWorldTransform();
  return ok;
}

void SkeletonPlayer::Advance(float deltaSeconds) {
  // Comes before the test of `freeze`, so a frozen player lets go of the old pair too.
  retiredSkeleton_.reset();
  retiredState_.reset();
  if (!skeleton_ || freeze) return;
  // Callbacks may replace this skeleton (Initialize) while it is being advanced.
  std::shared_ptr<Skeleton> skeleton = skeleton_;
  std::shared_ptr<AnimationState> state = state_;
  state->Update(deltaSeconds * timeScale);
  state->Apply(*skeleton);
  skeleton->UpdateWorldTransform();
}

// Applies the current state again without moving time on, and does so even while frozen.
void SkeletonPlayer::Refresh() {
  if (!skeleton_) return;
  std::shared_ptr<Skeleton> skeleton = skeleton_;
  std::shared_ptr<AnimationState> state = state_;
  state->Apply(*skeleton);
  skeleton->UpdateWorldTransform();
}

namespace {

// rgb = tex * light + (1 - tex) * dark; alpha = tex.a * light.a.
Color TwoColorTint(const Color& tex, const Color& light, const Color& dark) {
  // With light 1 and dark 0.2, a channel of 0.25 gives 0.25 + 0.75 * 0.2 = 0.4. A black dark
  // colour leaves a plain product.
  return {tex.r * light.r + (1 - tex.r) * dark.r, tex.g * light.g + (1 - tex.g) * dark.g,
          tex.b * light.b + (1 - tex.b) * dark.b, tex.a * light.a};
}

}  // namespace

void SkeletonPlayer::Emit(const Affine2& toTarget, const std::function<void(DrawItemData&&)>& sink,
                          Color tint) const {
  if (!skeleton_) return;
  Color main = Color::White(), dark = Color::Black();
  overrides.TryGetColor(ColorOverrides::kMainTint, main);
  main = main * tint;
  overrides.TryGetColor(ColorOverrides::kDarkTint, dark);
  const auto& slots = skeleton_->Slots();
  const auto& bones = skeleton_->Bones();
  for (int index : skeleton_->DrawOrder()) {
    const Slot& slot = slots[index];
    const Attachment* a = slot.attachment;
    if (!a) continue;
    Color light = slot.color * main;
    if (light.a <= 0) continue;
    Affine2 local = Affine2::Trs({a->x, a->y}, a->rotation, {a->scaleX, a->scaleY});
    // Read from right to left: attachment space to bone, bone to skeleton, skeleton to target.
    Affine2 transform = toTarget * bones[slot.data->bone].world * local;
    if (a->kind == AttachmentKind::Sprite) {
      SpriteDraw s;
      s.spriteId = a->spriteId;
      s.transform = transform;
      s.size = a->size;
      s.pivot = a->pivot;
      s.color = a->fill * light;
      // A sprite passes the dark colour on, as its texture is not known here; shapes have theirs
      // mixed in below.
      s.darkColor = dark;
      sink(std::move(s));
      continue;
    }
    ShapeDraw s;
    s.kind = a->kind == AttachmentKind::Rect      ? ShapeKind::Rect
             : a->kind == AttachmentKind::Ellipse ? ShapeKind::Ellipse
                                                  : ShapeKind::Polygon;
    s.transform = transform;
    s.size = a->size;
    s.points = a->points;
    s.fill = TwoColorTint(a->fill, light, dark);
    s.outline = TwoColorTint(a->outline, light, dark);
    s.outlineWidth = a->outlineWidth;
    s.cornerRadius = a->cornerRadius;
    sink(std::move(s));
  }
}

void AnimationSystem::Remove(SkeletonPlayer& player) {
  auto it = std::find(players_.begin(), players_.end(), &player);
  if (it == players_.end()) return;
  // Erasing during Animate would shift later players down one place, and its loop would skip one.
  // A null keeps the positions until the loop is done.
  if (animating_) {
    *it = nullptr;
    holes_ = true;
  } else {
    players_.erase(it);
  }
}

size_t AnimationSystem::Count() const {
  return std::count_if(players_.begin(), players_.end(), [](auto* p) { return p != nullptr; });
}

void AnimationSystem::Animate() {
  float scaled = world_.time().DeltaTime(), unscaled = world_.time().UnscaledDeltaTime();
  animating_ = true;
  // Indexed: callbacks may enable (append) or disable (leave a hole) skeletons meanwhile.
  for (size_t i = 0; i < players_.size(); ++i)
    if (SkeletonPlayer* p = players_[i]) p->Advance(p->unscaledTime ? unscaled : scaled);
  animating_ = false;
  if (holes_) {
    std::erase(players_, nullptr);
    holes_ = false;
  }
}

}  // namespace engine
