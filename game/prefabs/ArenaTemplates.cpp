/*
 * Turns map data into the objects of an arena or a trap. Register stores both builders in the
 * SectionBuildContext; each fills the object it is given, with Child making the parts and Picture
 * their sprites. BuildArena makes the sensor, spawn points and walls and links them in one
 * EnemyTurn. BuildTrap sizes its pictures to the trap's area and links the spikes and the damage
 * to a TrapTrigger.
 */
#include "game/prefabs/ArenaTemplates.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/config/Layers.h"
#include "game/enemy/ColliderSensor.h"
#include "game/enemy/TrapTrigger.h"
#include "game/level/EnemyTurn.h"
#include "game/level/SectionData.h"
#include "game/prefabs/SectionBuilder.h"

namespace Valdrin::Prefabs {

namespace {

using engine::GameObject;

// Walls stand in front of the props and behind the hero and enemies; traps lie with the props.
constexpr int kWallSortingLayer = 8;
constexpr int kTrapSortingLayer = 6;
// The spikes' size and the glow's height in world units (the hero is 8 tall).
constexpr float kSpikesWidth = 3.0f;
constexpr float kSpikesHeight = 2.4f;
constexpr float kEmbersHeight = 3.0f;

GameObject* Child(GameObject& parent, std::string name, glm::vec2 at) {
  GameObject* o = parent.world().CreateObject(std::move(name), &parent);
  o->transform().SetPosition({at.x, at.y, 0});
  return o;
}

engine::SpriteRenderer* Picture(GameObject& o, const char* id, glm::vec2 size, glm::vec2 pivot,
                                int layer, int order = 0) {
  auto* s = o.AddComponent<engine::SpriteRenderer>();
  s->spriteId = id;
  s->size = size;
  s->pivot = pivot;
  s->sortingLayer = layer;
  s->orderInLayer = order;
  return s;
}

// A wall stands on its foot, so it can grow up from the ground when the fight starts.
GameObject* Wall(GameObject& parent, int index, const Maps::WorldRect& rect) {
  glm::vec2 foot{rect.Center().x, rect.min.y};
  GameObject* wall = Child(parent, fmt::format("Wall-{}", index), foot);
  wall->layer = Layers::Ground;
  auto* box = wall->AddComponent<engine::BoxCollider>();
  box->size = rect.Size();
  // The object stands at the wall's foot, so the box is raised by half its height: a wall 10 tall
  // gets an offset of 5. The picture's pivot on its bottom edge keeps it on the same rectangle.
  box->offset = {0, rect.Size().y * 0.5f};
  Picture(*wall, ArenaTemplates::kWallSprite, rect.Size(), {0.5f, 0}, kWallSortingLayer);
  return wall;
}

}  // namespace

void ArenaTemplates::BuildArena(GameObject& arena, const Maps::ArenaData& data,
                                GameObject& section) {
  const Maps::WorldRect& t = data.trigger;
  GameObject* sensorObject = Child(arena, "Sensor", t.Center());
  sensorObject->layer = Layers::Trigger;
  auto* area = sensorObject->AddComponent<engine::BoxCollider>();
  area->size = t.Size();
  area->isTrigger = true;
  auto* sensor = sensorObject->AddComponent<ColliderSensor>();
  sensor->includeLayers = engine::LayerBit(Layers::Player);

  GameObject* points = Child(arena, "PosEnemyRoot", t.Center());
  for (size_t i = 0; i < data.spawnPoints.size(); ++i) {
    GameObject* p = Child(*points, fmt::format("SpawnPoint-{}", i), data.spawnPoints[i].position);
    p->AddComponent<Maps::EnemyTurnPos>()->enemyTypes = data.spawnPoints[i].enemyTypes;
  }

  auto* turn = arena.AddComponent<Maps::EnemyTurn>();
  for (size_t i = 0; i < data.walls.size(); ++i)
    turn->walls.emplace_back(Wall(arena, static_cast<int>(i), data.walls[i]));
  turn->posEnemyRoot = points;
  turn->sensor = sensor;
  for (const auto& types : data.turns) turn->turnData.enemyTurns.push_back({types});
  turn->cameraFollow = data.cameraFollow;
  turn->sfxWallsClose = "arena.wallsClose";
  turn->sfxWallsOpen = "arena.wallsOpen";
  // The gate is looked up by name under the section, so it has to exist there before the arena is
  // built; with no name, or nothing found, turn->gate is left unset.
  if (!data.gate.empty())
    if (engine::Transform* gate = section.transform().Find("Gate-" + data.gate))
      turn->gate = gate->gameObject().GetComponent<Enviroments::Gate>();
}

void ArenaTemplates::BuildTrap(GameObject& trap, const Maps::TrapData& data) {
  glm::vec2 size = data.area.Size();
  glm::vec2 floor{data.area.Center().x, data.area.min.y};
  GameObject* embers = Child(trap, "Embers", floor);
  // Wider than the trap by half a spike, 1.5 in all, so the glow reaches 0.75 past each end.
  Picture(*embers, kEmbersSprite, {size.x + kSpikesWidth * 0.5f, kEmbersHeight}, {0.5f, 0},
          kTrapSortingLayer, 0);
  // One row of spikes per spike width, so a long trap keeps sharp points.
  GameObject* spikes = Child(trap, "Spikes", floor);
  // Rounded to the nearest whole count, then stretched to fit: an area 10 wide gives 3 pieces of
  // 3.33, one 4.5 wide gives 2 of 2.25. The minimum of 1 keeps an area under 1.5 wide from getting
  // no pieces and dividing by zero.
  int pieces = std::max(1, static_cast<int>(std::lround(size.x / kSpikesWidth)));
  float width = size.x / static_cast<float>(pieces);
  for (int i = 0; i < pieces; ++i) {
    GameObject* piece = Child(*spikes, "Piece",
                              {data.area.min.x + width * (static_cast<float>(i) + 0.5f), floor.y});
    Picture(*piece, kSpikesSprite, {width, kSpikesHeight}, {0.5f, 0}, kTrapSortingLayer, 1);
  }
  auto* trigger = trap.AddComponent<Enemy::TrapTrigger>();
  trigger->damage = data.damage;
  trigger->sfxHit = kTrapSound;
  trigger->spikes = spikes;
}

void ArenaTemplates::Register(engine::World& world) {
  auto& context = world.Get<SectionBuildContext>();
  context.arenaBuilder = &BuildArena;
  context.trapBuilder = &BuildTrap;
}

}  // namespace Valdrin::Prefabs
