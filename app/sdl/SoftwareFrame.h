#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "app/sdl/DrawListRenderer.h"
#include "app/sdl/SpriteAtlas.h"
#include "app/sdl/TextCache.h"

namespace Valdrin::App {

// Draws frames with SDL's software renderer into a surface: screenshots, headless runs and tests,
// with no display needed.
class SoftwareFrame {
 public:
  SoftwareFrame(int width, int height, const SpriteImages& images, engine::Log& log);
  ~SoftwareFrame();
  SoftwareFrame(const SoftwareFrame&) = delete;
  SoftwareFrame& operator=(const SoftwareFrame&) = delete;

  bool Ok() const { return renderer_ != nullptr; }
  void Render(const engine::DrawList& list);
  // sRGB colour of a pixel of the last frame (alpha 1).
  engine::Color Pixel(int x, int y) const;
  // Writes the last frame as PNG, creating the folder; false with `error` set when it cannot.
  bool SavePng(const std::string& path, std::string& error) const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SpriteAtlas> atlas_;
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<DrawListRenderer> drawer_;
};

}  // namespace Valdrin::App
