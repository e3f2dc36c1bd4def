/*
 * Renders strings with SDL_ttf and keeps the textures, so text that stays on screen is drawn by
 * the font only once. Get looks up the text with its size, outline, wrap and alignment, and on a
 * miss opens the font if needed and stores a new entry. EndFrame advances the frame count that
 * ages the entries; fonts stay open until the cache is destroyed.
 */
#include "app/sdl/TextCache.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Valdrin::App {

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath, engine::Log& log)
    : renderer_(renderer), fontPath_(std::move(fontPath)), log_(log) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    log_.Error("Text is not available: {}", TTF_GetError());
    fontOk_ = false;
  }
}

TextCache::~TextCache() {
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* TextCache::Font(int pixelSize, int outlinePixels) {
  auto key = std::make_pair(pixelSize, outlinePixels);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixelSize);
  if (!f) {
    log_.Error("Cannot open the font {}: {}", fontPath_, TTF_GetError());
    // Get returns null from now on, so a bad font path is logged once and not for every text.
    fontOk_ = false;
    return nullptr;
  }
  // The outline is a setting of the font object, hence one font per pair of size and outline.
  TTF_SetFontOutline(f, outlinePixels);
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  fonts_[key] = f;
  return f;
}

SDL_Texture* TextCache::Get(const std::string& text, int pixelSize, int outlinePixels, int wrapPixels, int align,
                            int& w, int& h) {
  if (!fontOk_ || text.empty()) return nullptr;
  // Clamped before the key is made, so sizes 2 and 4 share one entry.
  pixelSize = std::clamp(pixelSize, 4, 400);
  auto key = std::make_tuple(text, pixelSize, outlinePixels, wrapPixels, align);
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame_;
    w = it->second.w, h = it->second.h;
    return it->second.texture;
  }
  TTF_Font* font = Font(pixelSize, outlinePixels);
  if (!font) return nullptr;
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = nullptr;
  if (wrapPixels > 0) {
    // Set on each wrapped render, since texts of different alignment share the font.
    TTF_SetFontWrappedAlign(font, align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                               : TTF_WRAPPED_ALIGN_RIGHT);
    s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapPixels));
  } else {
    s = TTF_RenderUTF8_Blended(font, text.c_str(), white);
  }
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  Entry e{t, s->w, s->h, frame_};
  SDL_FreeSurface(s);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  entries_[key] = e;
  w = e.w, h = e.h;
  return t;
}

void TextCache::EndFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // A text last used at frame 10 survives at 130 (120 frames) and is dropped at 131.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Valdrin::App
