#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/System.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class Transform;
class World;

// The 2D affine part of a transform's local-to-world matrix.
Affine2 WorldAffine(const Transform& transform);

// A component that puts itself into the world pass of the draw list while active and enabled.
class Drawable : public Component {
 public:
  int sortingLayer = 0;
  int orderInLayer = 0;

  virtual void Draw(DrawList& list) = 0;

 protected:
  void EngineEnable() override;
  void EngineDisable() override;
};

// Collects the drawables and the main camera into the world pass each frame.
class Renderer : public System {
 public:
  explicit Renderer(World& world) : world_(world) {}

  void Add(Drawable& d) { drawables_.push_back(&d); }
  void Remove(Drawable& d);
  void AddCamera(Camera& c) { cameras_.push_back(&c); }
  void RemoveCamera(Camera& c);
  // The first enabled camera tagged "MainCamera", else the first enabled camera; may be null.
  Camera* MainCamera() const;
  size_t DrawableCount() const { return drawables_.size(); }

  int Order() const override { return 0; }
  void BuildDrawList(DrawList& list) override;

 private:
  World& world_;
  std::vector<Drawable*> drawables_;
  std::vector<Camera*> cameras_;
};

// Orthographic camera looking down the z axis.
class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color background = Color::Rgb(0x1B1F3B);
  // Width over height of the window; the front end keeps it current.
  float aspect = 16.0f / 9.0f;

  glm::vec2 ViewportToWorld(glm::vec2 viewport) const;
  // (0,0) bottom-left to (1,1) top-right of the view.
  glm::vec2 WorldToViewport(glm::vec2 world) const;
  glm::vec2 HalfExtents() const { return {orthographicSize * aspect, orthographicSize}; }

 protected:
  void EngineEnable() override;
  void EngineDisable() override;
};

// A sprite by id in the world, optionally flipped, optionally only partly shown (bars).
class SpriteRenderer : public Drawable {
 public:
  std::string spriteId;
  glm::vec2 size{1, 1};
  glm::vec2 pivot{0.5f, 0.5f};
  Color color;
  bool flipX = false;
  bool flipY = false;
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;

  void Draw(DrawList& list) override;
};

// A line of text in the world, anchored at its object's position; `fontSize` in world units,
// scaled by the object's vertical scale.
class TextRenderer : public Drawable {
 public:
  std::string text;
  float fontSize = 1;
  Color color;
  Color outline = Color::Clear();
  float outlineWidth = 0;
  TextAlign align = TextAlign::Center;

  void Draw(DrawList& list) override;
};

}  // namespace engine
