/*
 * Turns sprite recipes into pixels and pixels into SDL textures. SpriteImages holds the pixels by
 * id, filled at once by Draw or on demand by Find; SpriteAtlas asks it for an image the first time
 * a sprite is drawn and keeps the texture until it is destroyed. The images must outlive the
 * atlas, which holds them by reference.
 */
#include "app/sdl/SpriteAtlas.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/core/Log.h"

namespace Valdrin::App {

SpriteImages SpriteImages::Draw(const Art::SpriteBook& book, float scale) {
  // Recipes are independent, so start-up draws them on every core.
  std::vector<std::pair<const std::string*, const Art::SpriteRecipe*>> work;
  for (auto& [id, recipe] : book.Recipes()) work.emplace_back(&id, &recipe);
  std::vector<Art::Image> drawn(work.size());
  std::atomic<size_t> next{0};
  auto worker = [&] {
    // The shared counter hands each index to one worker, so no two threads write the same slot and
    // no lock is needed.
    for (size_t i; (i = next++) < work.size();) drawn[i] = Art::SpriteBook::Rasterise(*work[i].second, scale);
  };
#ifdef __EMSCRIPTEN__
  unsigned threads = 1;  // the page's build has no threads
#else
  // hardware_concurrency may return 0 when the count is unknown, which becomes 1; 16 cores become
  // 8.
  unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
#endif
  std::vector<std::thread> pool;
  // Counts from 1 because the calling thread is a worker too.
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();
  SpriteImages out;
  out.book_ = &book;
  out.scale_ = scale;
  // The map is filled only after the joins, by this thread alone.
  for (size_t i = 0; i < work.size(); ++i) out.images_[*work[i].first] = std::move(drawn[i]);
  return out;
}

SpriteImages SpriteImages::Lazy(const Art::SpriteBook& book, float scale) {
  SpriteImages out;
  out.book_ = &book;
  out.scale_ = scale;
  return out;
}

// Const for callers, yet it may add to the mutable map. Map entries do not move, so the pointer
// holds until that id is released or the images are destroyed.
const Art::Image* SpriteImages::Find(std::string_view id) const {
  if (auto it = images_.find(id); it != images_.end()) return &it->second;
  if (!book_) return nullptr;
  const auto& recipes = book_->Recipes();
  auto recipe = recipes.find(std::string(id));
  if (recipe == recipes.end()) return nullptr;
  return &images_.emplace(std::string(id), Art::SpriteBook::Rasterise(recipe->second, scale_)).first->second;
}

void SpriteImages::Release(std::string_view id) const {
  if (!book_) return;  // without a book nothing could draw them again
  if (auto it = images_.find(id); it != images_.end()) images_.erase(it);
}

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, const SpriteImages& images, engine::Log& log, bool releaseImages)
    : renderer_(renderer), images_(images), log_(log), releaseImages_(releaseImages) {
  missing_ = Upload(Art::SpriteBook::MissingMarker());
}

SpriteAtlas::~SpriteAtlas() {
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t);
  if (missing_) SDL_DestroyTexture(missing_);
}

SDL_Texture* SpriteAtlas::Upload(const Art::Image& image) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width,
                                     image.height);
  if (!t) {
    log_.Error("Cannot create a {}x{} texture: {}", image.width, image.height, SDL_GetError());
    return nullptr;
  }
  // Rows are packed without padding, so the pitch is 4 bytes times the width.
  SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

SDL_Texture* SpriteAtlas::Get(std::string_view id) {
  if (auto it = textures_.find(id); it != textures_.end()) return it->second;
  if (const Art::Image* image = images_.Find(id)) {
    SDL_Texture* t = Upload(*image);
    textures_.emplace(std::string(id), t);
    // The image pointer is dead after this; only the texture is used from here on.
    if (releaseImages_) images_.Release(id);
    if (t) return t;
  }
  if (std::find(reported_.begin(), reported_.end(), id) == reported_.end()) {
    reported_.emplace_back(id);
    log_.Warning("Sprite '{}' has no recipe in assets/sprites/", id);
  }
  return missing_;
}

}  // namespace Valdrin::App
