#pragma once

#include <vector>

#include <SDL.h>

#include "engine/render/DrawList.h"

namespace Valdrin::App {

class SpriteAtlas;
class TextCache;

// Draws a frame's DrawList with an SDL renderer: the world pass through the camera (y up,
// filling the whole output), then the UI canvas (1920 x 1080, y down) scaled to fit and centred.
// A sprite's image is upright in its pass: its top at +y in the world, at -y on the canvas.
class DrawListRenderer {
 public:
  DrawListRenderer(SDL_Renderer* renderer, SpriteAtlas& atlas, TextCache& text);

  // Clears to the camera's background and draws both passes; the caller presents.
  void Render(const engine::DrawList& list, int width, int height);

  // Where the canvas lands in an output of this size, and back.
  static float CanvasScale(int width, int height);
  static glm::vec2 CanvasOffset(int width, int height);
  static glm::vec2 WindowToCanvas(glm::vec2 pixel, int width, int height);

 private:
  struct Pass {
    engine::Affine2 toScreen;
    float unitsToPixels = 1;
    bool yUp = true;
  };
  void DrawPass(const std::vector<engine::DrawItem>& items, const Pass& pass, int width, int height);
  void DrawSprite(const engine::SpriteDraw& s, const Pass& pass);
  void DrawShape(const engine::ShapeDraw& s, const Pass& pass);
  void DrawLine(const engine::LineDraw& l, const Pass& pass);
  void DrawText(const engine::TextDraw& t, const Pass& pass);
  void Triangles(const std::vector<glm::vec2>& points, engine::Color color);
  // Whether a rectangle under `m`, or screen points (plus a margin), miss the output entirely.
  bool OffScreen(const engine::Affine2& m, glm::vec2 lo, glm::vec2 hi) const;
  bool OffScreen(const std::vector<glm::vec2>& points, float margin) const;

  SDL_Renderer* renderer_;
  SpriteAtlas& atlas_;
  TextCache& text_;
  std::vector<glm::vec2> scratch_;
  std::vector<glm::vec2> scratch2_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<SDL_Rect> clips_;
  int clippedOut_ = 0;
  float width_ = 0, height_ = 0;
};

}  // namespace Valdrin::App
