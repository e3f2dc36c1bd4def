#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/render/Color.h"

namespace Valdrin::Art {

// RGBA pixels, 8 bits a channel, straight (not premultiplied) alpha, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  engine::Color At(int x, int y) const;
};

// How a shape is filled: one colour, a linear gradient between two points, or a radial one.
struct Paint {
  enum class Kind { None, Solid, Linear, Radial };
  Kind kind = Kind::None;
  engine::Color a, b;
  glm::vec2 from{0, 0}, to{0, 0};  // linear: the two ends; radial: centre, and (radius, 0)
};

struct Shape {
  enum class Kind { Rect, Circle, Ellipse, Polygon, Line, Ridge };
  Kind kind = Kind::Rect;
  // Rect: x, y, w, h; circle: cx, cy, r; ellipse: cx, cy, rx, ry; ridge: base y, amplitude,
  // waves, phase (a hill line across the sprite, filled down to the bottom).
  std::vector<float> box;
  std::vector<glm::vec2> points;  // polygon corners, or the line's path
  float radius = 0;               // rect corners; for a line, half its thickness
  Paint fill;
  engine::Color outline = engine::Color::Clear();
  float outlineWidth = 0;
  float opacity = 1;
};

struct SpriteRecipe {
  int width = 64;
  int height = 64;
  std::vector<Shape> shapes;
};

// The game's sprites as vector recipes (assets/sprites/), drawn into images at start-up.
// Every shape is an anti-aliased signed-distance fill with an optional outline centred on its edge.
class SpriteBook {
 public:
  // Throws std::runtime_error naming the file, the JSON path and the fault.
  static SpriteBook Load(const std::string& path);
  static SpriteBook Parse(const nlohmann::json& doc, const std::string& source);

  bool Has(std::string_view id) const { return recipes_.count(id) > 0; }
  const std::map<std::string, SpriteRecipe, std::less<>>& Recipes() const { return recipes_; }
  // Draws a recipe `scale` pixels per recipe unit; an empty image for an unknown id.
  Image Rasterise(std::string_view id, float scale = 1) const;
  static Image Rasterise(const SpriteRecipe& recipe, float scale = 1);
  // The marker drawn for ids that have no recipe: magenta and black checks.
  static Image MissingMarker(int size = 32);

 private:
  std::map<std::string, SpriteRecipe, std::less<>> recipes_;
};

}  // namespace Valdrin::Art
