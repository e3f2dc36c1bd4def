/*
 * Turns a DrawList into SDL calls, world items first and canvas items over them. Each pass
 * supplies a map from its own units to output pixels; shapes, lines and partly filled or turned
 * sprites become triangles in those pixels, while upright full sprites and text are copied as
 * textures. Render stores the output size before drawing, because the culling tests read it. The
 * scratch lists, the vertex list and the clip stack are members reused from item to item, so
 * nothing in them outlives the item or pass that filled them.
 */
#include "app/sdl/DrawListRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "app/draw/Tessellate.h"
#include "app/sdl/SpriteAtlas.h"
#include "app/sdl/TextCache.h"

namespace Valdrin::App {

namespace {

using engine::DrawList;

SDL_Color ToSdl(engine::Color c) {
  // Clamping comes before the cast, so a channel of 1.2 becomes 255 instead of wrapping round; 0.5
  // gives 127.5, which rounds to 128.
  auto u8 = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
}

SDL_Vertex Vertex(glm::vec2 p, SDL_Color c, glm::vec2 uv = {0, 0}) {
  return {{p.x, p.y}, c, {uv.x, uv.y}};
}

// Merges one lambda per item type into a single callable for std::visit, so an item type that no
// lambda accepts fails to compile.
template <class... T>
struct Overloaded : T... {
  using T::operator()...;
};
template <class... T>
Overloaded(T...) -> Overloaded<T...>;

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, SpriteAtlas& atlas, TextCache& text)
    : renderer_(renderer), atlas_(atlas), text_(text) {}

// The smaller of the two ratios, so the whole canvas fits: an output of 1920 x 1200 gives min(1,
// 1.11) = 1.
float DrawListRenderer::CanvasScale(int width, int height) {
  return std::min(width / DrawList::kCanvasWidth, height / DrawList::kCanvasHeight);
}

// Splits the space left over equally between the two sides; at 1920 x 1200 the scale is 1 and the
// offset (0, 60).
glm::vec2 DrawListRenderer::CanvasOffset(int width, int height) {
  float s = CanvasScale(width, height);
  return {(width - DrawList::kCanvasWidth * s) * 0.5f, (height - DrawList::kCanvasHeight * s) * 0.5f};
}

// Inverse of the map used for the canvas pass. Pixels in the bars beside the canvas give
// coordinates outside it, and both sizes must be above 0 because the scale is the divisor.
glm::vec2 DrawListRenderer::WindowToCanvas(glm::vec2 pixel, int width, int height) {
  return (pixel - CanvasOffset(width, height)) / CanvasScale(width, height);
}

void DrawListRenderer::Render(const DrawList& list, int width, int height) {
  width_ = static_cast<float>(width);
  height_ = static_cast<float>(height);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_Color bg = ToSdl(list.camera.background);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(renderer_);
  // This mode governs the untextured triangles; textured draws follow the blend mode of their
  // texture.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  Pass world;
  // orthographicSize is half the visible height: 5 in a 1080 pixel output gives 108 pixels per
  // unit. The floor of 0.01 keeps the divisor above zero.
  world.unitsToPixels = height / (2 * std::max(0.01f, list.camera.orthographicSize));
  float k = world.unitsToPixels;
  glm::vec2 c = list.camera.center;
  // Puts the camera's centre in the middle of the output and turns y over. With k = 108, centre
  // (2, 3) and 1920 x 1080 the offset is (744, 864), so the point (2, 3) lands on 744 + 216 = 960
  // and 864 - 324 = 540.
  world.toScreen = {{k, 0}, {0, -k}, {width * 0.5f - c.x * k, height * 0.5f + c.y * k}};
  world.yUp = true;
  DrawPass(list.world, world, width, height);

  Pass canvas;
  canvas.unitsToPixels = CanvasScale(width, height);
  glm::vec2 o = CanvasOffset(width, height);
  canvas.toScreen = {{canvas.unitsToPixels, 0}, {0, canvas.unitsToPixels}, o};
  canvas.yUp = false;
  DrawPass(list.canvas, canvas, width, height);
  SDL_RenderSetClipRect(renderer_, nullptr);
  text_.EndFrame();
}

// Draws items in list order, later ones over earlier ones. Clip state is reset first, so a
// PushClip left open in one pass cannot cut the next.
void DrawListRenderer::DrawPass(const std::vector<engine::DrawItem>& items, const Pass& pass, int width,
                                int height) {
  clips_.clear();
  clippedOut_ = 0;
  SDL_RenderSetClipRect(renderer_, nullptr);
  for (const engine::DrawItem& item : items) {
    std::visit(Overloaded{
                   [&](const engine::SpriteDraw& s) { if (!clippedOut_) DrawSprite(s, pass); },
                   [&](const engine::ShapeDraw& s) { if (!clippedOut_) DrawShape(s, pass); },
                   [&](const engine::LineDraw& l) { if (!clippedOut_) DrawLine(l, pass); },
                   [&](const engine::TextDraw& t) { if (!clippedOut_) DrawText(t, pass); },
                   [&](const engine::PushClip& c) {
                     // Inside a hidden clip, nested pushes are only counted, so that each PopClip
                     // meets its own push: a hidden push, a nested push and two pops take the
                     // counter through 1, 2, 1, 0.
                     if (clippedOut_) {
                       ++clippedOut_;
                       return;
                     }
                     glm::vec2 a = pass.toScreen.Apply(c.min), b = pass.toScreen.Apply(c.max);
                     // The world pass turns y over, so the mapped minimum may be the lower corner
                     // on screen; the corners are sorted again.
                     glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
                     SDL_Rect r{static_cast<int>(std::lround(lo.x)), static_cast<int>(std::lround(lo.y)), 0, 0};
                     // The size comes from the rounded edges, not from a rounded size, so clips
                     // that share an edge meet on the same pixel: 10.4 to 20.6 becomes 10 to 21,
                     // 11 wide.
                     r.w = static_cast<int>(std::lround(hi.x)) - r.x;
                     r.h = static_cast<int>(std::lround(hi.y)) - r.y;
                     // A clip is cut to the one around it, so nesting can only shrink the visible
                     // area.
                     SDL_Rect bounds = clips_.empty() ? SDL_Rect{0, 0, width, height} : clips_.back();
                     SDL_Rect inter;
                     if (!SDL_IntersectRect(&r, &bounds, &inter)) {
                       // Nothing can show until the matching PopClip.
                       ++clippedOut_;
                       return;
                     }
                     clips_.push_back(inter);
                     // SDL copies the rectangle, so the pointer need not stay valid when clips_
                     // grows later.
                     SDL_RenderSetClipRect(renderer_, &clips_.back());
                   },
                   [&](const engine::PopClip&) {
                     if (clippedOut_) {
                       --clippedOut_;
                       return;
                     }
                     // A PopClip without a matching push is ignored.
                     if (clips_.empty()) return;
                     clips_.pop_back();
                     SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
                   },
               },
               item.data);
  }
}

// Maps all four corners, since m may rotate, and tests the box around them. A rotated rectangle
// near a corner of the output may count as visible although it misses, which costs only a needless
// draw.
bool DrawListRenderer::OffScreen(const engine::Affine2& m, glm::vec2 lo, glm::vec2 hi) const {
  glm::vec2 a = m.Apply(lo), b = m.Apply({hi.x, lo.y}), c = m.Apply(hi), d = m.Apply({lo.x, hi.y});
  glm::vec2 min = glm::min(glm::min(a, b), glm::min(c, d)), max = glm::max(glm::max(a, b), glm::max(c, d));
  return max.x < 0 || max.y < 0 || min.x > width_ || min.y > height_;
}

// No points counts as off screen, so the caller stops early. The margin leaves room for an outline
// that reaches beyond the points.
bool DrawListRenderer::OffScreen(const std::vector<glm::vec2>& points, float margin) const {
  if (points.empty()) return true;
  glm::vec2 min = points[0], max = points[0];
  for (glm::vec2 p : points) min = glm::min(min, p), max = glm::max(max, p);
  return max.x < -margin || max.y < -margin || min.x > width_ + margin || min.y > height_ + margin;
}

// Takes points already in output pixels, each three in a row forming one triangle, and paints them
// in a single flat colour.
void DrawListRenderer::Triangles(const std::vector<glm::vec2>& points, engine::Color color) {
  if (points.empty() || color.a <= 0) return;
  SDL_Color c = ToSdl(color);
  vertices_.clear();
  for (glm::vec2 p : points) vertices_.push_back(Vertex(p, c));
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

// Works in the sprite's local space and maps to pixels at the end. The fill amount and the
// transform decide between a texture copy, a quad and a fan.
void DrawListRenderer::DrawSprite(const engine::SpriteDraw& s, const Pass& pass) {
  float fill = std::clamp(s.fillAmount, 0.0f, 1.0f);
  if (fill <= 0 || s.color.a <= 0) return;
  SDL_Texture* tex = atlas_.Get(s.spriteId);
  if (!tex) return;
  engine::Affine2 m = pass.toScreen * s.transform;
  // The pivot is a fraction of the size and sits at the local origin: pivot (0.5, 0.5) with size
  // (2, 4) spans (-1, -2) to (1, 2).
  glm::vec2 lo = -s.pivot * s.size, hi = (1.0f - s.pivot) * s.size;
  // uv of a local point: u across, v from the image's top (the pass's up).
  auto uvOf = [&](glm::vec2 p) {
    glm::vec2 t = (p - lo) / glm::max(hi - lo, glm::vec2(1e-6f));
    return glm::vec2(t.x, pass.yUp ? 1 - t.y : t.y);
  };
  if (OffScreen(m, lo, hi)) return;
  SDL_Color c = ToSdl(s.color);
  vertices_.clear();
  auto quad = [&](glm::vec2 a, glm::vec2 b) {
    glm::vec2 corners[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(Vertex(m.Apply(corners[i]), c, uvOf(corners[i])));
  };
  // Rotation or shear needs triangles, as the copy below only handles mirrored or upright
  // rectangles.
  bool axisAligned = m.x.y == 0 && m.y.x == 0 && m.x.x != 0 && m.y.y != 0;
  if (fill >= 1 && axisAligned) {
    // A plain copy: SDL's textured triangles lose their mapping when a picture is scaled up a
    // lot (a backdrop showed a seam along its diagonal, the moon cut in two). Edges on whole
    // pixels, so pieces laid edge to edge (tiles, backdrops) neither gap nor overlap.
    glm::vec2 a = m.Apply(lo), b = m.Apply(hi);
    glm::vec2 min = glm::round(glm::min(a, b)), max = glm::round(glm::max(a, b));
    SDL_FRect dst{min.x, min.y, max.x - min.x, max.y - min.y};
    int flip = SDL_FLIP_NONE;
    if (m.x.x < 0) flip |= SDL_FLIP_HORIZONTAL;
    // The world pass negates y, so an upright sprite has a negative m.y.y there and a positive one
    // on the canvas; the opposite sign means it is mirrored.
    if (pass.yUp ? m.y.y > 0 : m.y.y < 0) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // SDL keeps the tint on the texture itself, so white is put back for the next user of that
    // texture.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return;
  } else if (fill >= 1 || s.fillMethod == engine::FillMethod::Horizontal) {
    // Also takes full sprites that are not axis aligned, where fill is 1. The picture is cropped,
    // not squeezed: from -1 to 1 with fill 0.25 the right edge is at -0.5, where u is 0.25.
    quad(lo, {lo.x + (hi.x - lo.x) * fill, hi.y});
  } else if (s.fillMethod == engine::FillMethod::Vertical) {
    // Fills upwards from the image's bottom.
    if (pass.yUp) quad(lo, {hi.x, lo.y + (hi.y - lo.y) * fill});
    else quad({lo.x, hi.y - (hi.y - lo.y) * fill}, hi);
  } else {
    // Radial: clockwise on screen from the top, as a fan clipped to the rectangle.
    glm::vec2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    // Steps grow with the fill so that slices stay near 1/64 of a turn: a fill of 0.25 gives 16,
    // and tiny fills still get 4.
    int steps = std::max(4, static_cast<int>(64 * fill));
    float up = pass.yUp ? 1.0f : -1.0f;
    // Dividing by the larger component moves the direction onto a square of half-width 1, which
    // half then stretches to the sprite. Angle 0 gives the middle of the top edge, an eighth of a
    // turn gives the corner.
    auto edge = [&](float angle) {
      glm::vec2 d{std::sin(angle), up * std::cos(angle)};
      float k = 1 / std::max(std::abs(d.x), std::abs(d.y));
      return centre + d * k * half;
    };
    for (int i = 0; i < steps; ++i) {
      float a0 = 6.2831853f * fill * i / steps, a1 = 6.2831853f * fill * (i + 1) / steps;
      for (glm::vec2 p : {centre, edge(a0), edge(a1)}) vertices_.push_back(Vertex(m.Apply(p), c, uvOf(p)));
    }
  }
  SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

void DrawListRenderer::DrawShape(const engine::ShapeDraw& s, const Pass& pass) {
  engine::Affine2 m = pass.toScreen * s.transform;
  // Half the larger side in pixels. Column lengths give the scale even when the shape is rotated.
  float pixels = std::max(glm::length(m.x) * s.size.x, glm::length(m.y) * s.size.y) * 0.5f;
  std::vector<glm::vec2>& outline = scratch2_;
  switch (s.kind) {
    case engine::ShapeKind::Rect:
      outline = Draw::RoundedRectPoints(s.size * 0.5f, s.cornerRadius,
                                        std::max(2, Draw::SegmentsFor(s.cornerRadius * pixels / std::max(1e-6f, s.size.x * 0.5f)) / 4));
      break;
    case engine::ShapeKind::Ellipse: outline = Draw::EllipsePoints(s.size * 0.5f, Draw::SegmentsFor(pixels)); break;
    case engine::ShapeKind::Polygon: outline = s.points; break;
  }
  // outline is a copy held in scratch2_, so moving its points to pixels leaves the draw item
  // unchanged.
  for (glm::vec2& p : outline) p = m.Apply(p);
  if (OffScreen(outline, s.outlineWidth * pixels)) return;
  scratch_.clear();
  Draw::FillPolygon(outline, scratch_);
  Triangles(scratch_, s.fill);
  if (s.outlineWidth > 0 && s.outline.a > 0) {
    // The outline is stroked in pixels, so its width needs one scale for both axes: the root of
    // the area scale, which for 2 across and 8 down is 4.
    float scale = std::sqrt(std::abs(m.x.x * m.y.y - m.x.y * m.y.x));
    scratch_.clear();
    Draw::StrokePath(outline, true, std::max(1.0f, s.outlineWidth * scale), scratch_);
    Triangles(scratch_, s.outline);
  }
}

// Points are mapped before stroking, so the width is in pixels and can be held to at least 1,
// which keeps thin lines visible.
void DrawListRenderer::DrawLine(const engine::LineDraw& l, const Pass& pass) {
  if (l.points.size() < 2) return;
  scratch2_.clear();
  for (glm::vec2 p : l.points) scratch2_.push_back(pass.toScreen.Apply(p));
  scratch_.clear();
  Draw::StrokePath(scratch2_, l.loop, std::max(1.0f, l.width * pass.unitsToPixels), scratch_);
  Triangles(scratch_, l.color);
}

// Asks for text at its final pixel size instead of scaling a picture. Only the position is mapped,
// so text stays level.
void DrawListRenderer::DrawText(const engine::TextDraw& t, const Pass& pass) {
  if (t.text.empty() || t.color.a <= 0) return;
  int size = static_cast<int>(std::lround(t.fontSize * pass.unitsToPixels));
  if (size < 4) return;
  // A visible outline is at least one pixel wide, even when its width rounds to 0.
  int outline = t.outlineWidth > 0 && t.outline.a > 0
                    ? std::max(1, static_cast<int>(std::lround(t.outlineWidth * pass.unitsToPixels)))
                    : 0;
  int wrap = t.wrapWidth > 0 ? static_cast<int>(std::lround(t.wrapWidth * pass.unitsToPixels)) : 0;
  int align = t.align == engine::TextAlign::Left ? 0 : t.align == engine::TextAlign::Center ? 1 : 2;
  int w = 0, h = 0;
  SDL_Texture* body = text_.Get(t.text, size, 0, wrap, align, w, h);
  if (!body) return;
  glm::vec2 anchor = pass.toScreen.Apply(t.position);
  // Alignment decides which part of the text sits on the anchor: at x = 500 a text 100 wide starts
  // at 500, 450 or 400. Vertically it is centred.
  float x = align == 0 ? anchor.x : align == 1 ? anchor.x - w * 0.5f : anchor.x - w;
  SDL_FRect dst{x, anchor.y - h * 0.5f, static_cast<float>(w), static_cast<float>(h)};
  if (outline > 0) {
    int ow = 0, oh = 0;
    if (SDL_Texture* ring = text_.Get(t.text, size, outline, wrap, align, ow, oh)) {
      SDL_Color oc = ToSdl(t.outline);
      SDL_SetTextureColorMod(ring, oc.r, oc.g, oc.b);
      SDL_SetTextureAlphaMod(ring, oc.a);
      // Starts one outline width further out, so the ring surrounds the body, which is drawn
      // afterwards and covers its middle.
      SDL_FRect odst{dst.x - outline, dst.y - outline, static_cast<float>(ow), static_cast<float>(oh)};
      SDL_RenderCopyF(renderer_, ring, nullptr, &odst);
    }
  }
  SDL_Color c = ToSdl(t.color);
  // Text textures are tinted right before each copy here, so no tint has to be put back.
  SDL_SetTextureColorMod(body, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(body, c.a);
  SDL_RenderCopyF(renderer_, body, nullptr, &dst);
}

}  // namespace Valdrin::App
