/*
 * Scrolls background layers as the camera moves. The camera brain's moved event runs CheckMoved,
 * which hands the old position minus the new one to its listeners. ParallaxBackground passes the x
 * part on to its layers and ignores y. It subscribes in Awake, or in Start if no parallax camera
 * was found before, and unsubscribes when destroyed.
 */
#include "game/level/Parallax.h"

#include <algorithm>
#include <string>

#include "engine/camera/CameraRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace Valdrin::Enviroments {

// Erases the first match only, so a callback added twice stays subscribed once.
void ParallaxCamera::RemoveListener(const TranslateCallback& callback) {
  auto it = std::find(onCameraTranslate.begin(), onCameraTranslate.end(), callback);
  if (it != onCameraTranslate.end()) onCameraTranslate.erase(it);
}

void ParallaxCamera::OnEnable() {
  world().Get<engine::CameraBrain>().AddCameraMovedListener(
      engine::Delegate<void()>::Bind(this, &ParallaxCamera::CheckMoved));
}

void ParallaxCamera::OnDisable() {
  world().Get<engine::CameraBrain>().RemoveCameraMovedListener(
      engine::Delegate<void()>::Bind(this, &ParallaxCamera::CheckMoved));
}

void ParallaxCamera::Start() {
  oldPositionX = transform().Position().x;
  started_ = true;
}

void ParallaxCamera::CheckMoved() {
  // Before Start has stored the real x, the move would be measured from 0 and throw the layers far
  // off.
  if (!started_) return;
  glm::vec3 p = transform().Position();
  if (p.x == oldPositionX && p.y == oldPositionY) return;
  float deltaX = oldPositionX - p.x;
  float deltaY = oldPositionY - p.y;
  auto callbacks = onCameraTranslate;  // a listener may unsubscribe while being called
  // The copy can still hold a listener that an earlier one destroyed, hence the TargetAlive test.
  for (auto& c : callbacks)
    if (c && c.TargetAlive()) c(deltaX, deltaY);
  oldPositionX = p.x;
  oldPositionY = p.y;
}

void ParallaxLayer::Move(float delta) {
  glm::vec3 p = transform().LocalPosition();
  // With the camera going from 10 to 14, delta is -4, and a factor of 0.5 moves the layer by +2.
  p.x -= parallaxFactor * delta;
  transform().SetLocalPosition(p);
}

void ParallaxBackground::Awake() {
  // Listening from creation on, not from the first frame: a section built in the middle of a frame
  // (a level framing its start gate) would miss the camera's move at the end of that frame.
  if (!parallaxCamera) {
    if (engine::Camera* main = world().Get<engine::Renderer>().MainCamera())
      parallaxCamera = main->GetComponent<ParallaxCamera>();
  }
  if (!parallaxCamera) return;
  parallaxCamera->AddListener(
      ParallaxCamera::TranslateCallback::Bind(this, &ParallaxBackground::Move));
  listening_ = true;
  // The list must be filled before the catch-up move: placed for x 100 with the camera last seen
  // at 130, a layer shifts by 30 times its factor.
  SetLayers();
  // Later moves are reported from the camera's last seen x on.
  if (placedForCameraX) Move(*placedForCameraX - parallaxCamera->oldPositionX, 0);
}

void ParallaxBackground::Start() {
  // The flag prevents a second subscription, which would double every shift.
  if (!listening_) {
    if (!parallaxCamera) {
      if (engine::Camera* main = world().Get<engine::Renderer>().MainCamera())
        parallaxCamera = main->GetComponent<ParallaxCamera>();
    }
    if (parallaxCamera) {
      parallaxCamera->AddListener(
          ParallaxCamera::TranslateCallback::Bind(this, &ParallaxBackground::Move));
      listening_ = true;
    }
  }
  // Collects again, for layers that became children after Awake.
  SetLayers();
}

void ParallaxBackground::OnDestroy() {
  if (parallaxCamera)
    parallaxCamera->RemoveListener(
        ParallaxCamera::TranslateCallback::Bind(this, &ParallaxBackground::Move));
}

// Takes direct children only. The name carries the child's index, so numbers skip children that
// have no layer.
void ParallaxBackground::SetLayers() {
  parallaxLayers.clear();
  for (int i = 0; i < transform().ChildCount(); ++i) {
    engine::GameObject& child = transform().GetChild(i)->gameObject();
    if (auto* layer = child.GetComponent<ParallaxLayer>()) {
      child.name = "Layer-" + std::to_string(i);
      parallaxLayers.emplace_back(layer);
    }
  }
}

void ParallaxBackground::Move(float deltaX, float /*deltaY*/) {
  for (auto& layer : parallaxLayers)
    if (layer) layer->Move(deltaX);
}

}  // namespace Valdrin::Enviroments
