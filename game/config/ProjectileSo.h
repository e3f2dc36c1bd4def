#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/config/HeroEnums.h"
#include "game/config/SoundID.h"

namespace Valdrin::Datas {

// The hit and blast effects a projectile record may name; the combat templates register exactly
// these, so the checker can reject any other name before play.
inline constexpr std::array<std::string_view, 5> kCombatEffects{
    "fx.bulletHit", "fx.sparkHit", "fx.explosion", "fx.explosionAround", "fx.napalmHit"};

constexpr bool IsCombatEffect(std::string_view id) {
  for (std::string_view e : kCombatEffects)
    if (e == id) return true;
  return false;
}

// One projectile as a pooled template (records/projectiles.json): how it looks, flies and hits.
// `id` is the template id guns and enemies spawn it by.
struct ProjectileSo {
  std::string id;
  std::string sprite;
  float width = 1;
  float height = 1;
  float radius = 0.4f;
  float speed = 50;
  float lifeTime = 5;
  std::string fxExplosion = "fx.bulletHit";
  std::string fxExplosionAround = "fx.explosionAround";
  Tessary::Audio::SoundID sfxExplosion = Tessary::Audio::SoundID::BulletExplosion;
  // An enemy's projectile: it hits the hero and its shield instead of enemies.
  bool hostile = false;
};

// How a gun of guns.json is mounted on every hero: the class that fires it, its projectile, its
// shot sound and whether it throws a spent cartridge.
struct GunMountSo {
  GunType gunType = GunType::None;
  std::string gunClass = "GunBase";
  std::string bullet;
  Tessary::Audio::SoundID sfxShoot = Tessary::Audio::SoundID::None;
  bool cartridge = true;
};

inline constexpr std::array<std::string_view, 4> kGunClasses{"GunBase", "GunShotgun", "GunGatling",
                                                             "GunSlingshot"};

}  // namespace Valdrin::Datas
