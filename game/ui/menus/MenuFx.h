#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace Valdrin::UI {

// A burst on a menu (the upgrade flash, the rank-up ring): the image grows and fades out on real
// time. Play restarts it from the beginning.
class MenuFx : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> image;
  float duration = 0.6f;
  float startScale = 0.6f;
  float endScale = 1.5f;

  void Play();
  void Stop();
  bool IsPlaying() const;
  int PlayCount() const { return playCount_; }

 protected:
  void Awake() override;

 private:
  engine::Tween scaleTween_;
  engine::Tween fadeTween_;
  int playCount_ = 0;
};

}  // namespace Valdrin::UI
