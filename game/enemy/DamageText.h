#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Renderer.h"
#include "game/core/IDamageNumber.h"

namespace Valdrin {

// Text drawn with one sprite per character ("<prefix><character>", digits from the sprite book),
// centred on the object: the damage numbers, outlined so they read over any background.
class SpriteNumber : public engine::Drawable {
 public:
  std::string text;
  std::string spritePrefix = "dmg.";
  // One character's box in world units; characters sit `advance` widths apart.
  float glyphWidth = 1.0f;
  float glyphHeight = 1.4f;
  float advance = 0.78f;
  engine::Color color = engine::Color::White();

  void Draw(engine::DrawList& list) override;
};

// The floating damage number (pool template "DamageText"): shows its text, shakes for `lifeTime`
// seconds while it drifts up, then goes back to its pool.
class DamageText : public engine::Behaviour, public IDamageNumber {
 public:
  float lifeTime = 1.0f;
  std::string nameOfPool = "SpawnObj";
  engine::Ref<SpriteNumber> textLabel;
  // Warm, so a number never reads as the pale sky or an ice effect behind it.
  engine::Color normalColor = engine::Color::Rgb(0xFFE9A8);
  engine::Color critColor = engine::Color::Rgb(0xF28C28);
  // How far it drifts up over its life, in world units.
  float rise = 2.0f;

  void Init(std::string_view txt, bool isCritical);
  void ShowDamage(int damage, bool isCritical) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Valdrin
