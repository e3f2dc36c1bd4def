#pragma once

#include <string_view>
#include <vector>

#include "engine/core/System.h"
#include "game/config/GunSo.h"
#include "game/config/ProjectileSo.h"

namespace engine {
class GameObject;
class Physics;
class World;
}  // namespace engine

namespace Valdrin::Content {
struct GameContent;
}

namespace Valdrin::Prefabs {

// The gun and projectile records a run was started with, kept so each hero built later gets the
// full rack.
struct CombatContent : engine::Service {
  explicit CombatContent(engine::World&) {}
  std::vector<Datas::GunSo> guns;
  std::vector<Datas::GunMountSo> mounts;
};

// Everything of combat that is built from records: the projectile templates of
// records/projectiles.json, the hit and blast effects, the cartridge, and the gun rack, shield and
// hit feedback every hero carries.
struct CombatTemplates {
  static constexpr std::string_view kCartridge = "fx.cartridge";
  // The molotov item's bottle and the flames it leaves.
  static constexpr std::string_view kMolotov = "bullet.molotov";
  static constexpr std::string_view kMolotovFire = "fx.molotovFire";
  static constexpr int kSortingLayer = 22;

  // Registers the templates and the projectile layers' collisions; keeps the records for ArmHero.
  static void Register(engine::World& world, const Content::GameContent& content);
  // Which layers projectiles touch (game/config/Layers.h); the rest are ignored.
  static void SetUpCombatLayers(engine::Physics& physics);
  // Gives a hero under construction one gun object per gun record (inactive; the hero's start-up
  // makes its default gun current), the shield, the camera-shake source and the colour flash.
  static void ArmHero(engine::GameObject& root);
};

}  // namespace Valdrin::Prefabs
