#include "game/prefabs/SkillTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/config/Layers.h"
#include "game/enemy/ColliderSensor.h"
#include "game/player/AutoDisableObject.h"
#include "game/player/CharacterLunaShadow.h"
#include "game/player/CharacterNova.h"
#include "game/player/CharacterSergeantSteel.h"
#include "game/player/DroneSkill.h"
#include "game/player/FireArea.h"
#include "game/player/FreezeBomb.h"
#include "game/player/ShipSkill.h"
#include "game/prefabs/EffectTemplates.h"

namespace Valdrin::Prefabs {

namespace {

using engine::GameObject;
using Player::Controller::CharacterBase;

constexpr engine::LayerMask kEnemies = engine::LayerBit(Layers::Enemy);

engine::SpriteRenderer* Sprite(GameObject& o, const char* id, glm::vec2 size, int order = 0) {
  auto* s = o.AddComponent<engine::SpriteRenderer>();
  s->spriteId = id;
  s->size = size;
  s->sortingLayer = SkillTemplates::kSortingLayer;
  s->orderInLayer = order;
  return s;
}

GameObject* Child(GameObject& parent, const char* name, glm::vec3 at, bool active = true) {
  GameObject* o = parent.world().CreateObject(name, &parent, active);
  o->transform().SetLocalPosition(at);
  return o;
}

// Luna Shadow's head fire: flames over the head, embers, and the burn around her.
void BuildFireHead(GameObject& root, Player::Controller::CharacterLunaShadow& hero) {
  GameObject* fire = Child(root, "fireHead", {0, 3.6f, 0}, false);
  Sprite(*fire, "skill.fireHead", {3.6f, 4.2f});
  AddBurst(*fire, {8, 0.7f, 4, 0.5f, {0, 8}, engine::Color::Rgb(0xF28C28)},
           SkillTemplates::kSortingLayer, 1);
  fire->AddComponent<RunDust>()->interval = 0.15f;
  auto* area = fire->AddComponent<Player::FireArea>();
  area->includeLayers = kEnemies;
  // Around the hero's whole body, a little wider than she is tall.
  area->width = 7;
  area->height = 6;
  area->damage = 30;
  hero.fireHead = fire;
}

// Nova's drone: a body, a turning barrel, the laser from the barrel's tip.
void BuildDrone(GameObject& root, Player::Controller::CharacterNova& hero) {
  GameObject* drone = Child(root, "Drone", {-3.5f, 6.5f, 0}, false);
  Sprite(*drone, "skill.drone", {3.2f, 2.4f}, 1);
  GameObject* barrel = Child(*drone, "Barrel", {0, -0.3f, 0});
  Sprite(*barrel, "skill.droneBarrel", {2.2f, 0.8f}, 2)->pivot = {0.15f, 0.5f};
  GameObject* muzzle = Child(*barrel, "Laser", {1.6f, 0, 0});
  auto* laser = muzzle->AddComponent<Player::Controller::LaserSkill>();
  laser->sortingLayer = SkillTemplates::kSortingLayer;
  GameObject* hit = Child(*drone, "LaserHit", {0, 0, 0}, false);
  Sprite(*hit, "skill.laserHit", {2.4f, 2.4f}, 3);
  laser->vfxHit = hit;
  auto* skill = drone->AddComponent<Player::Controller::DroneSkill>();
  skill->laserSkill = laser;
  skill->aimPart = barrel;
  skill->hitLayers = kEnemies;
  skill->rangeAttack = 32;
  hero.droneSkill = skill;
}

// Sergeant Steel's ship: a hull with his seat, and a sensor as tall as the view.
void BuildShip(GameObject& root, Player::Controller::CharacterSergeantSteel& hero) {
  GameObject* ship = Child(root, "Ship", {0, 0, 0}, false);
  Sprite(*ship, "skill.ship", {12, 6}, 2);
  // Moved by its flight, not by physics: kinematic, so its sensor meets enemies standing still.
  auto* body = ship->AddComponent<engine::Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  // Low in the cockpit: the hull hides the legs, the sergeant looks out over it.
  GameObject* seat = Child(*ship, "Seat", {1.2f, -1.7f, 0});
  GameObject* flame = Child(*ship, "Exhaust", {-6.5f, -0.4f, 0});
  Sprite(*flame, "skill.shipExhaust", {3, 1.6f}, 1);
  GameObject* sensorObject = Child(*ship, "Sensor", {0, 0, 0});
  sensorObject->layer = Layers::PlayerProjectile;
  auto* box = sensorObject->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  // Tall enough for any view the level's cameras show.
  box->size = {8, 80};
  auto* sensor = sensorObject->AddComponent<ColliderSensor>();
  sensor->includeLayers = kEnemies;
  sensor->coll = box;
  auto* skill = ship->AddComponent<Player::Controller::ShipSkill>();
  skill->colliderSensor = sensor;
  skill->fxExplosion = std::string(SkillTemplates::kShipBlast);
  hero.shipSkill = skill;
  hero.posInShip = seat;
  GameObject* fx = Child(root, "fxDisapear", {0, 0, 0}, false);
  AddBurst(*fx, {16, 0.5f, 8, 0.7f, {0, 0}, engine::Color::Rgb(0xF4F4F8, 0.9f)},
           SkillTemplates::kSortingLayer, 4);
  hero.fxDisapear = fx;
}

void BuildFreezeBomb(GameObject& root) {
  root.layer = Layers::PlayerThrown;
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->gravityScale = 6;
  body->bounciness = 0.3f;
  body->drag = 0.5f;
  auto* solid = root.AddComponent<engine::CircleCollider>();
  solid->radius = 0.5f;
  Sprite(root, "bullet.freezeBomb", {1.4f, 1.4f});
  GameObject* sensorObject = Child(root, "Sensor", {0, 0, 0});
  sensorObject->layer = Layers::PlayerThrown;
  auto* feel = sensorObject->AddComponent<engine::CircleCollider>();
  feel->radius = 1.2f;
  feel->isTrigger = true;
  auto* sensor = sensorObject->AddComponent<ColliderSensor>();
  sensor->includeLayers = kEnemies;
  sensor->coll = feel;
  root.AddComponent<Player::FreezeBomb>();
}

// A one-shot effect: a sprite that swells and fades, and a burst of particles.
void BuildFlash(GameObject& root, const char* sprite, float size, float lifetime,
                const BurstLook& burst) {
  Sprite(root, sprite, {size, size});
  auto* flash = root.AddComponent<FlashSprite>();
  flash->lifeTime = lifetime;
  AddBurst(root, burst, SkillTemplates::kSortingLayer, 1);
  root.AddComponent<EffectBurst>();
}

CharacterBase* AddController(GameObject& root, CharacterType type) {
  switch (type) {
    case CharacterType::LunaShadow: {
      auto* hero = root.AddComponent<Player::Controller::CharacterLunaShadow>();
      BuildFireHead(root, *hero);
      return hero;
    }
    case CharacterType::Nova: {
      auto* hero = root.AddComponent<Player::Controller::CharacterNova>();
      BuildDrone(root, *hero);
      return hero;
    }
    case CharacterType::SergeantSteel: {
      auto* hero = root.AddComponent<Player::Controller::CharacterSergeantSteel>();
      BuildShip(root, *hero);
      return hero;
    }
    default:
      return root.AddComponent<CharacterBase>();
  }
}

}  // namespace

void SkillTemplates::Register(engine::World& world) {
  auto& templates = world.Get<engine::Templates>();
  templates.Register(std::string(kFreezeBomb), [](GameObject& root) { BuildFreezeBomb(root); });
  // The ice that holds a frozen enemy for the freeze's 3 s.
  templates.Register(std::string(kFreeze), [](GameObject& root) {
    Sprite(root, "fx.freezeHold", {6, 8})->pivot = {0.5f, 0.1f};
    AddBurst(root, {10, 0.8f, 3, 0.5f, {0, -2}, engine::Color::Rgb(0x9BE7FF)}, kSortingLayer, 1);
    root.AddComponent<AutoDisableObject>()->lifeTime = 3;
  });
  templates.Register(std::string(kFreezeBlast), [](GameObject& root) {
    BuildFlash(root, "fx.freezeBlast", 5, 0.35f,
               {14, 0.6f, 10, 0.5f, {0, -6}, engine::Color::Rgb(0x9BE7FF)});
  });
  templates.Register(std::string(kShipBlast), [](GameObject& root) {
    BuildFlash(root, "fx.explosion", 7, 0.4f,
               {16, 0.7f, 12, 0.6f, {0, -10}, engine::Color::Rgb(0xF28C28)});
  });
}

CharacterBase* SkillTemplates::AddHeroController(GameObject& root, CharacterType type) {
  CharacterBase* hero = AddController(root, type);
  // The freeze bomb leaves from chest height, in front of the body whichever way it faces.
  hero->posSpawnBomb = Child(root, "posSpawnBomb", {0, 1, 0});
  return hero;
}

}  // namespace Valdrin::Prefabs
