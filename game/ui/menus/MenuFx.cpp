/*
 * Plays a one-shot effect in which an image grows while it fades out, on unscaled time so that a
 * paused game does not hold it. The image stays transparent between plays.
 */
#include "game/ui/menus/MenuFx.h"

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Valdrin::UI {

void MenuFx::Awake() {
  if (!image) image = GetComponent<engine::Image>();
  if (image) image->color.a = 0;
}

void MenuFx::Stop() {
  scaleTween_.Kill();
  fadeTween_.Kill();
  if (image) image->color.a = 0;
}

bool MenuFx::IsPlaying() const {
  return scaleTween_.IsActive();
}

void MenuFx::Play() {
  // Ends a run still going, so two sets of tweens never drive the image together.
  Stop();
  ++playCount_;
  if (!image) return;
  auto& tweens = world().Get<engine::Tweens>();
  transform().SetLocalScale(glm::vec3(startScale));
  image->color.a = 1;
  scaleTween_ = tweens.Scale(transform(), endScale, duration).SetUnscaled().SetLink(*this);
  fadeTween_ =
      tweens.Fade(*image, 0, duration).SetEase(engine::Ease::InQuad).SetUnscaled().SetLink(*this);
}

}  // namespace Valdrin::UI
