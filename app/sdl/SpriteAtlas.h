#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "app/art/SpriteBook.h"

namespace engine {
class Log;
}

namespace Valdrin::App {

// The sprite images drawn once from the recipes; several renderers (window, screenshots) make
// their textures from the same pixels.
struct SpriteImages {
  std::map<std::string, Art::Image, std::less<>> images;
  static SpriteImages Draw(const Art::SpriteBook& book, float scale = 1);
};

// Textures of every sprite for one SDL renderer. Ids without a recipe draw a magenta marker and
// are logged once each.
class SpriteAtlas {
 public:
  SpriteAtlas(SDL_Renderer* renderer, const SpriteImages& images, engine::Log& log);
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  SDL_Texture* Get(std::string_view id);
  size_t Count() const { return textures_.size(); }

 private:
  SDL_Texture* Upload(const Art::Image& image);

  SDL_Renderer* renderer_;
  engine::Log& log_;
  std::map<std::string, SDL_Texture*, std::less<>> textures_;
  std::vector<std::string> reported_;
  SDL_Texture* missing_ = nullptr;
};

}  // namespace Valdrin::App
