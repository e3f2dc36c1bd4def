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

// The sprite images drawn from the recipes; several renderers (window, screenshots) make their
// textures from the same pixels. Draw makes every image at once, on every core; Lazy draws each
// one when it is first asked for, so a run holds only the pictures it shows (the other acts'
// backdrops alone are some 30 MB).
class SpriteImages {
 public:
  static SpriteImages Draw(const Art::SpriteBook& book, float scale = 1);
  // `book` must outlive the images.
  static SpriteImages Lazy(const Art::SpriteBook& book, float scale = 1);

  // The image of `id`, drawn now if it was not yet; null for an id without a recipe.
  const Art::Image* Find(std::string_view id) const;
  size_t Drawn() const { return images_.size(); }
  // Lets go of the pixels of `id` (a lazy book draws them again if they are asked for again).
  void Release(std::string_view id) const;

 private:
  const Art::SpriteBook* book_ = nullptr;
  float scale_ = 1;
  mutable std::map<std::string, Art::Image, std::less<>> images_;
};

// Textures of the sprites for one SDL renderer, made when a sprite is first drawn. Ids without a
// recipe draw a magenta marker and are logged once each.
class SpriteAtlas {
 public:
  // With `releaseImages` the pixels are let go once uploaded (the window's renderer holds its own
  // copy; a screenshot draws them again).
  SpriteAtlas(SDL_Renderer* renderer, const SpriteImages& images, engine::Log& log, bool releaseImages = false);
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  SDL_Texture* Get(std::string_view id);
  size_t Count() const { return textures_.size(); }

 private:
  SDL_Texture* Upload(const Art::Image& image);

  SDL_Renderer* renderer_;
  const SpriteImages& images_;
  engine::Log& log_;
  bool releaseImages_ = false;
  std::map<std::string, SDL_Texture*, std::less<>> textures_;
  std::vector<std::string> reported_;
  SDL_Texture* missing_ = nullptr;
};

}  // namespace Valdrin::App
