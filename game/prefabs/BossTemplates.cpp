/*
 * Builds the Spider King and the mini boss from code: each builder adds the skeleton and the aim
 * points or sensors as children, then fills the behaviour's fields with references to them. The
 * king also gets four legs and three nests, each a child with its own skeleton and behaviour,
 * listed in the boss. Register stores both builders under template ids and sets the hook through
 * which an arena turn spawns a boss by its enemy type.
 */
#include "game/prefabs/BossTemplates.h"

#include <string>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonLibrary.h"
#include "engine/camera/CameraShake.h"
#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/animation/AnimationSkeletonEvent.h"
#include "game/animation/ChangeColorMaterial.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/config/EnemyKinds.h"
#include "game/config/Layers.h"
#include "game/core/Extentions.h"
#include "game/enemy/ColliderSensor.h"
#include "game/enemy/boss/Boss.h"
#include "game/enemy/boss/KenNhen.h"
#include "game/enemy/boss/LegBoss.h"
#include "game/enemy/boss/MiniBoss.h"
#include "game/level/EnemyTurn.h"
#include "game/prefabs/EnemyTemplates.h"

namespace Valdrin::Prefabs {

namespace {

using engine::GameObject;
using Tessary::Audio::SoundID;
using namespace EnemyParts;

// The Spider King stands on its marker facing left; its attacks cover the floor to its left.
constexpr glm::vec2 kKingBody{12, 11};
// Measured from the boss's marker on the floor. On a straight line from here, the first two fan
// points below reach the floor near x -15 and -24: falling 7.5 at 26.5 per 30 takes 8.5 across,
// and at 12.9 per 30 it takes 17.4.
constexpr glm::vec2 kKingMouth{-6.5f, 7.5f};
// Fan aim points from the mouth: two shots strike the floor in front of the boss, three pass
// over a hero standing between the first two legs' marks from the left.
constexpr glm::vec2 kFanAims[] = {
    {-30, -26.5f}, {-30, -12.9f}, {-30, 5.1f}, {-30, 10.8f}, {-30, 16.4f}};
// Where the legs come down and where the nests land, along the floor (x from the boss). Between
// two legs' reach a hero can stand through the whole stab; the nests are all ahead of such a
// hero, so it can shoot their spiders as they come.
constexpr float kLegXs[] = {-6, -16, -26, -38};
constexpr float kNestXs[] = {-10, -16, -22};
constexpr int kBossSortingLayer = 18;
// Above the king's 18, so the legs are drawn in front of its body. Nests use 19, between the two,
// and their eggs share the legs' layer.
constexpr int kLegSortingLayer = 21;

// Uses each name as both state and animation, so it must match an animation in the skeleton. The
// handle is not checked and has to be on the object already.
void AddStates(GameObject& skeletonObject, std::initializer_list<const char*> states) {
  auto* handle =
      skeletonObject.GetComponent<Tessary::AnimationUtilities::SkeletonAnimationHandle>();
  for (const char* state : states) handle->statesAndAnimations.push_back({state, state});
}

// A skeleton of its own on a child object, played through a handle.
GameObject* AddPropSkeleton(GameObject& parent, const char* name, std::string_view skeletonId,
                            int sortingLayer, std::initializer_list<const char*> states) {
  GameObject* o = AddChild(parent, name, {0, 0});
  auto& library = parent.world().Get<engine::SkeletonLibrary>();
  // A root set elsewhere is kept; this one only fills in for an empty one.
  if (library.Root().empty()) library.SetRoot(VALDRIN_ASSETS_DIR "/skeletons");
  // Without data for the id the object has no SkeletonAnimation but still gets its handle and
  // states, so callers can link the handle either way.
  if (auto data = library.TryGet(skeletonId)) {
    auto* skeleton = o->AddComponent<engine::SkeletonAnimation>();
    skeleton->Initialize(data);
    skeleton->sortingLayer = sortingLayer;
  }
  o->AddComponent<Tessary::AnimationUtilities::SkeletonAnimationHandle>();
  AddStates(*o, states);
  return o;
}

Enemy::LegBoss* BuildLeg(GameObject& boss, int index, float x) {
  std::string name = "Leg" + std::to_string(index);
  GameObject* leg = AddChild(boss, name.c_str(), {x, 0});
  GameObject* skeleton =
      AddPropSkeleton(*leg, "Skeleton", "boss.spiderLeg", kLegSortingLayer, {"stab"});
  auto* relay = skeleton->AddComponent<Tessary::AnimationUtilities::AnimationSkeletonEvent>();
  // Maps the skeleton's event name "strike" to LegBoss's kStrikeEvent; renaming the event in the
  // animation means changing it here.
  relay->events = {{"strike", std::string(Enemy::LegBoss::kStrikeEvent)}};
  auto* shake = leg->AddComponent<engine::CameraImpulseSource>();
  shake->defaultVelocity = {0, -0.8f};
  shake->duration = 0.25f;
  auto* behaviour = leg->AddComponent<Enemy::LegBoss>();
  behaviour->includeLayers = engine::LayerBit(Layers::Player);
  // Legs at -6 and -16 with a reach of 3 cover -9 to -3 and -19 to -13, which leaves 4 units free
  // between them. A larger radius, or marks closer together, narrows the gap the hero can stand
  // in.
  behaviour->radius = 3;
  behaviour->atk = 25;
  behaviour->damageText = std::string(EnemyTemplates::kDamageText);
  behaviour->impulseSource = shake;
  behaviour->animationHandle =
      skeleton->GetComponent<Tessary::AnimationUtilities::SkeletonAnimationHandle>();
  behaviour->animationEvent = relay;
  behaviour->sfxTell = "boss.legTell";
  return behaviour;
}

Enemy::KenNhen* BuildNest(GameObject& boss, int index, float x) {
  std::string name = "Nest" + std::to_string(index);
  GameObject* nest = AddChild(boss, name.c_str(), {x, 0});
  AddPropSkeleton(*nest, "Skeleton", "boss.spiderNest", kBossSortingLayer + 1, {"animation"});
  GameObject* egg = AddChild(*nest, "KenBullet", {0, 0});
  auto* eggSprite = egg->AddComponent<engine::SpriteRenderer>();
  eggSprite->spriteId = "boss.egg";
  eggSprite->size = {2.6f, 3.0f};
  eggSprite->sortingLayer = kLegSortingLayer;
  GameObject* spawn = AddChild(*nest, "PosSpawnEnemy", {0, 0.2f});
  auto* behaviour = nest->AddComponent<Enemy::KenNhen>();
  behaviour->enemyAmount = 3;
  behaviour->spideMiniTemplate = std::string(BossTemplates::kNestSpider);
  behaviour->posSpawnEnemy = spawn;
  behaviour->kenBullet = egg;
  return behaviour;
}

void BuildSpiderKing(GameObject& root) {
  root.tag = "Enemy";
  root.layer = Layers::Enemy;
  // Its body, where the hero's shots land: the collider's centre is the point aimed at.
  GameObject* body = AddChild(root, "PosBody", {0, kKingBody.y / 2 + 1});
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->size = kKingBody;
  // The offset is 11 / 2 + 1 = 6.5, so the box spans 1 to 12 above the marker. PosBody and
  // bodyCenter repeat the same sum, so the three must change together.
  box->offset = {0, kKingBody.y / 2 + 1};
  GameObject* skeleton = AddEnemySkeleton(root, "boss.spiderKing");
  if (auto* s = skeleton->GetComponent<engine::SkeletonAnimation>())
    s->sortingLayer = kBossSortingLayer;
  // Hit several times a second: a white flash would hide its tells.
  skeleton->GetComponent<Tessary::AnimationUtilities::ChangeColorMaterial>()->flashColor =
      engine::Color::Rgb(0x5A5A5A);
  AddStates(*skeleton, {"appear", "shotone", "shothree", "death"});
  GameObject* muzzle = AddChild(root, "PosSpwamBullet", kKingMouth);
  for (int i = 0; i < static_cast<int>(std::size(kFanAims)); ++i) {
    // Numbered in kFanAims order, from the lowest aim to the highest. As children of the muzzle
    // they keep their angles if the mouth is moved.
    std::string name = "Aim" + std::to_string(i);
    AddChild(*muzzle, name.c_str(), kFanAims[i]);
  }
  GameObject* ken = AddChild(root, "PosKen", kKingMouth + glm::vec2(0, 1));
  auto* boss = root.AddComponent<Enemy::Boss>();
  boss->hp = 1200;
  boss->atk = 8;
  boss->coolDown = 1.6f;
  boss->moveSpeed = 0;
  boss->enemyType = EnemyType::boss2;
  boss->enemyDie = SoundID::Boss1Die;
  boss->sfxHit = "enemy.hurt";
  boss->bodyCenter = {0, kKingBody.y / 2 + 1, 0};
  boss->bulletTemplate = std::string(BossTemplates::kBossBullet);
  boss->posSpwamBullet = muzzle;
  boss->posKen = ken;
  boss->posBody = body;
  boss->coll = box;
  boss->music = std::string(BossTemplates::kMusic);
  boss->sfxThrow = "boss.eggThrow";
  int i = 0;
  // The index only names the objects, Leg0 to Leg3 and Nest0 to Nest2, which is why it starts
  // again at 0. Both lists follow their arrays' order, nearest to the boss first.
  for (float x : kLegXs) boss->legBosses.push_back(BuildLeg(root, i++, x));
  i = 0;
  for (float x : kNestXs) boss->kenNhens.push_back(BuildNest(root, i++, x));
}

void BuildMiniBoss(GameObject& root) {
  root.tag = "Enemy";
  root.layer = Layers::Enemy;
  constexpr glm::vec2 b{5, 5.6f};
  auto* rb = AddStandingBody(root, b);
  GameObject* skeleton = AddEnemySkeleton(root, "boss.miniBoss");
  AddStates(*skeleton, {"idletospin2"});
  AddEnemyHealthBar(root, b.y);
  engine::LayerMask ground = engine::LayerBit(Layers::Ground);
  engine::LayerMask hero = engine::LayerBit(Layers::Player);
  GameObject* flash = AddChild(root, "FxShoot", {-2.6f, 3.6f});
  auto* particles = flash->AddComponent<engine::ParticleSystem>();
  particles->burstCount = 8;
  particles->lifetime = 0.25f;
  particles->startSpeed = 7;
  particles->size = 0.6f;
  particles->color = engine::Color::Rgb(0xF28C28);
  particles->sortingLayer = EnemyTemplates::kBarSortingLayer;
  auto* mini = root.AddComponent<Enemy::MiniBoss>();
  glm::vec2 feeler{0.4f, b.y * 0.6f};
  // The feeler's centre is 2.85 from the middle and it is 0.4 wide, so it spans 2.65 to 3.05, just
  // outside the body's edge at 2.5. In height it spans 1.4 to 4.76, clear of the floor under the
  // feet, which on the Ground layer would register just like a wall.
  mini->rightSenser =
      AddSensor(root, "RightSenser", {b.x / 2 + 0.35f, b.y * 0.55f}, feeler, ground);
  mini->leftSenser = AddSensor(root, "LeftSenser", {-b.x / 2 - 0.35f, b.y * 0.55f}, feeler, ground);
  // Centred 8.8 up and 29.6 tall, it reaches 30 to each side, from 6 below the feet to 23.6 above,
  // so a hero on a lower or higher floor is covered too.
  mini->senserDetect = AddSensor(root, "SenserDetect", {0, b.y / 2 + 6}, {60, b.y + 24}, hero);
  // Reaches 0.6 past the body at each side and 0.2 above and below, so a hero pressed against the
  // body is inside it.
  mini->senserCollision =
      AddSensor(root, "SenserCollision", {0, b.y / 2}, {b.x + 1.2f, b.y + 0.4f}, hero);
  mini->rb = rb;
  mini->fxShoot = particles;
  mini->bulletTemplate = std::string(BossTemplates::kMiniBossBullet);
  mini->damageText = std::string(EnemyTemplates::kDamageText);
  mini->fxExplosion = "fx.explosion";
  mini->fxAppear = std::string(EnemyTemplates::kAppearFx);
  mini->sfxWindUp = "enemy.windUp";
  mini->sfxHit = "enemy.hurt";
  mini->hp = 320;
  mini->currentHp = 320;
  mini->atk = 8;
  mini->moveSpeed = 6;
  mini->coolDown = 1.5f;
  mini->knockBackDistance = 0.3f;
  mini->timeRoll = 1.6f;
  mini->enemyType = EnemyType::miniBoss2;
  mini->enemyAttackSfx = SoundID::Range2Attack;
  mini->enemyDie = SoundID::Boss2Die;
  mini->bodyCenter = {0, b.y / 2, 0};
}

}  // namespace

// The boss hook set here keeps a reference to the world, so it must not be called once that world
// is gone.
void BossTemplates::Register(engine::World& world) {
  auto& templates = world.Get<engine::Templates>();
  templates.Register(std::string(kSpiderKing), [](GameObject& root) { BuildSpiderKing(root); });
  templates.Register(std::string(kMiniBoss), [](GameObject& root) { BuildMiniBoss(root); });
  // A boss brings its own warning, bar and entrance when it is enabled, so an arena turn's boss
  // entry is its pooled template, whichever boss of the enemy kinds it names.
  world.Get<Maps::TurnBossEntry>().spawnBoss = [&world](EnemyType type,
                                                        glm::vec3 at) -> GameObject* {
    std::optional<std::string_view> id = Datas::EnemyTemplateOf(type);
    // A type without a template yields null instead of a spawn, so the caller has to expect it.
    if (!id) return nullptr;
    return world.Get<engine::SpawnService>().Spawn(Tessary::Utilities::Extentions::kSpawnPool, *id,
                                                   at);
  };
}

}  // namespace Valdrin::Prefabs
