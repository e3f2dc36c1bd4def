#pragma once

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace Valdrin::Enviroments {

// On the camera: reports how far the camera moved since it last looked, as old minus new.
class ParallaxCamera : public engine::Behaviour {
 public:
  using TranslateCallback = engine::Delegate<void(float deltaX, float deltaY)>;

  // The multicast onCameraTranslate: every callback is raised in the order added.
  std::vector<TranslateCallback> onCameraTranslate;
  float oldPositionX = 0;
  float oldPositionY = 0;

  void AddListener(TranslateCallback callback) { onCameraTranslate.push_back(std::move(callback)); }
  void RemoveListener(const TranslateCallback& callback);
  // The per-frame check; runs after the camera has been placed for the frame.
  void CheckMoved();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool started_ = false;
};

class ParallaxLayer : public engine::Behaviour {
 public:
  // 0 stays in place in the world, 1 moves with the camera.
  float parallaxFactor = 0;

  void Move(float delta);
};

// On the root of a section's background: passes the camera's movement to its child layers.
class ParallaxBackground : public engine::Behaviour {
 public:
  engine::Ref<ParallaxCamera> parallaxCamera;
  std::vector<engine::Ref<ParallaxLayer>> parallaxLayers;
  // The camera x the layers were placed for when built; the camera may move again before this
  // background's first frame (a level frames its start gate at once), and Start makes up for it.
  std::optional<float> placedForCameraX;

  void SetLayers();
  void Move(float deltaX, float deltaY);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool listening_ = false;
};

// Marks foreground decoration drawn over the hero.
class ForegroundTop : public engine::Behaviour {};

}  // namespace Valdrin::Enviroments
