/*
 * Drives the main camera from the live rig that wins on priority. Each LateStep snaps that rig to
 * its target if it has just taken over, damps it towards the target, clamps it to its bounds,
 * copies its centre and size to the camera and then calls the listeners. The clamped position is
 * written back to the rig, while shake goes to the camera alone, so shake does not disturb the
 * next frame's follow.
 */
#include "engine/camera/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraShake.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Moves `value` towards `goal`, closing about 95 % of the gap in `damping` seconds.
float Damp(float value, float goal, float damping, float dt) {
  if (damping <= 0 || dt <= 0) return goal;
  // The exponential makes two half steps equal one full step, so the follow speed does not depend
  // on frame rate. With damping 0.5, a frame of 0.1 s closes about 45 % of the gap.
  float k = 1 - std::exp(-3.0f * dt / damping);
  return value + (goal - value) * k;
}

// Where the camera centre must go along one axis so that the target sits inside the dead zone.
// `offset` is the target's position relative to the camera centre, `extent` the full view size.
float FrameAxis(float centre, float target, float screen, float deadZone, float extent,
                bool& moves) {
  moves = true;
  if (deadZone >= 2) {
    moves = false;
    return centre;
  }
  float wanted = target - (screen - 0.5f) * extent;  // the centre that puts the target on `screen`
  float half = std::max(deadZone, 0.0f) * 0.5f * extent;
  if (std::abs(wanted - centre) <= half) {
    moves = false;
    return centre;
  }
  // Goes only far enough to put the target on the edge of the dead zone. With centre 0, target 10,
  // screen 0.5, deadZone 0.5 and extent 24, half is 6 and the result is 4.
  return wanted > centre ? wanted - half : wanted + half;
}

}  // namespace

void CameraRig::EngineEnable() {
  world().Get<CameraBrain>().Add(*this);
}

void CameraRig::EngineDisable() {
  world().Get<CameraBrain>().Remove(*this);
}

void CameraRig::UpdateRig(float deltaTime, float aspect) {
  GameObject* target = Follow.Get();
  if (!target) return;
  // Without a composer the defaults apply: target centred, no dead zone, no damping.
  FramingComposer fallback;
  const FramingComposer& c = Composer() ? *Composer() : fallback;
  glm::vec3 p = transform().Position();
  glm::vec3 t = target->transform().Position();
  glm::vec2 extent = HalfExtents(aspect) * 2.0f;
  bool movesX = false, movesY = false;
  float x = FrameAxis(p.x, t.x, c.screenX, c.deadZoneWidth, extent.x, movesX);
  float y = FrameAxis(p.y, t.y, c.screenY, c.deadZoneHeight, extent.y, movesY);
  if (movesX) x = Damp(p.x, x, c.xDamping, deltaTime);
  if (movesY) y = Damp(p.y, y, c.yDamping, deltaTime);
  transform().SetPosition({x, y, p.z});
}

// Ignores the dead zone as well as the damping, so the target lands exactly on its screen point.
void CameraRig::SnapToTarget(float aspect) {
  GameObject* target = Follow.Get();
  if (!target) return;
  FramingComposer fallback;
  const FramingComposer& c = Composer() ? *Composer() : fallback;
  glm::vec3 t = target->transform().Position();
  glm::vec2 extent = HalfExtents(aspect) * 2.0f;
  float z = transform().Position().z;
  transform().SetPosition(
      {t.x - (c.screenX - 0.5f) * extent.x, t.y - (c.screenY - 0.5f) * extent.y, z});
}

glm::vec2 CameraRig::Confine(glm::vec2 centre, float aspect) const {
  if (!confined_) return centre;
  glm::vec2 half = HalfExtents(aspect);
  for (int axis = 0; axis < 2; ++axis) {
    float lo = confineMin_[axis] + half[axis];
    float hi = confineMax_[axis] - half[axis];
    // std::clamp needs lo <= hi, which fails when the bounds are narrower than the view. With a
    // half view of 20, bounds 0..100 allow centres 20..80, while bounds 0..30 give the midpoint
    // 15.
    centre[axis] = lo <= hi ? std::clamp(centre[axis], lo, hi)
                            : (confineMin_[axis] + confineMax_[axis]) * 0.5f;
  }
  return centre;
}

glm::vec2 CameraRig::WorldToViewport(glm::vec2 world, float aspect) const {
  glm::vec3 p = transform().Position();
  // Dividing by the half extents gives -1..1 across the view, which is then mapped to 0..1.
  return ((world - glm::vec2(p.x, p.y)) / HalfExtents(aspect) + 1.0f) * 0.5f;
}

void CameraBrain::Add(CameraRig& rig) {
  // The number grows with each enable, so a rig that is enabled again becomes the newest and wins
  // ties.
  rig.enabledOrder_ = nextOrder_++;
  rigs_.push_back(&rig);
}

void CameraBrain::Remove(CameraRig& rig) {
  std::erase(rigs_, &rig);
  // Forgetting the rig makes it snap when it next goes live, and leaves no pointer that a later
  // rig at the same address could match.
  if (lastActive_ == &rig) lastActive_ = nullptr;
}

CameraRig* CameraBrain::ActiveRig() const {
  CameraRig* best = nullptr;
  for (CameraRig* r : rigs_)
    if (!best || r->priority > best->priority ||
        (r->priority == best->priority && r->enabledOrder_ > best->enabledOrder_))
      best = r;
  return best;
}

void CameraBrain::RemoveCameraMovedListener(const Delegate<void()>& listener) {
  // Takes out the first match only; a listener added twice stays registered once.
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it != listeners_.end()) listeners_.erase(it);
}

void CameraBrain::LateStep() {
  MoveCamera();
  auto listeners = listeners_;  // listeners may remove themselves
  for (auto& l : listeners)
    if (l.TargetAlive()) l();
}

void CameraBrain::MoveCamera() {
  Camera* camera = world_.Get<Renderer>().MainCamera();
  CameraRig* rig = ActiveRig();
  if (!camera || !rig) return;
  // A newly live rig starts framed instead of sliding in from wherever it was.
  if (rig != lastActive_) rig->SnapToTarget(camera->aspect);
  rig->UpdateRig(world_.time().DeltaTime(), camera->aspect);
  lastActive_ = rig;
  glm::vec3 p = rig->transform().Position();
  if (rig->Confined()) {
    glm::vec2 c = rig->Confine({p.x, p.y}, camera->aspect);
    p = {c.x, c.y, p.z};
    rig->transform().SetPosition(p);
  }
  glm::vec2 shake{0, 0};
  if (auto* listener = camera->GetComponent<CameraImpulseListener>())
    shake = world_.Get<CameraImpulses>().Offset() * listener->gain;
  float z = camera->transform().Position().z;
  camera->transform().SetPosition({p.x + shake.x, p.y + shake.y, z});
  camera->orthographicSize = rig->orthographicSize;
}

}  // namespace engine
