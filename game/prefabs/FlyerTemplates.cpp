/*
 * Turns a template id into a finished flying enemy from one row of a constant table. Build looks
 * the row up, sets the root's tag and layer, then branches on the row's kind to a builder that
 * adds the collider, the skeleton and health bar, and the behaviour with its tuning and common
 * stats. The moth and the tree also get spawn points and the mothling's template id for their
 * brood. Register adds just the dive ring, whose id the hornet and the moth carry to mark a dive.
 */
#include "game/prefabs/FlyerTemplates.h"

#include <span>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/config/EnemyKinds.h"
#include "game/config/Layers.h"
#include "game/enemy/EnemyFly.h"
#include "game/enemy/EnemyFlyChild.h"
#include "game/enemy/EnemyFlyMother.h"
#include "game/enemy/TreeFly.h"
#include "game/prefabs/EnemyParts.h"
#include "game/prefabs/EnemyTemplates.h"

namespace Valdrin::Prefabs {

namespace {

using EnemyParts::Child;
using engine::GameObject;
using Tessary::Audio::SoundID;

// Picks the builder in Build. A new value needs a case there, because the switch has no default
// and the root would otherwise get only its tag and layer.
enum class Kind { Fly, Mother, Child, Tree };

// One flying kind as authored.
struct FlyerLook {
  // One id serves three lookups: this table, the skeleton and the enemy type in kEnemyKinds.
  std::string_view id;
  Kind kind;
  int hp;
  int atk;
  float moveSpeed;
  float coolDown;
  // Fliers: the radius of the body around the root; the tree: its trunk's box.
  glm::vec2 body;
  // Fliers: the radius of the strike; the mothling: the range it shoots within; the tree: the
  // range it launches within.
  float reach;
  // How near the hero must come before a dive.
  float rangeAttack;
  SoundID attackSfx;
};

// clang-format off
constexpr FlyerLook kLooks[] = {
    // id                  kind          hp  atk speed rest  body          reach range attack sound
    {"enemy.stingHornet", Kind::Fly,    30, 10, 6.0f, 1.6f, {1.6f, 1.6f}, 3.2f, 30, SoundID::Melee1Attack},
    {"enemy.broodMoth",   Kind::Mother, 55, 14, 4.5f, 2.2f, {2.4f, 2.4f}, 4.0f, 36, SoundID::Melee2Attack},
    {"enemy.mothling",    Kind::Child,  12,  5, 0,    2.4f, {1.0f, 1.0f}, 34,   0,  SoundID::Range1Attack},
    {"enemy.hiveTree",    Kind::Tree,   80,  0, 0,    3.0f, {4.0f, 9.0f}, 40,   0,  SoundID::None},
};
// clang-format on

// Where the moth's brood comes out and where the tree's pods hang (the tree: from its foot).
constexpr glm::vec2 kBroodPoints[] = {{-2.0f, 0.8f}, {2.0f, 0.8f}, {0, -1.8f}};
constexpr glm::vec2 kPodPoints[] = {{-3.0f, 7.4f}, {3.2f, 8.2f}, {0.2f, 10.6f}};

// The pointer leads into the constant table, so it stays valid for the whole run; null means that
// no row has this id.
const FlyerLook* LookOf(std::string_view id) {
  for (const FlyerLook& look : kLooks)
    if (look.id == id) return &look;
  return nullptr;
}

// Falls back on enemyA1 when kEnemyKinds has no row with this id, so a new look needs a row there
// to get a type of its own.
EnemyType TypeOf(std::string_view id) {
  for (const Datas::EnemyKind& k : Datas::kEnemyKinds)
    if (k.templateId == id) return k.enemyType;
  return EnemyType::enemyA1;
}

// All four builders end up here, the hornet and the moth through Flier. Both health values start
// from the same number, so a brood moth begins with 55 of 55.
void Stats(Enemy::EnemyBase& e, const FlyerLook& look) {
  e.hp = look.hp;
  e.currentHp = look.hp;
  e.atk = look.atk;
  e.moveSpeed = look.moveSpeed;
  e.coolDown = look.coolDown;
  e.enemyAttackSfx = look.attackSfx;
  e.enemyDie = SoundID::EnemyDie;
  e.sfxHit = "enemy.hurt";
  e.fxAppear = std::string(EnemyTemplates::kAppearFx);
  e.fxExplosion = std::string(EnemyTemplates::kDeathFx);
  e.enemyType = TypeOf(look.id);
}

// A flier's body: a circle around the root, moved by its tweens (no body, no gravity).
void FlyingBody(GameObject& root, const FlyerLook& look) {
  // The circle takes only body.x; body.y goes to the health bar as its height, 2.4 for the brood
  // moth.
  root.AddComponent<engine::CircleCollider>()->radius = look.body.x;
  EnemyParts::AddSkeleton(root, look.id, {"idle", "move", "attack", "hit", "appear"});
  EnemyParts::AddHealthBar(root, look.body.y);
}

std::vector<engine::Ref<GameObject>> Points(GameObject& root, const char* name,
                                            std::span<const glm::vec2> at) {
  std::vector<engine::Ref<GameObject>> points;
  for (glm::vec2 p : at) points.emplace_back(Child(root, name, p));
  return points;
}

// Takes the base class, so that the moth gets the same dive settings as the hornet before its
// brood is added.
void Flier(Enemy::EnemyFly& fly, const FlyerLook& look) {
  fly.radius = look.reach;
  fly.radiusRunAway = 12;
  fly.rangeAttack = look.rangeAttack;
  fly.layerHit = engine::LayerBit(Layers::Player);
  fly.fxDiveMark = std::string(FlyerTemplates::kDiveMark);
  fly.sfxWindUp = "flyer.dive";
  Stats(fly, look);
}

void BuildFly(GameObject& root, const FlyerLook& look) {
  FlyingBody(root, look);
  Flier(*root.AddComponent<Enemy::EnemyFly>(), look);
}

void BuildMother(GameObject& root, const FlyerLook& look) {
  FlyingBody(root, look);
  auto* mother = root.AddComponent<Enemy::EnemyFlyMother>();
  Flier(*mother, look);
  mother->enemyFlyChildTemplate = std::string(FlyerTemplates::kMothling);
  mother->posSpwans = Points(root, "PosSpawn", kBroodPoints);
  mother->sfxBrood = "flyer.brood";
}

void BuildChild(GameObject& root, const FlyerLook& look) {
  FlyingBody(root, look);
  auto* child = root.AddComponent<Enemy::EnemyFlyChild>();
  // The mothling's range comes from reach, 34, as its rangeAttack column is 0; the tree takes its
  // 40 the same way.
  child->rangeAttack = look.reach;
  child->distanceAppear = 6;
  child->knockBackDistance = 0.6f;
  child->sfxWindUp = "flyer.spit";
  Stats(*child, look);
}

void BuildTree(GameObject& root, const FlyerLook& look) {
  auto* trunk = root.AddComponent<engine::BoxCollider>();
  trunk->size = look.body;
  // The root is the foot, so the box is raised by half its height: 9 high and 4.5 up, it spans
  // from 0 to 9.
  trunk->offset = {0, look.body.y / 2};
  EnemyParts::AddSkeleton(root, look.id, {"idle", "move", "attack", "hit", "appear"});
  EnemyParts::AddHealthBar(root, 12);
  auto* tree = root.AddComponent<Enemy::TreeFly>();
  tree->enemyFlyChildTemplate = std::string(FlyerTemplates::kMothling);
  tree->posSpwans = Points(root, "PosSpawn", kPodPoints);
  tree->rangeAttack = look.reach;
  tree->sfxWindUp = "flyer.rustle";
  tree->sfxLaunch = "flyer.launch";
  tree->bodyCenter = {0, look.body.y / 2, 0};
  Stats(*tree, look);
}

// The ring where a dive will land: it throbs until the dive is over.
class DiveMark : public engine::Behaviour {
 protected:
  // Runs each time the mark is enabled, so the scale is reset first. From there the ring's size of
  // 4 swings between 5.2 and 3.2, a quarter of a second each way.
  void OnEnable() override {
    transform().SetLocalScale(glm::vec3(1.3f));
    world()
        .Get<engine::Tweens>()
        .Scale(transform(), 0.8f, 0.25f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  // The endless tween never finishes by itself; left alive, it would go on scaling the idle mark
  // and clash with the one started by the next OnEnable.
  void OnDisable() override { world().Get<engine::Tweens>().Kill(gameObject()); }
};

void BuildDiveMark(GameObject& root) {
  auto* ring = root.AddComponent<engine::SpriteRenderer>();
  ring->spriteId = std::string(FlyerTemplates::kDiveMark);
  ring->size = {4, 4};
  ring->sortingLayer = EnemyTemplates::kSortingLayer;
  ring->orderInLayer = -1;
  root.AddComponent<DiveMark>();
}

}  // namespace

bool FlyerTemplates::Knows(std::string_view templateId) {
  return LookOf(templateId) != nullptr;
}

bool FlyerTemplates::Build(GameObject& root, std::string_view templateId) {
  const FlyerLook* look = LookOf(templateId);
  // An unknown id leaves the root untouched.
  if (!look) return false;
  root.tag = "Enemy";
  root.layer = Layers::Enemy;
  switch (look->kind) {
    case Kind::Fly:
      BuildFly(root, *look);
      break;
    case Kind::Mother:
      BuildMother(root, *look);
      break;
    case Kind::Child:
      BuildChild(root, *look);
      break;
    case Kind::Tree:
      BuildTree(root, *look);
      break;
  }
  return true;
}

void FlyerTemplates::Register(engine::World& world) {
  world.Get<engine::Templates>().Register(std::string(kDiveMark),
                                          [](GameObject& root) { BuildDiveMark(root); });
}

}  // namespace Valdrin::Prefabs
