/*
 * Builds the ground enemies, the rolling barrel and the small effects that go with them. Register
 * sets the collision layers and stores a builder for each template; when one is spawned, Build
 * finds its row in the kLooks table and runs the melee, ranger or spider builder, and passes ids
 * it does not know to FlyerTemplates. Each builder adds the body, skeleton and health bar first,
 * then the enemy component that points at them, and finally copies the numbers from the row with
 * Stats. The last functions open some of the local helpers to other code.
 */
#include "game/prefabs/EnemyTemplates.h"

#include <string>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/config/EnemyKinds.h"
#include "game/config/Layers.h"
#include "game/enemy/Barrel.h"
#include "game/enemy/ColliderSensor.h"
#include "game/enemy/DamageText.h"
#include "game/enemy/EnemyMelee.h"
#include "game/enemy/EnemyRanger.h"
#include "game/enemy/EnemySpiderMini.h"
#include "game/prefabs/EffectTemplates.h"
#include "game/prefabs/EnemyParts.h"
#include "game/prefabs/FlyerTemplates.h"

namespace Valdrin::Prefabs {

namespace {

using EnemyParts::AddHealthBar;
using EnemyParts::AddSkeleton;
using EnemyParts::Child;
using engine::GameObject;
using Tessary::Audio::SoundID;

// Selects the builder in Build. A new value needs its own case there, or the enemy gets a tag and
// a layer but no parts.
enum class Kind { Melee, Ranger, Spider };

// One kind of enemy as authored: its class, skeleton, stats, body and sounds.
struct EnemyLook {
  // The template id, matched exactly by LookOf. It is a view, so it must refer to text that
  // outlives the table, as the literals below do.
  std::string_view id;
  Kind kind;
  std::string_view skeleton;
  int hp;
  int atk;
  float moveSpeed;
  float coolDown;
  // The body's box, standing on the root.
  glm::vec2 body;
  float knockBack;
  // Melee: reach of the blow; ranger: the range it shoots within.
  float reach;
  SoundID attackSfx;
};

// clang-format off
constexpr EnemyLook kLooks[] = {
    // id                  kind          skeleton              hp  atk speed rest  body          push reach
    {"enemy.thornBeetle", Kind::Melee,  "enemy.thornBeetle",  30,  8,  6,  1.2f, {5, 3.4f},    1.0f, 3.6f, SoundID::Melee1Attack},
    {"enemy.bruteOgre",   Kind::Melee,  "enemy.bruteOgre",    70, 15,  4.5f, 1.8f, {3.6f, 8},  0.4f, 5.0f, SoundID::Melee2Attack},
    {"enemy.spitterPod",  Kind::Ranger, "enemy.spitterPod",   25,  6,  0,  2.2f, {3, 5},       1.0f, 36,   SoundID::Range1Attack},
    {"enemy.emberImp",    Kind::Ranger, "enemy.emberImp",     40,  8,  0,  1.6f, {3, 6.5f},    0.8f, 44,   SoundID::Range2Attack},
    {"enemy.blastSpider", Kind::Spider, "enemy.blastSpider",  10, 12,  9,  0,    {2.2f, 1.8f}, 0,    0,    SoundID::Explosion1},
};
// clang-format on

const EnemyLook* LookOf(std::string_view id) {
  for (const EnemyLook& look : kLooks)
    if (look.id == id) return &look;
  // Null means the id has no row here. Build and Register both use that to tell these enemies from
  // the others.
  return nullptr;
}

EnemyType TypeOf(std::string_view id) {
  for (const Datas::EnemyKind& k : Datas::kEnemyKinds)
    if (k.templateId == id) return k.enemyType;
  // An id missing from kEnemyKinds ends up as enemyA1 without any message, so a new row in kLooks
  // needs an entry there too.
  return EnemyType::enemyA1;
}

// Makes a trigger box on a child of its own, so one enemy can have several that report separately.
// The layers in `feels` only narrow what SetUpEnemyLayers lets through: a sensor asked to feel
// anything but Ground or Player would find nothing.
ColliderSensor* Sensor(GameObject& root, const char* name, glm::vec2 center, glm::vec2 size,
                       engine::LayerMask feels) {
  GameObject* o = Child(root, name, center);
  o->layer = Layers::EnemySensor;
  auto* box = o->AddComponent<engine::BoxCollider>();
  box->size = size;
  box->isTrigger = true;
  auto* sensor = o->AddComponent<ColliderSensor>();
  sensor->includeLayers = feels;
  sensor->coll = box;
  return sensor;
}

// Copies the shared numbers into the enemy. What depends on the kind, such as reach, is set by the
// builder itself.
void Stats(Enemy::EnemyBase& e, const EnemyLook& look) {
  e.hp = look.hp;
  // Current health starts equal to the full value, so the enemy appears unhurt.
  e.currentHp = look.hp;
  e.atk = look.atk;
  e.moveSpeed = look.moveSpeed;
  e.coolDown = look.coolDown;
  e.knockBackDistance = look.knockBack;
  e.enemyAttackSfx = look.attackSfx;
  e.enemyDie = SoundID::EnemyDie;
  e.sfxHit = "enemy.hurt";
  e.fxAppear = std::string(EnemyTemplates::kAppearFx);
  e.fxExplosion = std::string(EnemyTemplates::kDeathFx);
  e.enemyType = TypeOf(look.id);
  // The root is at the feet, so the middle is half the height up: 4 for a body 8 tall.
  e.bodyCenter = {0, look.body.y / 2, 0};
}

// Raises the box by half its height so that its lower edge is on the root. With a size of {5, 3.4}
// the offset is 1.7 and the box runs from 0 to 3.4, which lets a spawn point on the floor be used
// as it is.
engine::Rigidbody* StandingBody(GameObject& root, glm::vec2 size) {
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->size = size;
  box->offset = {0, size.y / 2};
  auto* rb = root.AddComponent<engine::Rigidbody>();
  // Without this, knocks and edges could tip the box over.
  rb->constraints = engine::FreezeRotation;
  // Heavier than the world's earth gravity, like the hero: a tile is 2 units.
  rb->gravityScale = 6;
  return rb;
}

// Builds a walker with four sensors: one at each side for walls, a wide one to notice the hero and
// a close one for touching it.
void BuildMelee(GameObject& root, const EnemyLook& look) {
  glm::vec2 b = look.body;
  auto* rb = StandingBody(root, b);
  AddSkeleton(root, look.skeleton);
  AddHealthBar(root, b.y);
  engine::LayerMask ground = engine::LayerBit(Layers::Ground);
  engine::LayerMask hero = engine::LayerBit(Layers::Player);
  // Feelers clear of the floor, so only walls turn it.
  glm::vec2 feeler{0.4f, b.y * 0.6f};
  // For a body 3.4 high the feeler is 2.04 tall and centred at 1.87, so it covers 0.85 to 2.89 and
  // stays off the floor.
  float feelerY = b.y * 0.55f;
  auto* enemy = root.AddComponent<Enemy::EnemyMelee>();
  // The centre is 0.35 beyond the body's side and the feeler is 0.4 wide, which leaves a gap of
  // 0.15. The left one mirrors it.
  enemy->rightSenser = Sensor(root, "RightSenser", {b.x / 2 + 0.35f, feelerY}, feeler, ground);
  enemy->leftSenser = Sensor(root, "LeftSenser", {-b.x / 2 - 0.35f, feelerY}, feeler, ground);
  // Notices the hero up to 17 units to either side, and 4 above or below the body.
  enemy->senserDetect = Sensor(root, "SenserDetect", {0, b.y / 2}, {34, b.y + 8}, hero);
  // Slightly larger than the body, by 0.6 at each side, because the hero and enemy layers do not
  // collide and contact has to be felt by a trigger.
  enemy->senserCollision =
      Sensor(root, "SenserCollision", {0, b.y / 2}, {b.x + 1.2f, b.y + 0.4f}, hero);
  enemy->rb = rb;
  enemy->radius = look.reach;
  enemy->blowCenter = {0, b.y / 2};
  enemy->layerHit = hero;
  enemy->damageText = std::string(EnemyTemplates::kDamageText);
  enemy->sfxWindUp = "enemy.windUp";
  Stats(*enemy, look);
}

// Builds a shooter that has no sensors. It gets the row's reach as its firing range, and the rows
// of this kind have a move speed of 0.
void BuildRanger(GameObject& root, const EnemyLook& look) {
  StandingBody(root, look.body);
  AddSkeleton(root, look.skeleton);
  AddHealthBar(root, look.body.y);
  // The muzzle flash sits at 70 percent of the body's height, which is 3.5 for a body 5 tall.
  GameObject* flash = Child(root, "FxShoot", {0, look.body.y * 0.7f});
  auto* particles = flash->AddComponent<engine::ParticleSystem>();
  particles->burstCount = 6;
  particles->lifetime = 0.25f;
  particles->startSpeed = 6;
  particles->size = 0.5f;
  particles->color = engine::Color::Rgb(0xB5E61D);
  particles->sortingLayer = EnemyTemplates::kBarSortingLayer;
  auto* enemy = root.AddComponent<Enemy::EnemyRanger>();
  enemy->fxShoot = particles;
  enemy->rangeAttack = look.reach;
  enemy->sfxWindUp = "enemy.charge";
  Stats(*enemy, look);
}

// Moves by a CharacterController in place of the box and Rigidbody the other two kinds stand on.
void BuildSpider(GameObject& root, const EnemyLook& look) {
  auto* controller = root.AddComponent<engine::CharacterController>();
  // The radius is half the height, so the shape is as wide as it is tall: 1.8 for a body of {2.2,
  // 1.8}. The body's width counts only for the fuse below.
  controller->radius = look.body.y / 2;
  controller->height = look.body.y;
  controller->offset = {0, look.body.y / 2};
  AddSkeleton(root, look.skeleton);
  AddHealthBar(root, look.body.y);
  auto* enemy = root.AddComponent<Enemy::EnemySpiderMini>();
  enemy->controller = controller;
  // The fuse reaches 0.3 past the body at the sides and 0.2 above and below, so the hero sets it
  // off on coming close.
  enemy->sensor = Sensor(root, "Fuse", {0, look.body.y / 2}, look.body + glm::vec2(0.6f, 0.4f),
                         engine::LayerBit(Layers::Player));
  enemy->fxExplosionHit = "fx.explosion";
  enemy->damageText = std::string(EnemyTemplates::kDamageText);
  Stats(*enemy, look);
}

}  // namespace

// Builds the barrel, which has no row in kLooks and takes its numbers from here. The flag is
// handed on to the Barrel component as its direction.
void EnemyTemplates::BuildBarrel(GameObject& root, bool left) {
  root.layer = Layers::Enemy;
  auto* controller = root.AddComponent<engine::CharacterController>();
  controller->radius = 1.3f;
  controller->height = 2.6f;
  controller->offset = {0, 1.3f};
  // The touch box is 3 by 2.8 around a body 2.6 across, so it sticks out by 0.2 at the sides and
  // 0.1 above and below. It is a trigger on the sensor layer, and so can meet the hero while the
  // enemy layer passes through.
  GameObject* touch = Child(root, "Touch", {0, 1.3f});
  touch->layer = Layers::EnemySensor;
  auto* box = touch->AddComponent<engine::BoxCollider>();
  box->size = {3, 2.8f};
  box->isTrigger = true;
  GameObject* body = Child(root, "Skeleton", {0, 0});
  auto& library = root.world().Get<engine::SkeletonLibrary>();
  if (library.Root().empty()) library.SetRoot(VALDRIN_ASSETS_DIR "/skeletons");
  // Stays null if the skeleton cannot be found, and dustAnim is then null as well.
  engine::SkeletonAnimation* skeleton = nullptr;
  if (auto data = library.TryGet("hazard.barrel")) {
    skeleton = body->AddComponent<engine::SkeletonAnimation>();
    skeleton->Initialize(data);
    skeleton->sortingLayer = EnemyTemplates::kSortingLayer;
  }
  auto* barrel = root.AddComponent<Enemy::Barrel>();
  barrel->controller = controller;
  barrel->atk = 20;
  barrel->speed = 0.3f;
  barrel->lifeTime = 6;
  barrel->fxExplosion = "fx.explosion";
  barrel->fxBreak = std::string(EnemyTemplates::kDeathFx);
  barrel->dustAnim = skeleton;
  barrel->dustAnimName = "roll";
  barrel->damageText = std::string(EnemyTemplates::kDamageText);
  barrel->left = left;
}

namespace {

void BuildDamageText(GameObject& root) {
  GameObject* label = Child(root, "Label", {0, 0});
  auto* number = label->AddComponent<SpriteNumber>();
  // About a third of the hero's height: read at a glance on a phone.
  number->glyphWidth = 1.7f;
  number->glyphHeight = 2.3f;
  // The step is smaller than the glyph width, so neighbouring digits overlap by 0.4. Three digits
  // take 1.7 + 2 * 1.3 = 4.3 units.
  number->advance = 1.3f;
  number->sortingLayer = EnemyTemplates::kNumberSortingLayer;
  auto* text = root.AddComponent<DamageText>();
  text->textLabel = number;
}

// The same one-shot burst as the hero's effects, but drawn on the enemies' bar layer.
void BuildBurst(GameObject& root, const BurstLook& look) {
  AddBurst(root, look, EnemyTemplates::kBarSortingLayer);
  root.AddComponent<EffectBurst>();
}

}  // namespace

// Lets enemies pass through one another, the hero, markers, pickups and triggers, so damage by
// contact depends on sensors. The second loop then goes through all the layers and leaves the
// sensor layer meeting only Ground and Player.
void EnemyTemplates::SetUpEnemyLayers(engine::Physics& physics) {
  for (int other :
       {Layers::Enemy, Layers::Player, Layers::EnemyMarker, Layers::Pickup, Layers::Trigger})
    physics.IgnoreLayerCollision(Layers::Enemy, other, true);
  for (int layer = 0; layer < engine::kLayerCount; ++layer)
    physics.IgnoreLayerCollision(Layers::EnemySensor, layer,
                                 layer != Layers::Ground && layer != Layers::Player);
}

// Fills an empty root for the given id. For ids outside kLooks the tag and layer are not set here,
// and the result is whatever FlyerTemplates returns.
bool EnemyTemplates::Build(GameObject& root, std::string_view templateId) {
  const EnemyLook* look = LookOf(templateId);
  if (!look) return FlyerTemplates::Build(root, templateId);
  root.tag = "Enemy";
  root.layer = Layers::Enemy;
  switch (look->kind) {
    case Kind::Melee:
      BuildMelee(root, *look);
      break;
    case Kind::Ranger:
      BuildRanger(root, *look);
      break;
    case Kind::Spider:
      BuildSpider(root, *look);
      break;
  }
  return true;
}

// Registers the templates and returns the enemy type paired with its template id for each entry of
// kEnemyKinds.
std::vector<Tessary::Data::EnemyTypeToTemplate> EnemyTemplates::Register(engine::World& world) {
  // The layer rules belong to the world's physics and not to an enemy, so setting them once here
  // covers all later spawns.
  SetUpEnemyLayers(world.Get<engine::Physics>());
  auto& templates = world.Get<engine::Templates>();
  std::vector<Tessary::Data::EnemyTypeToTemplate> pairs;
  for (const Datas::EnemyKind& kind : Datas::kEnemyKinds) {
    std::string id(kind.templateId);
    // The fliers' and the bosses' templates are registered by their own files.
    if (LookOf(id) || FlyerTemplates::Knows(id))
      templates.Register(id, [id](GameObject& root) { Build(root, id); });
    // The pair is added even when the template was not registered above, so the caller's table
    // also covers enemies whose builders come from elsewhere.
    pairs.push_back({kind.enemyType, id});
  }
  FlyerTemplates::Register(world);
  // The registered barrel always has the left flag set. For the other direction BuildBarrel has to
  // be called with false.
  templates.Register(std::string(kBarrel), [](GameObject& root) { BuildBarrel(root, true); });
  templates.Register(std::string(kDamageText), [](GameObject& root) { BuildDamageText(root); });
  // Dust where an enemy steps in; crimson and ember scraps where one falls.
  templates.Register(std::string(kAppearFx), [](GameObject& root) {
    BuildBurst(root, {10, 0.5f, 5, 0.8f, {0, 3}, engine::Color::Rgb(0xC9B79C, 0.85f)});
  });
  templates.Register(std::string(kDeathFx), [](GameObject& root) {
    BuildBurst(root, {16, 0.5f, 9, 0.8f, {0, 6}, engine::Color::Rgb(0xD7263D)});
  });
  return pairs;
}

namespace EnemyParts {

// These functions forward to helpers that other source files cannot reach by themselves, as Sensor
// and StandingBody are local to this one.
GameObject* AddChild(GameObject& parent, const char* name, glm::vec2 at) {
  return Child(parent, name, at);
}

ColliderSensor* AddSensor(GameObject& root, const char* name, glm::vec2 center, glm::vec2 size,
                          engine::LayerMask feels) {
  return Sensor(root, name, center, size, feels);
}

GameObject* AddEnemySkeleton(GameObject& root, std::string_view skeletonId) {
  AddSkeleton(root, skeletonId);
  // Relies on AddSkeleton adding one child to the root and on new children going to the end of the
  // list. If it ever added another child after the skeleton, this would return the wrong object.
  return &root.transform().Children().back()->gameObject();
}

void AddEnemyHealthBar(GameObject& root, float height) {
  AddHealthBar(root, height);
}

engine::Rigidbody* AddStandingBody(GameObject& root, glm::vec2 size) {
  return StandingBody(root, size);
}

}  // namespace EnemyParts

}  // namespace Valdrin::Prefabs
