#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"

namespace engine {

// 2D affine map: p' = x * p.x + y * p.y + t.
struct Affine2 {
  glm::vec2 x{1, 0};
  glm::vec2 y{0, 1};
  glm::vec2 t{0, 0};

  glm::vec2 Apply(glm::vec2 p) const { return x * p.x + y * p.y + t; }
  glm::vec2 ApplyVector(glm::vec2 v) const { return x * v.x + y * v.y; }
  Affine2 operator*(const Affine2& inner) const {
    return {ApplyVector(inner.x), ApplyVector(inner.y), Apply(inner.t)};
  }
  static Affine2 Translation(glm::vec2 t) { return {{1, 0}, {0, 1}, t}; }
  static Affine2 Trs(glm::vec2 t, float degrees, glm::vec2 scale);
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite by id, drawn as a `size` rectangle around `pivot` (0..1 of the size) in local space.
struct SpriteDraw {
  std::string spriteId;
  Affine2 transform;
  glm::vec2 size{1, 1};
  glm::vec2 pivot{0.5f, 0.5f};
  Color color;
  // Two-colour tint: rgb = tex.rgb * color.rgb + (1 - tex.rgb) * darkColor.rgb. Black (the
  // default) is plain tinting; white turns the whole sprite white (hit flashes).
  Color darkColor = Color::Black();
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
};

enum class ShapeKind { Rect, Ellipse, Polygon };

// A filled shape with an optional outline. Rect and ellipse span `size` centred on the local
// origin; a polygon uses `points` in local space.
struct ShapeDraw {
  ShapeKind kind = ShapeKind::Rect;
  Affine2 transform;
  glm::vec2 size{1, 1};
  std::vector<glm::vec2> points;
  Color fill;
  Color outline = Color::Clear();
  float outlineWidth = 0;
  float cornerRadius = 0;
};

struct LineDraw {
  std::vector<glm::vec2> points;
  float width = 0.1f;
  Color color;
  bool loop = false;
};

enum class TextAlign { Left, Center, Right };

// Text placed with its anchor point at `position`; `fontSize` in the list's units.
struct TextDraw {
  std::string text;
  glm::vec2 position{0, 0};
  float fontSize = 1;
  Color color;
  Color outline = Color::Clear();
  float outlineWidth = 0;
  TextAlign align = TextAlign::Center;
  // When non-zero the text wraps inside this width.
  float wrapWidth = 0;
};

// Restricts what follows, up to the matching PopClip, to an axis-aligned rectangle.
struct PushClip {
  glm::vec2 min{0, 0};
  glm::vec2 max{0, 0};
};
struct PopClip {};

using DrawItemData = std::variant<SpriteDraw, ShapeDraw, LineDraw, TextDraw, PushClip, PopClip>;

struct DrawItem {
  int sortingLayer = 0;
  int order = 0;
  std::uint32_t sequence = 0;
  DrawItemData data;
};

// The orthographic view of the world for this frame.
struct CameraView {
  glm::vec2 center{0, 0};
  // Half the visible height in world units; the width follows the window's aspect.
  float orthographicSize = 5;
  // Width over height of the camera's view; drawables that cull to the view read it.
  float aspect = 16.0f / 9.0f;
  Color background = Color::Rgb(0x1B1F3B);
};

// Everything a frame shows, in two passes: the world through the camera (y up), then the UI
// canvas in reference units (1920 x 1080, origin at the top-left, y down). Items within a pass are
// drawn by sorting layer, then order, then submission.
class DrawList {
 public:
  static constexpr float kCanvasWidth = 1920;
  static constexpr float kCanvasHeight = 1080;

  CameraView camera;
  std::vector<DrawItem> world;
  std::vector<DrawItem> canvas;

  // The item is built in place: moving a whole variant through a temporary made GCC's optimiser
  // report its inactive members as uninitialised.
  template <class Item>
  void AddWorld(Item&& item, int sortingLayer = 0, int order = 0) {
    DrawItem& added = world.emplace_back();
    added.sortingLayer = sortingLayer;
    added.order = order;
    added.sequence = next_++;
    if constexpr (std::is_same_v<std::decay_t<Item>, DrawItemData>)
      added.data = std::forward<Item>(item);
    else
      added.data.template emplace<std::decay_t<Item>>(std::forward<Item>(item));
  }
  // Canvas items keep submission order: the UI tree is already walked back to front.
  void AddCanvas(DrawItemData item) { canvas.push_back({0, 0, next_++, std::move(item)}); }
  void Clear();
  void Sort();

 private:
  struct SortKey {
    int layer;
    int order;
    std::uint32_t index;
  };
  std::uint32_t next_ = 0;
  std::vector<SortKey> keys_;
  std::vector<DrawItem> scratch_;
};

}  // namespace engine
