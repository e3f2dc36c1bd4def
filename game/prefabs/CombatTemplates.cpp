/*
 * Turns the combat records into pooled objects and equips heroes with what they need to fight.
 * Register runs first: it sets which layers may touch, stores the gun and mount records in the
 * world's CombatContent, and registers a builder function for each effect, projectile, cartridge
 * and molotov template. ArmHero comes later, for a hero under construction, and reads those stored
 * records to build the gun rack. Guns refer to bullets and cartridges by template id only, so the
 * ids in the mount records must match registered ones.
 */
#include "game/prefabs/CombatTemplates.h"

#include <string>

#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/camera/CameraShake.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/animation/ChangeColorMaterial.h"
#include "game/animation/EquipSystem.h"
#include "game/animation/EquipsVisualsComponent.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/config/ContentLoader.h"
#include "game/config/Layers.h"
#include "game/enemy/HealthBar.h"
#include "game/player/AutoDisableObject.h"
#include "game/player/AutoShootController.h"
#include "game/player/Bullet.h"
#include "game/player/CharacterBase.h"
#include "game/player/FireArea.h"
#include "game/player/GunVariants.h"
#include "game/player/MolotovBullet.h"
#include "game/prefabs/EffectTemplates.h"

namespace Valdrin::Prefabs {

namespace {

// One row of the hit effect table: a square flash of the given size and a burst of sparks. The
// lifetime is that of the flash, and the sparks' own time is derived from it.
struct HitLook {
  std::string_view id;
  std::string_view sprite;
  float size;
  float lifetime;
  int sparks;
  float sparkSpeed;
  engine::Color sparkColor;
};

// White flash and gold sparks for bullets; ember blasts for explosions; ice-blue sparks would
// read as freeze, so plain hits stay warm.
const HitLook kHitLooks[] = {
    {"fx.bulletHit", "fx.hit", 2.2f, 0.18f, 6, 10, engine::Color::Rgb(0xFBE3A1)},
    {"fx.sparkHit", "fx.spark", 1.6f, 0.15f, 5, 8, engine::Color::Rgb(0xF4F4F8)},
    {"fx.explosion", "fx.explosion", 5, 0.35f, 12, 12, engine::Color::Rgb(0xF28C28)},
    {"fx.explosionAround", "fx.explosion", 10, 0.45f, 18, 16, engine::Color::Rgb(0xF2C14E)},
    {"fx.napalmHit", "fx.fire", 4, 0.4f, 10, 9, engine::Color::Rgb(0xD7263D)},
};

// Fills a pooled object with the flash and sparks of one row. All rows share this builder, so a
// new effect needs only a new row in the table.
void BuildHit(engine::GameObject& root, const HitLook& look) {
  auto* sprite = root.AddComponent<engine::SpriteRenderer>();
  sprite->spriteId = std::string(look.sprite);
  sprite->size = {look.size, look.size};
  sprite->sortingLayer = CombatTemplates::kSortingLayer;
  auto* flash = root.AddComponent<FlashSprite>();
  flash->lifeTime = look.lifetime;
  auto* sparks = root.AddComponent<engine::ParticleSystem>();
  sparks->burstCount = look.sparks;
  // The sparks outlast the flash by 60 percent: a lifetime of 0.18 gives sparks of 0.288.
  sparks->lifetime = look.lifetime * 1.6f;
  sparks->startSpeed = look.sparkSpeed;
  sparks->size = 0.45f;
  sparks->color = look.sparkColor;
  sparks->sortingLayer = CombatTemplates::kSortingLayer;
  sparks->orderInLayer = 1;
  // Back to the pool once the sparks have faded.
  root.AddComponent<EffectBurst>();
}

// Builds the template of one projectile record. The hostile flag decides three things that must
// agree: the object's own layer, the layer it hits and the layer its blast searches.
void BuildProjectile(engine::GameObject& root, const Datas::ProjectileSo& p) {
  root.layer = p.hostile ? Layers::EnemyProjectile : Layers::PlayerProjectile;
  auto* body = root.AddComponent<engine::Rigidbody>();
  // The body is kinematic and free of gravity, so forces do not bend the flight; the speed is
  // given to the Bullet component instead.
  body->isKinematic = true;
  body->useGravity = false;
  auto* collider = root.AddComponent<engine::CircleCollider>();
  collider->radius = p.radius;
  // As a trigger the collider reports what it overlaps without pushing it.
  collider->isTrigger = true;
  auto* sprite = root.AddComponent<engine::SpriteRenderer>();
  sprite->spriteId = p.sprite;
  sprite->size = {p.width, p.height};
  sprite->sortingLayer = CombatTemplates::kSortingLayer;
  sprite->orderInLayer = 2;

  auto* bullet = root.AddComponent<Bullet>();
  bullet->speed = p.speed;
  bullet->lifeTime = p.lifeTime;
  bullet->fxExplosion = p.fxExplosion;
  bullet->fxExplosionAround = p.fxExplosionAround;
  bullet->sfxExplosion = p.sfxExplosion;
  // No separate trail object: the sprites carry their own glow, and a second drawable and
  // transform per projectile doubled the cost of a crowded fight.
  bullet->layerHit = engine::LayerBit(p.hostile ? Layers::Player : Layers::Enemy);
  // Ground counts as a wall for projectiles of both sides.
  bullet->layerWall = engine::LayerBit(Layers::Ground);
  // An enemy's blast would find enemies too; the hero's never finds the hero.
  bullet->layerExplosion =
      p.hostile ? engine::LayerBit(Layers::Player) : engine::LayerBit(Layers::Enemy);
}

// Builds the ejected cartridge: a small sprite plus a burst of a single particle that gravity
// pulls down.
void BuildCartridge(engine::GameObject& root) {
  auto* sprite = root.AddComponent<engine::SpriteRenderer>();
  // The template id doubles as the sprite id, so renaming kCartridge also changes which picture is
  // looked up.
  sprite->spriteId = std::string(CombatTemplates::kCartridge);
  sprite->size = {0.5f, 0.25f};
  sprite->sortingLayer = CombatTemplates::kSortingLayer;
  auto* sparks = root.AddComponent<engine::ParticleSystem>();
  sparks->burstCount = 1;
  sparks->lifetime = 0.6f;
  sparks->startSpeed = 6;
  sparks->size = 0.35f;
  sparks->gravity = {0, -30};
  sparks->color = engine::Color::Rgb(0xF2C14E);
  sparks->sortingLayer = CombatTemplates::kSortingLayer;
  root.AddComponent<EffectBurst>();
}

// Builds the thrown bottle. Unlike a projectile its body is left to gravity, scaled by 6, so the
// throw falls in an arc. It has a layer of its own, whose contacts are set in SetUpCombatLayers.
void BuildMolotov(engine::GameObject& root) {
  root.layer = Layers::PlayerThrown;
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->gravityScale = 6;
  auto* collider = root.AddComponent<engine::CircleCollider>();
  collider->radius = 0.5f;
  collider->isTrigger = true;
  auto* sprite = root.AddComponent<engine::SpriteRenderer>();
  sprite->spriteId = "pickup.molotov";
  sprite->size = {1.4f, 1.4f};
  sprite->sortingLayer = CombatTemplates::kSortingLayer;
  root.AddComponent<MolotovBullet>()->force = 28;
}

// The flames a broken bottle leaves; what they burn is the fire area's work.
void BuildMolotovFire(engine::GameObject& root) {
  auto* sprite = root.AddComponent<engine::SpriteRenderer>();
  sprite->spriteId = "fx.fire";
  sprite->size = {4, 4};
  // The pivot lies close to the foot of the picture, so the flames stand on the spot where the
  // object is placed instead of being centred on it.
  sprite->pivot = {0.5f, 0.1f};
  sprite->sortingLayer = CombatTemplates::kSortingLayer;
  auto* embers = root.AddComponent<engine::ParticleSystem>();
  embers->burstCount = 10;
  embers->lifetime = 0.8f;
  embers->startSpeed = 4;
  embers->size = 0.4f;
  // The upward pull makes the embers rise, where the cartridge's particle falls.
  embers->gravity = {0, 6};
  embers->color = engine::Color::Rgb(0xF28C28);
  embers->sortingLayer = CombatTemplates::kSortingLayer;
  root.AddComponent<RunDust>()->interval = 0.25f;
  auto* life = root.AddComponent<AutoDisableObject>();
  life->lifeTime = 3;
  // The fire area sits on the same object as the flames, so picture and burning share one place
  // and one lifetime. Only the enemy layer is included, which keeps the hero from being burnt by
  // his own fire.
  auto* burn = root.AddComponent<Player::FireArea>();
  burn->includeLayers = engine::LayerBit(Layers::Enemy);
  burn->width = 2.5f;
  burn->height = 2.5f;
}

// Picks the gun component by the class name in the mount record. The match is exact, and any other
// name, including a misspelt one, gives a plain GunBase; a new gun class therefore needs its own
// line here.
Guns::GunBase* AddGun(engine::GameObject& o, const std::string& gunClass) {
  if (gunClass == "GunShotgun") return o.AddComponent<Guns::GunShotgun>();
  if (gunClass == "GunGatling") return o.AddComponent<Guns::GunGatling>();
  if (gunClass == "GunSlingshot") return o.AddComponent<Guns::GunSlingshot>();
  return o.AddComponent<Guns::GunBase>();
}

}  // namespace

// Writes the collision table for the combat layers. A pair of layers can be written by more than
// one loop, and the later call stands, so the order of the loops matters.
void CombatTemplates::SetUpCombatLayers(engine::Physics& physics) {
  for (int layer = 0; layer < 32; ++layer) {
    // The last argument means ignore, hence the negation: if a layer's bit is set in the mask, the
    // test yields a non-zero value, the negation makes it false and the pair keeps colliding.
    physics.IgnoreLayerCollision(Layers::PlayerProjectile, layer,
                                 !(Layers::kPlayerProjectileTouches & (1u << layer)));
    physics.IgnoreLayerCollision(Layers::EnemyProjectile, layer,
                                 !(Layers::kEnemyProjectileTouches & (1u << layer)));
  }
  // The shield ignores every layer except enemy projectiles. That one pair is skipped here, so it
  // keeps what the loop above set from kEnemyProjectileTouches.
  for (int layer = 0; layer < 32; ++layer)
    if (layer != Layers::EnemyProjectile)
      physics.IgnoreLayerCollision(Layers::PlayerShield, layer, true);
  // This loop runs last, so for a thrown bottle against the projectile and shield layers its mask
  // has the final word.
  for (int layer = 0; layer < 32; ++layer)
    physics.IgnoreLayerCollision(Layers::PlayerThrown, layer,
                                 !(Layers::kPlayerThrownTouches & (1u << layer)));
}

// Call this before the first hero is armed; otherwise ArmHero finds no gun records and leaves the
// rack empty.
void CombatTemplates::Register(engine::World& world, const Content::GameContent& content) {
  SetUpCombatLayers(world.Get<engine::Physics>());
  auto& kept = world.Get<CombatContent>();
  // The records are copied, so arming a hero later does not depend on the content object still
  // being there.
  kept.guns = content.guns;
  kept.mounts = content.gunMounts;
  auto& templates = world.Get<engine::Templates>();
  for (const HitLook& look : kHitLooks)
    templates.Register(std::string(look.id),
                       [look](engine::GameObject& root) { BuildHit(root, look); });
  // Each builder captures its own copy of the record, because a template can be built long after
  // this loop has ended.
  for (const Datas::ProjectileSo& p : content.projectiles)
    templates.Register(p.id, [p](engine::GameObject& root) { BuildProjectile(root, p); });
  templates.Register(std::string(kCartridge),
                     [](engine::GameObject& root) { BuildCartridge(root); });
  templates.Register(std::string(kMolotov), [](engine::GameObject& root) { BuildMolotov(root); });
  templates.Register(std::string(kMolotovFire),
                     [](engine::GameObject& root) { BuildMolotovFire(root); });
}

// Adds the fighting equipment to a hero whose skeleton and character components are already in
// place. Call it once per hero: the shake source and the skeleton parts are guarded against
// doubling, but the bar, shield, rack and target lock are created on each call.
void CombatTemplates::ArmHero(engine::GameObject& root) {
  engine::World& world = root.world();
  if (!root.GetComponent<engine::CameraImpulseSource>()) {
    auto* shake = root.AddComponent<engine::CameraImpulseSource>();
    shake->defaultVelocity = {0, -0.6f};
    shake->duration = 0.25f;
  }
  using namespace Tessary::AnimationUtilities;
  if (auto* handle = root.GetComponentInChildren<SkeletonAnimationHandle>(true)) {
    engine::GameObject& body = handle->gameObject();
    if (!body.GetComponent<ChangeColorMaterial>()) body.AddComponent<ChangeColorMaterial>();
    // The current gun's picture in the hand: each gun record's equipAsset sprite takes the place
    // of the skeleton's own gun attachment.
    auto* skeleton = body.GetComponent<engine::SkeletonAnimation>();
    // Skipped without a loaded skeleton, since the skin and skeleton data are read from it below.
    if (skeleton && skeleton->skeleton() && !body.GetComponent<EquipSystem>()) {
      auto* visuals = body.AddComponent<EquipsVisualsComponent>();
      visuals->skeletonAnimation = skeleton;
      const engine::Skin* skin = skeleton->skeleton()->CurrentSkin();
      // The skin name must be set before the equippables below, which copy it. A skeleton with no
      // current skin falls back to "default".
      visuals->templateSkinName() = skin ? skin->Name() : "default";
      auto* equip = body.AddComponent<EquipSystem>();
      equip->skeletonData = skeleton->skeleton()->DataShared();
      equip->equippables = {
          {EquipSystem::EquipType::Gun, "gun", visuals->templateSkinName(), "gun"}};
      equip->target = visuals;
    }
  }

  // The health bar over the head: gold, unlike the enemies' crimson.
  engine::GameObject* bar = world.CreateObject("HealthBar", &root);
  bar->transform().SetLocalPosition({0, 5.2f, 0});
  auto* back = bar->AddComponent<engine::SpriteRenderer>();
  back->spriteId = "hero.hpBar.back";
  back->size = {3.4f, 0.6f};
  back->sortingLayer = CombatTemplates::kSortingLayer;
  engine::GameObject* fillObject = world.CreateObject("Fill", bar);
  auto* fill = fillObject->AddComponent<engine::SpriteRenderer>();
  fill->spriteId = "hero.hpBar.fill";
  // Slightly smaller than the back, which leaves a rim of 0.175 at the sides and 0.13 above and
  // below.
  fill->size = {3.05f, 0.34f};
  fill->sortingLayer = CombatTemplates::kSortingLayer;
  fill->orderInLayer = 1;
  bar->AddComponent<HealthBar>()->fillImg = fill;

  // The shield bubble around the hero; it stops enemy projectiles and nothing else.
  engine::GameObject* shield = world.CreateObject("Shield", &root, false);
  shield->tag = "shield player";
  shield->layer = Layers::PlayerShield;
  auto* bubble = shield->AddComponent<engine::CircleCollider>();
  // The picture below is 10.5 wide against a collider diameter of 10, so the bubble's edge is
  // drawn 0.25 outside the line where shots are stopped.
  bubble->radius = 5;
  bubble->isTrigger = true;
  auto* look = shield->AddComponent<engine::SpriteRenderer>();
  look->spriteId = "fx.shield";
  look->size = {10.5f, 10.5f};
  look->sortingLayer = CombatTemplates::kSortingLayer;

  auto* kept = world.TryGet<CombatContent>();
  engine::GameObject* rack = world.CreateObject("Guns", &root);
  if (kept) {
    for (const Datas::GunSo& gun : kept->guns) {
      // Finds the mount record for the gun's type. The search does not stop at the first match, so
      // with several mounts of one type the last one wins. A gun with no mount gets no object in
      // the rack.
      const Datas::GunMountSo* mount = nullptr;
      for (auto& m : kept->mounts)
        if (m.gunType == gun.gunType) mount = &m;
      if (!mount) continue;
      engine::GameObject* o = world.CreateObject(std::string(EnumName(gun.gunType)), rack, false);
      Guns::GunBase* g = AddGun(*o, mount->gunClass);
      g->gunType = gun.gunType;
      g->gunData = gun;
      g->bulletTemplate = mount->bullet;
      g->sfxShoot = mount->sfxShoot;
      g->cartoucheTemplate = mount->cartridge ? std::string(kCartridge) : std::string();
      g->hitLayers = engine::LayerBit(Layers::Enemy);
    }
  }
  // The automatic shooting controller stays off: these heroes fire through their guns.
  auto* autoShoot = root.AddComponent<Player::Controller::AutoShootController>();
  autoShoot->SetEnabled(false);
  autoShoot->bulletTemplate = "bullet.assaultRifle";
  autoShoot->includeLayers = engine::LayerBit(Layers::Enemy);

  // The crosshair over the locked enemy.
  engine::GameObject* lock = world.CreateObject("TargetLock", &root);
  engine::GameObject* crosshair = world.CreateObject("Crosshair", lock, false);
  auto* mark = crosshair->AddComponent<engine::SpriteRenderer>();
  mark->spriteId = "fx.crosshair";
  mark->size = {4, 4};
  mark->sortingLayer = CombatTemplates::kSortingLayer;
  mark->orderInLayer = 5;
  auto* targetLock = lock->AddComponent<Player::Controller::TargetLock>();
  targetLock->target = crosshair;
  targetLock->autoShootController = autoShoot;

  // The shield is handed over only if the character component is already on the root, so add that
  // before calling ArmHero.
  if (auto* hero = root.GetComponent<Player::Controller::CharacterBase>()) hero->shield = shield;
}

}  // namespace Valdrin::Prefabs
