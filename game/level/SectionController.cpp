/*
 * Sets up the camera for one section and then decides each frame whether it may follow the hero
 * sideways. FrameStart places the rig before the hero is there, InitSection ties it to the hero,
 * and LateUpdate sets the composer's dead-zone width: 0 to follow, 2 to hold still. A section with
 * a fixed camera swaps to it once InitSection and Start have both run, in either order.
 */
#include "game/level/SectionController.h"

#include "engine/core/World.h"
#include "game/level/LevelHero.h"

namespace Valdrin::Maps {

void SectionController::Awake() {
  cameraMain = world().Get<engine::Renderer>().MainCamera();
}

void SectionController::FrameStart(engine::CameraRig* rig) {
  if (!rig) return;
  if (cameraSize > 0) rig->orthographicSize = cameraSize;
  // With both corners at their default of 0 there is no map rectangle, and the rig's limits are
  // left alone.
  if (mapMax.x > mapMin.x) rig->ConfineTo(mapMin, mapMax);
  glm::vec3 at =
      cameraStart ? cameraStart->transform().Position() : glm::vec3((mapMin + mapMax) * 0.5f, 0);
  rig->transform().SetPosition({at.x, at.y, rig->transform().Position().z});
}

void SectionController::InitSection(engine::CameraRig* rig, bool haveChest) {
  rig_ = rig;
  if (rig && mapMax.x > mapMin.x) rig->ConfineTo(mapMin, mapMax);
  if (rig) {
    // A fixed-camera section before this one switched the rig off; this section needs it back.
    if (!isFixCamera && !rig->gameObject().activeSelf()) rig->gameObject().SetActive(true);
    rig->Follow = CurrentHeroObject(world());
    if (cameraSize > 0) rig->orthographicSize = cameraSize;
    Composer = rig->Composer();
  }
  if (Composer) {
    Composer->deadZoneWidth = 0;
    // Left at 2 by a fixed-camera section: follow vertically again.
    if (!isFixCamera && Composer->deadZoneHeight >= 2) Composer->deadZoneHeight = 0;
  }
  if (chest) chest->SetActive(haveChest);
  if (isFixCamera && Composer) {
    Composer->deadZoneWidth = 2;
    Composer->deadZoneHeight = 2;
  }
  // The first section is set up after its first frame (the level waits for the transition).
  if (started_) SwitchToFixedCamera();
}

void SectionController::Start() {
  started_ = true;
  SwitchToFixedCamera();
}

void SectionController::SwitchToFixedCamera() {
  // switched_ is set only past this test, so a call that comes before the composer is known
  // changes nothing and a later one can still make the swap.
  if (switched_ || !isFixCamera || !Composer || !fixCamera) return;
  switched_ = true;
  if (rig_) rig_->gameObject().SetActive(false);
  fixCamera->SetActive(true);
}

void SectionController::CameraFollow(bool value) {
  if (Composer) Composer->deadZoneWidth = value ? 0.0f : 2.0f;
}

void SectionController::LateUpdate() {
  DetectWallSide();
}

void SectionController::DetectWallSide() {
  engine::GameObject* hero = CurrentHeroObject(world());
  if (!hero || StopDetectWallSide || isFixCamera) return;
  if (!cameraMain) cameraMain = world().Get<engine::Renderer>().MainCamera();
  if (!cameraMain || !leftSideMap || !rightSideMap) return;
  auto viewportX = [&](engine::GameObject& o) {
    glm::vec3 p = o.transform().Position();
    return cameraMain->WorldToViewport({p.x, p.y}).x;
  };
  float a = viewportX(*leftSideMap);
  float b = viewportX(*rightSideMap);
  float c = viewportX(*hero);
  // Holds only while the hero is in the half of the view next to the visible map end. With the
  // left end at 0.1 and the hero at 0.3 the camera stays; once the hero passes 0.5, with the right
  // end still beyond 1, it follows again.
  if ((a > 0 && c < 0.5f) || (b < 1 && c > 0.5f)) {
    if (Composer) Composer->deadZoneWidth = 2;
    camIsFollowing = false;
  } else if (!camIsFollowing) {
    // Written once on release, not every frame, so a width set later through CameraFollow lasts
    // until the next hold.
    if (Composer) Composer->deadZoneWidth = 0;
    camIsFollowing = true;
  }
}

}  // namespace Valdrin::Maps
