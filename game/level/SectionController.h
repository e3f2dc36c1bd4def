#pragma once

#include "engine/camera/CameraRig.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace Valdrin::Maps {

// At the root of every section: points the following camera at the hero and holds the camera
// still when an end of the map comes on screen and the hero walks towards it.
class SectionController : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> leftSideMap;
  engine::Ref<engine::GameObject> rightSideMap;
  engine::Ref<engine::GameObject> chest;
  bool isFixCamera = false;
  engine::Ref<engine::GameObject> fixCamera;
  engine::Ref<engine::Camera> cameraMain;
  bool camIsFollowing = true;
  engine::Ref<engine::FramingComposer> Composer;
  // While true the map-end check is suspended (an arena fight owns the camera).
  bool StopDetectWallSide = false;
  // Half the view's height for this section (from its file); 0 keeps the rig's.
  float cameraSize = 0;
  // The map's world rectangle (the camera shows nothing beyond it) and where the camera looks
  // before the hero arrives (the gate the level starts from).
  glm::vec2 mapMin{0, 0};
  glm::vec2 mapMax{0, 0};
  engine::Ref<engine::GameObject> cameraStart;
  // Points the following camera at the section before the hero is there: the level's first
  // frames show the start gate, not the map's corner.
  void FrameStart(engine::CameraRig* rig);

  void InitSection(engine::CameraRig* rig, bool haveChest);
  // Dead-zone width 0 when true, else 2. Sections may bind it to an animation event.
  void CameraFollow(bool value);
  // The map-end check; LateUpdate runs it every frame.
  void DetectWallSide();

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void SwitchToFixedCamera();

  engine::Ref<engine::CameraRig> rig_;
  bool started_ = false;
  bool switched_ = false;
};

}  // namespace Valdrin::Maps
