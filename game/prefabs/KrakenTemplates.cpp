/*
 * Builds the kraken, its falling logs and the barrel from the right as templates, and fits out
 * level areas that drop the same logs. Register only stores a closure per id; the objects come
 * into being when a closure is called. The kraken holds its tentacles as child objects but names
 * logs and barrels by template id, so those ids have to match registered ones. Spawn points are
 * empty children of the boss, which ties the layout of the fight to its root.
 */
#include "game/prefabs/KrakenTemplates.h"

#include <string>

#include <fmt/format.h>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonLibrary.h"
#include "engine/camera/CameraShake.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/animation/AnimationSkeletonEvent.h"
#include "game/animation/ChangeColorMaterial.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/config/Layers.h"
#include "game/enemy/WoodFalling.h"
#include "game/enemy/WoodFallingArea.h"
#include "game/enemy/kraken/BossKraken.h"
#include "game/enemy/kraken/Tentacle.h"
#include "game/level/SectionData.h"
#include "game/prefabs/EffectTemplates.h"
#include "game/prefabs/EnemyTemplates.h"

namespace Valdrin::Prefabs {

namespace {

using engine::GameObject;
using Tessary::Audio::SoundID;

// Everything of the fight that shares this layer is sorted by orderInLayer: the kraken at 0,
// tentacles at 1, their splashes at 2 and the water at 5, in front of them all.
constexpr int kLayer = EnemyTemplates::kSortingLayer;
// Where the fight happens, from the kraken's feet (see the header).
// A player who has learnt the tells finds the one spot that none of them hits, 14 to 16 units
// in front of it; the barrels still have to be jumped there.
constexpr float kTentacleX[] = {-8, -21, -28, -35};
// A log is 5.2 wide, so those at -10 and -20 cover -12.6 to -7.4 and -22.6 to -17.4. Taking the
// hero's radius of 1.2 off both sides of the gap leaves -16.2 to -13.8 free, the spot described
// above. Moving either point or widening the log's box changes it.
constexpr float kLogX[] = {-5, -10, -20, -26, -32, -38};
constexpr float kLogHeight = 26;
constexpr glm::vec2 kBarrelLeft{-44, 0};
constexpr glm::vec2 kBarrelRight{-3, 0};
// The eye, the weak point the hero's shots aim at.
constexpr glm::vec2 kEyeCenter{-1.5f, 12.5f};
// Around its centre the box reaches from -5.5 to 2.5 across and from 8 to 17 above the kraken's
// feet, so its lower edge is level with the head of an 8 unit tall hero on the same floor.
constexpr glm::vec2 kEyeBox{8, 9};

// `at` is measured from the parent, so the point keeps its place in the fight wherever the kraken
// is put.
GameObject* Child(GameObject& parent, const std::string& name, glm::vec2 at) {
  GameObject* o = parent.world().CreateObject(name, &parent);
  o->transform().SetLocalPosition({at, 0});
  return o;
}

// Returns null and adds no component when the library has no skeleton of that id, so a caller that
// uses the result at once has to check it, as BuildLog does.
engine::SkeletonAnimation* AddSkeleton(GameObject& object, std::string_view id, int order = 0) {
  auto& library = object.world().Get<engine::SkeletonLibrary>();
  if (library.Root().empty()) library.SetRoot(VALDRIN_ASSETS_DIR "/skeletons");
  auto data = library.TryGet(id);
  if (!data) return nullptr;
  auto* skeleton = object.AddComponent<engine::SkeletonAnimation>();
  skeleton->Initialize(data);
  skeleton->sortingLayer = kLayer;
  skeleton->orderInLayer = order;
  return skeleton;
}

// The arm and its splash are separate children because each plays a skeleton of its own. `x` is
// the distance from the kraken's root, negative to its left.
Enemy::Tentacle* BuildTentacle(GameObject& kraken, int index, float x) {
  GameObject* root = Child(kraken, fmt::format("Tentacle-{}", index), {x, 0});
  GameObject* body = Child(*root, "Body", {0, 0});
  GameObject* impact = Child(*root, "Impact", {0, 0.5f});
  auto* tentacle = root->AddComponent<Enemy::Tentacle>();
  tentacle->tentacleAnim = AddSkeleton(*body, "boss.krakenTentacle", 1);
  tentacle->hitAnim = AddSkeleton(*impact, "fx.krakenSplash", 2);
  auto* relay = body->AddComponent<Tessary::AnimationUtilities::AnimationSkeletonEvent>();
  relay->events = {{"slam", "ondamming"}};
  tentacle->animationEvent = relay;
  auto* shake = root->AddComponent<engine::CameraImpulseSource>();
  shake->defaultVelocity = {0, -0.8f};
  shake->duration = 0.3f;
  tentacle->impulseSource = shake;
  tentacle->includeLayers = engine::LayerBit(Layers::Player);
  // A tentacle is two tiles across: the slam reaches a hero standing on its crack.
  tentacle->radius = 3.2f;
  tentacle->atk = 20;
  tentacle->attackName = "attack";
  tentacle->hitName = "hit";
  tentacle->sfxWindUp = "kraken.rumble";
  tentacle->damageText = std::string(EnemyTemplates::kDamageText);
  // Done last, when all parts are in place. The tentacle starts inactive and takes no part until
  // something activates its root.
  root->SetActive(false);
  return tentacle;
}

void BuildKraken(GameObject& root) {
  root.tag = "Enemy";
  root.layer = Layers::Enemy;
  // The only collider the boss gets here. `coll` and `bodyCenter` below refer to the same box and
  // centre, so a change to kEyeCenter moves the hit area and the body centre together.
  auto* eye = root.AddComponent<engine::BoxCollider>();
  eye->size = kEyeBox;
  eye->offset = kEyeCenter;
  GameObject* body = Child(root, "Skeleton", {0, 0});
  AddSkeleton(*body, "boss.kraken");
  auto* handle = body->AddComponent<Tessary::AnimationUtilities::SkeletonAnimationHandle>();
  for (const char* state :
       {"idle", "submerged", "appear", "shotone", "attack", "shothree", "death"})
    handle->statesAndAnimations.push_back({state, state});
  auto* flash = body->AddComponent<Tessary::AnimationUtilities::ChangeColorMaterial>();
  flash->targetColor = engine::Color::Rgb(0x9BE7FF);
  // Hit several times a second: a white flash would turn it into a white shape and hide its tells.
  flash->flashColor = engine::Color::Rgb(0x5A5A5A);
  // The harbour water in front of its lower body, out of reach of the white flash of a hit.
  GameObject* water = Child(root, "Water", {0, 2.0f});
  auto* surface = water->AddComponent<engine::SpriteRenderer>();
  surface->spriteId = "prop.krakenWater";
  surface->size = {18, 24};
  // The pivot is in the middle of the top edge, so the sprite hangs from its object: with the
  // object at 2 and a height of 24, the water reaches from 2 down to -22.
  surface->pivot = {0.5f, 1};
  surface->sortingLayer = kLayer;
  surface->orderInLayer = 5;

  auto* kraken = root.AddComponent<Enemy::BossKraken>();
  kraken->coll = eye;
  kraken->hp = 700;
  // Has to follow the line that sets hp, so that the boss starts with full health.
  kraken->currentHp = kraken->hp;
  kraken->coolDown = 1.6f;
  // Neither its own speed nor a hit's knock-back moves the boss. The tentacles and drop points are
  // its children and would shift along with it.
  kraken->moveSpeed = 0;
  kraken->knockBackDistance = 0;
  kraken->enemyType = EnemyType::boss3;
  kraken->enemyDie = SoundID::Boss2Die;
  kraken->sfxHit = "enemy.hurt";
  kraken->bodyCenter = {kEyeCenter, 0};
  // The count comes from the array, so another x there is enough for another tentacle. Index 0 is
  // the one nearest to the kraken, at -8.
  for (int i = 0; i < static_cast<int>(std::size(kTentacleX)); ++i)
    kraken->tentacles.push_back(BuildTentacle(root, i, kTentacleX[i]));
  kraken->bulletTemplate = std::string(KrakenTemplates::kLog);
  for (int i = 0; i < static_cast<int>(std::size(kLogX)); ++i)
    kraken->posSpwamBullet.push_back(
        Child(root, fmt::format("LogPoint-{}", i), {kLogX[i], kLogHeight}));
  // The left barrel uses the template id shared through EnemyTemplates; Register below adds only
  // the right one.
  kraken->barrelLeftTemplate = std::string(EnemyTemplates::kBarrel);
  kraken->barrelRightTemplate = std::string(KrakenTemplates::kBarrelRight);
  kraken->barrelLeftPos = Child(root, "BarrelLeftPos", kBarrelLeft);
  kraken->barrelRightPos = Child(root, "BarrelRightPos", kBarrelRight);
}

void BuildLog(GameObject& root) {
  // Its trigger feels only the ground and the hero (the enemy sensors' layer).
  root.layer = Layers::EnemySensor;
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->gravityScale = 3;
  // Without rotation the box stays flat and covers its full 5.2 units all the way down, which the
  // free spot between the drop points relies on.
  body->constraints = engine::FreezeRotation;
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->size = {5.2f, 1.2f};
  box->isTrigger = true;
  GameObject* look = Child(root, "Skeleton", {0, 0});
  // Both the skeleton and its state may be missing. The log then skips the animation but still
  // gets its body, trigger and WoodFalling.
  if (auto* skeleton = AddSkeleton(*look, "hazard.log"); skeleton && skeleton->state())
    skeleton->state()->SetAnimation(0, "fall", true);
  auto* log = root.AddComponent<Enemy::WoodFalling>();
  log->body = body;
  // The template's own value; a WoodFallingArea carries a separate one taken from its section's
  // data.
  log->atk = 20;
  log->lifeTime = 4;
  log->fxBreak = std::string(KrakenTemplates::kLogBreakFx);
  log->damageText = std::string(EnemyTemplates::kDamageText);
}

}  // namespace

// Works on an existing object instead of registering a template. Drop point, interval and damage
// come from the section, while the logs are the same template the kraken uses.
void KrakenTemplates::BuildWoodFallingArea(GameObject& area, const Maps::WoodFallingData& data) {
  auto* dropper = area.AddComponent<Enemy::WoodFallingArea>();
  dropper->logTemplate = std::string(kLog);
  dropper->dropPoint = {data.dropPoint, 0};
  dropper->interval = data.interval;
  dropper->atk = data.damage;
  dropper->sfxTell = "log.creak";
  // The beam the logs hang from shows where they will fall before any does.
  GameObject* beam = area.world().CreateObject("LogBeam", &area);
  // The drop point is a world position, hence SetPosition and not the local one, although the beam
  // is the area's child. The beam is 2.4 high and centred 1.2 above the point, so its lower edge
  // lies right where the logs start.
  beam->transform().SetPosition({data.dropPoint + glm::vec2(0, 1.2f), 0});
  auto* sprite = beam->AddComponent<engine::SpriteRenderer>();
  sprite->spriteId = "prop.logBeam";
  sprite->size = {6.4f, 2.4f};
  // One layer behind the dust, which is therefore drawn over the beam.
  sprite->sortingLayer = kLayer - 1;
  auto* dust = beam->AddComponent<engine::ParticleSystem>();
  dust->burstCount = 14;
  dust->lifetime = 0.7f;
  dust->startSpeed = 1.5f;
  dust->size = 0.35f;
  dust->gravity = {0, -9};
  dust->color = engine::Color::Rgb(0xC9B79C);
  dust->sortingLayer = kLayer;
  dropper->tellFx = dust;
}

// Only the kraken is returned as a pair, because it is looked up by enemy type; the logs,
// splinters and barrel are reached by their ids.
Tessary::Data::EnemyTypeToTemplate KrakenTemplates::Register(engine::World& world) {
  auto& templates = world.Get<engine::Templates>();
  templates.Register(std::string(kKraken), [](GameObject& root) { BuildKraken(root); });
  templates.Register(std::string(kBarrelRight),
                     [](GameObject& root) { EnemyTemplates::BuildBarrel(root, false); });
  templates.Register(std::string(kLog), [](GameObject& root) { BuildLog(root); });
  // Splinters of bark and pale wood.
  templates.Register(std::string(kLogBreakFx), [](GameObject& root) {
    AddBurst(root, {14, 0.6f, 9, 0.7f, {0, -20}, engine::Color::Rgb(0x8C6239)},
             EnemyTemplates::kBarSortingLayer);
    root.AddComponent<EffectBurst>();
  });
  return {EnemyType::boss3, std::string(kKraken)};
}

}  // namespace Valdrin::Prefabs
