#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {

class Camera;
class World;

// How a rig frames its target: where on screen the target should sit, and a dead zone around
// that point, in fractions of the screen, inside which the target moves without moving the
// camera. Width 0 follows at once; width 2 (or more) covers the whole screen, so the camera holds
// still along x. The game reads and changes these while it runs.
class FramingComposer : public Component {
 public:
  float screenX = 0.5f;
  float screenY = 0.5f;
  float deadZoneWidth = 0;
  float deadZoneHeight = 0;
  // Seconds the camera takes to close most of the gap once the target leaves the dead zone; 0
  // closes it in the same frame.
  float xDamping = 0;
  float yDamping = 0;
};

// A camera position that can drive the main camera: follows its `Follow` target through the
// FramingComposer on the same object, or stays where it is placed when it has no target (a fixed
// camera). Of the live rigs, the one with the highest priority drives the main camera; among
// equals, the one enabled last.
class CameraRig : public Component {
 public:
  Ref<GameObject> Follow;
  // Half the visible height in world units.
  float orthographicSize = 12;
  int priority = 0;

  FramingComposer* Composer() const { return GetComponent<FramingComposer>(); }
  // Moves the rig so its target is framed; aspect is the view's width over height.
  void UpdateRig(float deltaTime, float aspect);
  // Snaps to the target with no damping (after a cut or a teleport).
  void SnapToTarget(float aspect);
  // (0,0) bottom-left to (1,1) top-right of this rig's view.
  glm::vec2 WorldToViewport(glm::vec2 world, float aspect) const;
  glm::vec2 HalfExtents(float aspect) const {
    return {orthographicSize * aspect, orthographicSize};
  }

  // Keeps the view inside a world rectangle (a map's bounds): nothing beyond its edges shows.
  // Along an axis where the rectangle is smaller than the view, the view is centred on it.
  void ConfineTo(glm::vec2 min, glm::vec2 max) {
    confined_ = true;
    confineMin_ = min;
    confineMax_ = max;
  }
  void ClearConfiner() { confined_ = false; }
  bool Confined() const { return confined_; }
  // The centre nearest to `centre` whose view stays inside the rectangle.
  glm::vec2 Confine(glm::vec2 centre, float aspect) const;

 protected:
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  friend class CameraBrain;
  unsigned long long enabledOrder_ = 0;
  bool confined_ = false;
  glm::vec2 confineMin_{0, 0};
  glm::vec2 confineMax_{0, 0};
};

// Moves the main camera to the live rig with the highest priority after LateUpdate, and adds the
// shake of the impulse listener on the camera.
class CameraBrain : public System {
 public:
  explicit CameraBrain(World& world) : world_(world) {}

  void Add(CameraRig& rig);
  void Remove(CameraRig& rig);
  CameraRig* ActiveRig() const;
  // Called after the main camera has moved each frame (parallax layers follow it here, so they
  // never lag a frame behind).
  void AddCameraMovedListener(Delegate<void()> listener) {
    listeners_.push_back(std::move(listener));
  }
  void RemoveCameraMovedListener(const Delegate<void()>& listener);

  int Order() const override { return 100; }
  void LateStep() override;

 private:
  void MoveCamera();

  World& world_;
  std::vector<CameraRig*> rigs_;
  std::vector<Delegate<void()>> listeners_;
  unsigned long long nextOrder_ = 1;
  CameraRig* lastActive_ = nullptr;
};

}  // namespace engine
