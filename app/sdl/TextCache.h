#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine {
class Log;
}

namespace Valdrin::App {

// Rendered texts for one SDL renderer, in white (tinted when drawn), by text, pixel size,
// outline and wrap width. Entries unused for a while are dropped.
class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, std::string fontPath, engine::Log& log);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  bool FontAvailable() const { return fontOk_; }
  // Null when the text cannot be drawn; `w` and `h` receive the texture size.
  SDL_Texture* Get(const std::string& text, int pixelSize, int outlinePixels, int wrapPixels, int align,
                   int& w, int& h);
  // Call once per frame: drops textures not used for `kKeepFrames` frames.
  void EndFrame();
  size_t Count() const { return entries_.size(); }

 private:
  static constexpr std::uint64_t kKeepFrames = 120;
  TTF_Font* Font(int pixelSize, int outlinePixels);

  struct Entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::uint64_t lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  std::string fontPath_;
  engine::Log& log_;
  bool fontOk_ = true;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int, int, int, int>, Entry> entries_;
  std::uint64_t frame_ = 0;
};

}  // namespace Valdrin::App
