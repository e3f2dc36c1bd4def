/*
 * Turns the enabled drawables and one camera into a DrawList. Both kinds of component register
 * with their world's Renderer in EngineEnable and leave in EngineDisable, so its non-owning
 * pointer lists rely on each enable being paired with a disable. BuildDrawList copies the camera
 * settings, then lets the drawables append themselves in registration order, each passing its
 * sorting layer and order.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Affine2 WorldAffine(const Transform& transform) {
  glm::mat4 m = transform.LocalToWorld();
  // glm indexes by column: 0 and 1 are the x and y axes, 3 is the translation; z is dropped.
  return {{m[0][0], m[0][1]}, {m[1][0], m[1][1]}, {m[3][0], m[3][1]}};
}

void Drawable::EngineEnable() { world().Get<Renderer>().Add(*this); }
void Drawable::EngineDisable() { world().Get<Renderer>().Remove(*this); }

void Renderer::Remove(Drawable& d) { std::erase(drawables_, &d); }
void Renderer::RemoveCamera(Camera& c) { std::erase(cameras_, &c); }

Camera* Renderer::MainCamera() const {
  for (Camera* c : cameras_)
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return cameras_.empty() ? nullptr : cameras_.front();
}

void Renderer::BuildDrawList(DrawList& list) {
  // Without a camera the list keeps the camera values it came with.
  if (Camera* cam = MainCamera()) {
    glm::vec3 p = cam->transform().Position();
    list.camera.center = {p.x, p.y};
    list.camera.orthographicSize = cam->orthographicSize;
    list.camera.aspect = cam->aspect;
    list.camera.background = cam->background;
  }
  for (Drawable* d : drawables_) d->Draw(list);
}

void Camera::EngineEnable() { world().Get<Renderer>().AddCamera(*this); }
void Camera::EngineDisable() { world().Get<Renderer>().RemoveCamera(*this); }

glm::vec2 Camera::ViewportToWorld(glm::vec2 viewport) const {
  glm::vec3 p = transform().Position();
  // Maps 0..1 to -1..1 first: with size 5 and aspect 2, viewport (0.75, 0.5) lands 5 units right
  // of the camera.
  return glm::vec2(p.x, p.y) + (viewport * 2.0f - 1.0f) * HalfExtents();
}

glm::vec2 Camera::WorldToViewport(glm::vec2 world) const {
  glm::vec3 p = transform().Position();
  return ((world - glm::vec2(p.x, p.y)) / HalfExtents() + 1.0f) * 0.5f;
}

void SpriteRenderer::Draw(DrawList& list) {
  SpriteDraw s;
  s.spriteId = spriteId;
  s.transform = WorldAffine(transform());
  if (flipX) s.transform.x = -s.transform.x;
  if (flipY) s.transform.y = -s.transform.y;
  s.size = size;
  s.pivot = pivot;
  s.color = color;
  s.fillAmount = fillAmount;
  s.fillMethod = fillMethod;
  list.AddWorld(std::move(s), sortingLayer, orderInLayer);
}

void TextRenderer::Draw(DrawList& list) {
  if (text.empty()) return;
  TextDraw t;
  t.text = text;
  glm::vec3 p = transform().Position();
  t.position = {p.x, p.y};
  // The sign is dropped so that a y scale of -2 doubles the font size instead of making it
  // negative.
  float scale = std::abs(transform().LossyScale().y);
  t.fontSize = fontSize * scale;
  t.color = color;
  t.outline = outline;
  t.outlineWidth = outlineWidth * scale;
  t.align = align;
  list.AddWorld(std::move(t), sortingLayer, orderInLayer);
}

}  // namespace engine
