/*
 * Reads sprite recipes from JSON and paints them into RGBA images. Parse builds the palette first,
 * then each recipe on top of the one it extends; a fault throws with the source and the JSON path.
 * Rasterise takes the shapes in order and, for each pixel near one, turns a signed distance to the
 * edge into coverage, then blends the outline and after it the fill over what is already there.
 * Coordinates are in recipe units with y pointing down, and `scale` is the number of pixels per
 * unit.
 */
#include "app/art/SpriteBook.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"

namespace Valdrin::Art {

namespace {

using nlohmann::json;

// Carries what the parsing steps share. `source` is a reference, so the string must outlive the
// reader; the palette is filled by Parse and read by ColorOf.
struct Reader {
  const std::string& source;
  std::map<std::string, engine::Color, std::less<>> palette;

  // `path` is the place inside the JSON document, such as `/sprites/hero/size`. An empty path is
  // shown as `/`.
  [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
    throw std::runtime_error(fmt::format("{}: {}: {}", source, path.empty() ? "/" : path, what));
  }
  engine::Color ColorOf(const json& j, const std::string& path) const {
    if (!j.is_string()) Fail(path, "expected a colour such as \"#F2C14E\" or a palette name");
    std::string text = j.get<std::string>();
    // "name" or "name/alpha" (alpha 0..1) for palette entries.
    std::string name = text;
    // -1 stands for no alpha given, and the colour then keeps its own. The suffix works on hex
    // colours too: "#F2C14E/0.5" is split before the name is looked up.
    float alpha = -1;
    if (auto slash = text.find('/'); slash != std::string::npos) {
      name = text.substr(0, slash);
      try {
        alpha = std::stof(text.substr(slash + 1));
      } catch (const std::exception&) {
        Fail(path, "bad alpha in " + j.dump());
      }
    }
    engine::Color c;
    if (auto it = palette.find(name); it != palette.end()) c = it->second;
    else if (!engine::Color::Parse(name, c)) Fail(path, fmt::format("unknown colour {}", j.dump()));
    if (alpha >= 0) c.a = std::clamp(alpha, 0.0f, 1.0f);
    return c;
  }
  std::vector<float> Numbers(const json& j, const std::string& path, size_t count) const {
    if (!j.is_array() || j.size() != count) Fail(path, fmt::format("expected {} numbers", count));
    std::vector<float> out;
    for (auto& v : j) {
      if (!v.is_number()) Fail(path, fmt::format("expected {} numbers", count));
      out.push_back(v.get<float>());
    }
    return out;
  }
  std::vector<glm::vec2> Points(const json& j, const std::string& path, size_t min) const {
    if (!j.is_array() || j.size() < min) Fail(path, fmt::format("expected at least {} [x, y] points", min));
    std::vector<glm::vec2> out;
    for (size_t i = 0; i < j.size(); ++i) {
      auto p = Numbers(j[i], fmt::format("{}/{}", path, i), 2);
      out.push_back({p[0], p[1]});
    }
    return out;
  }
  // Only a missing key gives the fallback; a value of another type is an error even though the key
  // is optional.
  float Number(const json& j, const std::string& path, const char* key, float fallback) const {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) Fail(path + "/" + key, "expected a number");
    return it->get<float>();
  }
};

glm::vec2 BoxMin(const Shape& s);
glm::vec2 BoxMax(const Shape& s);

// The shape's geometry must be complete, because a gradient without its own points spans the
// shape's box. The rect [0, 10, 20, 40] gives a linear paint from (0, 10) to (0, 50), so y = 30
// lies half way between the two colours.
Paint ParsePaint(const Reader& r, const json& j, const std::string& path, const Shape& shape) {
  Paint p;
  if (j.is_string() && j.get<std::string>() == "none") return p;
  if (j.is_string()) {
    p.kind = Paint::Kind::Solid;
    p.a = p.b = r.ColorOf(j, path);
    return p;
  }
  auto bad = [&]() {
    r.Fail(path, "expected a colour, \"none\", {\"linear\": [top, bottom]} or {\"radial\": [centre, edge]}");
  };
  if (!j.is_object()) bad();
  glm::vec2 lo = BoxMin(shape), hi = BoxMax(shape);
  if (auto lin = j.find("linear"); lin != j.end()) {
    if (!lin->is_array() || lin->size() != 2) r.Fail(path + "/linear", "expected two colours");
    p.kind = Paint::Kind::Linear;
    p.a = r.ColorOf((*lin)[0], path + "/linear/0");
    p.b = r.ColorOf((*lin)[1], path + "/linear/1");
    p.from = {lo.x, lo.y};
    p.to = {lo.x, hi.y};
    // Points expects a list, so the single [x, y] is wrapped in an array; a fault in it is
    // therefore reported under `/from/0`.
    if (j.contains("from")) p.from = r.Points(json::array({j["from"]}), path + "/from", 1)[0];
    if (j.contains("to")) p.to = r.Points(json::array({j["to"]}), path + "/to", 1)[0];
    return p;
  }
  if (auto rad = j.find("radial"); rad != j.end()) {
    if (!rad->is_array() || rad->size() != 2) r.Fail(path + "/radial", "expected two colours");
    p.kind = Paint::Kind::Radial;
    p.a = r.ColorOf((*rad)[0], path + "/radial/0");
    p.b = r.ColorOf((*rad)[1], path + "/radial/1");
    p.from = (lo + hi) * 0.5f;
    // In a radial paint `to.x` is the radius and not a place, and PaintAt reads it that way. A 20
    // by 10 rect gets the radius 10, half its longer side.
    p.to = {std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f, 0};
    if (j.contains("center")) p.from = r.Points(json::array({j["center"]}), path + "/center", 1)[0];
    p.to.x = r.Number(j, path, "radius", p.to.x);
    return p;
  }
  bad();
  // Not reached, as bad() throws; the lambda is not marked noreturn, so the function still ends
  // with a return.
  return p;
}

// The first key found in this order sets the kind, so an object with both `rect` and `circle` is a
// rect. The geometry is read before the fill because ParsePaint measures the shape.
Shape ParseShape(const Reader& r, const json& j, const std::string& path) {
  if (!j.is_object()) r.Fail(path, "expected an object");
  Shape s;
  if (j.contains("rect")) {
    s.kind = Shape::Kind::Rect;
    s.box = r.Numbers(j["rect"], path + "/rect", 4);
    s.radius = r.Number(j, path, "radius", 0);
  } else if (j.contains("circle")) {
    s.kind = Shape::Kind::Circle;
    s.box = r.Numbers(j["circle"], path + "/circle", 3);
  } else if (j.contains("ellipse")) {
    s.kind = Shape::Kind::Ellipse;
    s.box = r.Numbers(j["ellipse"], path + "/ellipse", 4);
  } else if (j.contains("poly")) {
    s.kind = Shape::Kind::Polygon;
    s.points = r.Points(j["poly"], path + "/poly", 3);
  } else if (j.contains("star")) {
    // [cx, cy, outer radius, inner radius, points]: expanded into a polygon.
    auto v = r.Numbers(j["star"], path + "/star", 5);
    // The fraction is cut off, so 5.9 makes 5 points. The limit of 32 keeps the polygon to 64
    // corners.
    int n = static_cast<int>(v[4]);
    if (n < 3 || n > 32) r.Fail(path + "/star", "expected 3..32 points");
    s.kind = Shape::Kind::Polygon;
    for (int i = 0; i < 2 * n; ++i) {
      // Starts at -90 degrees, which is straight up because y points down, and alternates outer
      // and inner corners. With n = 5 there are 10 corners, 36 degrees apart.
      float a = -1.5707963f + i * 3.14159265f / n;
      float rad = i % 2 ? v[3] : v[2];
      s.points.push_back({v[0] + rad * std::cos(a), v[1] + rad * std::sin(a)});
    }
  } else if (j.contains("line")) {
    s.kind = Shape::Kind::Line;
    s.points = r.Points(j["line"], path + "/line", 2);
    // Half the thickness is the distance from the centre line to the edge, which is how the bounds
    // and Distance use it.
    s.radius = r.Number(j, path, "thickness", 4) * 0.5f;
  } else if (j.contains("ridge")) {
    s.kind = Shape::Kind::Ridge;
    s.box = r.Numbers(j["ridge"], path + "/ridge", 4);
  } else {
    r.Fail(path, "expected one of rect, circle, ellipse, poly, star, line, ridge");
  }
  if (j.contains("fill")) s.fill = ParsePaint(r, j["fill"], path + "/fill", s);
  else if (s.kind != Shape::Kind::Line) r.Fail(path + "/fill", "missing (use \"none\" for an outline only)");
  if (j.contains("outline")) {
    s.outline = r.ColorOf(j["outline"], path + "/outline");
    s.outlineWidth = r.Number(j, path, "width", 3);
  }
  // Lines alone may leave out `fill`, so one that would draw nothing is caught here.
  if (s.kind == Shape::Kind::Line && s.fill.kind == Paint::Kind::None && s.outlineWidth <= 0)
    r.Fail(path, "a line needs a fill or an outline");
  s.opacity = std::clamp(r.Number(j, path, "opacity", 1), 0.0f, 1.0f);
  return s;
}

// Bounds of a shape, before its outline.
glm::vec2 BoxMin(const Shape& s) {
  switch (s.kind) {
    case Shape::Kind::Rect: return {s.box[0], s.box[1]};
    case Shape::Kind::Circle: return {s.box[0] - s.box[2], s.box[1] - s.box[2]};
    case Shape::Kind::Ellipse: return {s.box[0] - s.box[2], s.box[1] - s.box[3]};
    // A ridge has no left or right end. The two waves weigh 0.6 and 0.4, so together they rise at
    // most |box[1]| above box[0]. Rasterise cuts the huge bounds to the image.
    case Shape::Kind::Ridge: return {-1e6f, s.box[0] - std::abs(s.box[1])};
    default: {
      glm::vec2 lo{std::numeric_limits<float>::max()};
      for (auto p : s.points) lo = glm::min(lo, p);
      return lo - glm::vec2(s.radius);
    }
  }
}

glm::vec2 BoxMax(const Shape& s) {
  switch (s.kind) {
    case Shape::Kind::Rect: return {s.box[0] + s.box[2], s.box[1] + s.box[3]};
    case Shape::Kind::Circle: return {s.box[0] + s.box[2], s.box[1] + s.box[2]};
    case Shape::Kind::Ellipse: return {s.box[0] + s.box[2], s.box[1] + s.box[3]};
    // A ridge is filled all the way down, so a linear paint meant to change within the sprite
    // needs its own `to`.
    case Shape::Kind::Ridge: return {1e6f, 1e6f};
    default: {
      glm::vec2 hi{std::numeric_limits<float>::lowest()};
      for (auto p : s.points) hi = glm::max(hi, p);
      return hi + glm::vec2(s.radius);
    }
  }
}

// Limiting t to 0..1 keeps the nearest point on the segment: from (0, 0) to (10, 0), the point
// (13, 4) gets t = 1 and distance 5. A segment of no length is treated as the point a.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  glm::vec2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0;
  return glm::length(p - (a + ab * t));
}

// Signed distance in recipe units: negative inside.
float Distance(const Shape& s, glm::vec2 p, float width) {
  switch (s.kind) {
    case Shape::Kind::Rect: {
      glm::vec2 half{s.box[2] * 0.5f, s.box[3] * 0.5f};
      glm::vec2 c = glm::vec2(s.box[0], s.box[1]) + half;
      // Larger corner circles would not fit: a 20 by 10 rect with radius 8 uses 5.
      float r = std::min({s.radius, half.x, half.y});
      // q is measured from the box left after the corner radius is taken off. Its positive part
      // covers points beyond that box, its larger component the points within. With half sides of
      // 5, radius 2 and a point 7 to the right of the centre, q.x = 7 - 5 + 2 = 4 and the result
      // is 4 - 2 = 2.
      glm::vec2 q = glm::abs(p - c) - half + r;
      return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
    }
    case Shape::Kind::Circle: return glm::length(p - glm::vec2(s.box[0], s.box[1])) - s.box[2];
    case Shape::Kind::Ellipse: {
      // Scaling to a unit circle keeps the sign right, but the distance is an estimate: with radii
      // 10 and 5, a point 20 to the right of the centre gives (2 - 1) * 5 = 5, not 10.
      glm::vec2 q = (p - glm::vec2(s.box[0], s.box[1])) / glm::vec2(s.box[2], s.box[3]);
      return (glm::length(q) - 1) * std::min(s.box[2], s.box[3]);
    }
    case Shape::Kind::Ridge: {
      float x = p.x / std::max(1.0f, width);
      // Whole multiples of `waves` only, so the ridge ends where it starts and repeated pieces of a
      // backdrop join without a step.
      float y = s.box[0] - s.box[1] * (0.6f * std::sin(6.2831853f * (s.box[2] * x + s.box[3])) +
                                       0.4f * std::sin(6.2831853f * (2 * s.box[2] * x + 1.7f * s.box[3])));
      // Negative below the wave, where the ridge is filled. This is the vertical gap and not the
      // shortest distance.
      return y - p.y;
    }
    case Shape::Kind::Line: {
      float d = std::numeric_limits<float>::max();
      for (size_t i = 1; i < s.points.size(); ++i) d = std::min(d, SegmentDistance(p, s.points[i - 1], s.points[i]));
      return d - s.radius;
    }
    case Shape::Kind::Polygon: {
      float d = std::numeric_limits<float>::max();
      bool inside = false;
      size_t n = s.points.size();
      // j trails i and starts at the last point, so the edge that closes the polygon is included.
      for (size_t i = 0, j = n - 1; i < n; j = i++) {
        glm::vec2 a = s.points[j], b = s.points[i];
        d = std::min(d, SegmentDistance(p, a, b));
        // Even-odd test: `inside` flips at each edge crossed by a ray to the right. The first
        // condition is false for a level edge, so a.y - b.y is not zero when it divides.
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
      }
      return inside ? -d : d;
    }
  }
  return 1e9f;
}

// Beyond either end the nearest colour holds. With no length to divide by, a linear paint gives
// its first colour and a radial one its second.
engine::Color PaintAt(const Paint& paint, glm::vec2 p) {
  switch (paint.kind) {
    case Paint::Kind::Linear: {
      glm::vec2 ab = paint.to - paint.from;
      float len2 = glm::dot(ab, ab);
      float t = len2 > 0 ? std::clamp(glm::dot(p - paint.from, ab) / len2, 0.0f, 1.0f) : 0;
      return engine::Lerp(paint.a, paint.b, t);
    }
    case Paint::Kind::Radial: {
      float t = paint.to.x > 0 ? std::clamp(glm::length(p - paint.from) / paint.to.x, 0.0f, 1.0f) : 1;
      return engine::Lerp(paint.a, paint.b, t);
    }
    default: return paint.a;
  }
}

void BlendOver(float* dst, engine::Color c, float coverage) {
  float a = c.a * coverage;
  if (a <= 0) return;
  float outA = a + dst[3] * (1 - a);
  for (int k = 0; k < 3; ++k) {
    float src = k == 0 ? c.r : k == 1 ? c.g : c.b;
    dst[k] = outA > 0 ? (src * a + dst[k] * dst[3] * (1 - a)) / outA : 0;
  }
  dst[3] = outA;
}

}  // namespace

engine::Color Image::At(int x, int y) const {
  // Rows follow each other with four bytes a pixel: in an image 10 wide, x = 1 and y = 2 start at
  // (2 * 10 + 1) * 4 = 84. Both coordinates must lie inside the image.
  const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

SpriteBook SpriteBook::Load(const std::string& path) { return Parse(engine::LoadJsonBook(path), path); }

SpriteBook SpriteBook::Parse(const json& doc, const std::string& source) {
  Reader r{source, {}};
  if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object())
    r.Fail("/sprites", "expected an object of sprite recipes by id");
  if (auto pal = doc.find("palette"); pal != doc.end()) {
    if (!pal->is_object()) r.Fail("/palette", "expected an object of colours by name");
    // Entries are read in key order and ColorOf sees those already stored, so a colour may refer
    // to an entry that sorts before it, as in "b": "a/0.5".
    for (auto& [name, value] : pal->items()) r.palette[name] = r.ColorOf(value, "/palette/" + name);
  }
  SpriteBook book;
  const json& sprites = doc["sprites"];
  // Recipes may extend another one: its shapes come first, then their own.
  std::vector<std::string> resolving;
  // Works depth first: a base is finished before the recipe that extends it, and finished recipes
  // are reused, so the order of the ids does not matter.
  std::function<const SpriteRecipe&(const std::string&, const std::string&)> resolve =
      [&](const std::string& id, const std::string& from) -> const SpriteRecipe& {
    if (auto done = book.recipes_.find(id); done != book.recipes_.end()) return done->second;
    std::string path = "/sprites/" + id;
    if (!sprites.contains(id)) r.Fail(from, fmt::format("extends unknown sprite '{}'", id));
    // `resolving` is the chain under way. If a extends b and b extends a, it holds [a, b] when a
    // is asked for again; without this test the recursion would not end.
    if (std::find(resolving.begin(), resolving.end(), id) != resolving.end())
      r.Fail(path + "/extends", "extends itself through a cycle");
    resolving.push_back(id);
    const json& j = sprites[id];
    if (!j.is_object()) r.Fail(path, "expected an object");
    SpriteRecipe recipe;
    if (auto base = j.find("extends"); base != j.end()) {
      if (!base->is_string()) r.Fail(path + "/extends", "expected a sprite id");
      // Assigned as a copy, so the size and shapes added below do not change the base.
      recipe = resolve(base->get<std::string>(), path + "/extends");
    }
    if (j.contains("size")) {
      auto size = r.Numbers(j["size"], path + "/size", 2);
      if (size[0] < 1 || size[1] < 1 || size[0] > 4096 || size[1] > 4096)
        r.Fail(path + "/size", "expected a width and height of 1..4096");
      recipe.width = static_cast<int>(size[0]);
      recipe.height = static_cast<int>(size[1]);
    }
    if (auto shapes = j.find("shapes"); shapes != j.end()) {
      if (!shapes->is_array()) r.Fail(path + "/shapes", "expected an array");
      for (size_t i = 0; i < shapes->size(); ++i)
        recipe.shapes.push_back(ParseShape(r, (*shapes)[i], fmt::format("{}/shapes/{}", path, i)));
    }
    if (recipe.shapes.empty()) r.Fail(path + "/shapes", "a sprite needs at least one shape");
    resolving.pop_back();
    return book.recipes_[id] = std::move(recipe);
  };
  for (auto& [id, j] : sprites.items()) resolve(id, "/sprites/" + id);
  return book;
}

// An unknown id gives a default Image and no exception.
Image SpriteBook::Rasterise(std::string_view id, float scale) const {
  auto it = recipes_.find(id);
  return it == recipes_.end() ? Image{} : Rasterise(it->second, scale);
}

Image SpriteBook::Rasterise(const SpriteRecipe& recipe, float scale) {
  Image img;
  // Rounded to the nearest pixel, but at least 1: 33 units at scale 0.5 give lround(16.5) = 17.
  img.width = std::max(1, static_cast<int>(std::lround(recipe.width * scale)));
  img.height = std::max(1, static_cast<int>(std::lround(recipe.height * scale)));
  std::vector<float> acc(static_cast<size_t>(img.width) * img.height * 4, 0.0f);
  float pixel = 1.0f / scale;  // one pixel in recipe units, for anti-aliasing
  for (const Shape& s : recipe.shapes) {
    // The outline reaches half its width past the edge, and the soft edge needs up to a pixel
    // more; tighter bounds would clip them.
    float grow = s.outlineWidth * 0.5f + pixel;
    glm::vec2 lo = BoxMin(s) - grow, hi = BoxMax(s) + grow;
    int x0 = std::max(0, static_cast<int>(std::floor(lo.x * scale)));
    int y0 = std::max(0, static_cast<int>(std::floor(lo.y * scale)));
    int x1 = std::min(img.width, static_cast<int>(std::ceil(hi.x * scale)));
    int y1 = std::min(img.height, static_cast<int>(std::ceil(hi.y * scale)));
    float halfOutline = s.outlineWidth * 0.5f;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        // Sampled at the pixel's centre: x = 3 at scale 2 is 3.5 * 0.5 = 1.75 units.
        glm::vec2 p{(x + 0.5f) * pixel, (y + 0.5f) * pixel};
        float d = Distance(s, p, static_cast<float>(recipe.width));
        if (d > halfOutline + pixel) continue;
        float* dst = &acc[(static_cast<size_t>(y) * img.width + x) * 4];
        bool filled = s.fill.kind != Paint::Kind::None;
        engine::Color fill = filled ? PaintAt(s.fill, p) : engine::Color::Clear();
        if (s.outlineWidth > 0) {
          // Coverage is 0.5 on the outline's outer edge, 1 from half a pixel inside it and 0 from
          // half a pixel outside.
          float cov = std::clamp(0.5f - (d - halfOutline) / pixel, 0.0f, 1.0f);
          // Under an opaque fill the outline may run to the middle (no seam at its inner edge);
          // under a see-through fill, or none, it is a band on the edge.
          if (fill.a < 1) cov *= std::clamp(0.5f + (d + halfOutline) / pixel, 0.0f, 1.0f);
          BlendOver(dst, s.outline, cov * s.opacity);
        }
        if (filled) {
          // The fill begins at the outline's inner edge: with an outline 3 wide it is half covered
          // at d = -1.5. It is blended second, so it hides the outline that runs beneath it.
          float cov = std::clamp(0.5f - (d + halfOutline) / pixel, 0.0f, 1.0f);
          BlendOver(dst, fill, cov * s.opacity);
        }
      }
    }
  }
  img.rgba.resize(acc.size());
  for (size_t i = 0; i < acc.size(); ++i)
    img.rgba[i] = static_cast<std::uint8_t>(std::lround(std::clamp(acc[i], 0.0f, 1.0f) * 255));
  return img;
}

Image SpriteBook::MissingMarker(int size) {
  Image img;
  img.width = img.height = size;
  img.rgba.resize(static_cast<size_t>(size) * size * 4);
  // Gives four squares a side, such as cells of 8 for size 32. The minimum of 1 keeps sizes below
  // 4 from dividing by zero.
  int cell = std::max(1, size / 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
      std::uint8_t* p = &img.rgba[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = magenta ? 255 : 0, p[1] = 0, p[2] = magenta ? 255 : 0, p[3] = 255;
    }
  return img;
}

}  // namespace Valdrin::Art
