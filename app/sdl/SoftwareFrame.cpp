/*
 * Draws a draw list into a memory surface, from which callers read pixels or save a PNG. The
 * constructor builds surface, renderer, atlas, text cache and drawer in that order, each step
 * needing earlier ones, and stops at the first SDL failure; Render then does nothing.
 */
#include "app/sdl/SoftwareFrame.h"

#include <filesystem>

#include <SDL_image.h>

#include "engine/core/Log.h"

namespace Valdrin::App {

SoftwareFrame::SoftwareFrame(int width, int height, const SpriteImages& images, engine::Log& log)
    : width_(width), height_(height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) {
    log.Error("Cannot create a {}x{} frame: {}", width, height, SDL_GetError());
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    log.Error("Cannot create the software renderer: {}", SDL_GetError());
    return;
  }
  atlas_ = std::make_unique<SpriteAtlas>(renderer_, images, log);
  text_ = std::make_unique<TextCache>(renderer_, VALDRIN_FONT_PATH, log);
  drawer_ = std::make_unique<DrawListRenderer>(renderer_, *atlas_, *text_);
}

SoftwareFrame::~SoftwareFrame() {
  // The drawer uses the atlas and the text cache, whose textures belong to the renderer, so all
  // three go before it.
  drawer_.reset();
  text_.reset();
  atlas_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareFrame::Render(const engine::DrawList& list) {
  if (!renderer_) return;
  drawer_->Render(list, width_, height_);
  SDL_RenderPresent(renderer_);
}

engine::Color SoftwareFrame::Pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return engine::Color::Clear();
  // With a pitch of 64 bytes, pixel (3, 2) starts at byte 2 * 64 + 3 * 4 = 140.
  const Uint8* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

bool SoftwareFrame::SavePng(const std::string& path, std::string& error) const {
  if (!surface_) {
    error = "no frame was drawn";
    return false;
  }
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  // A failure here is not reported; the PNG write then fails and supplies the error.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    error = IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace Valdrin::App
