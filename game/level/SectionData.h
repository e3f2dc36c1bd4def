#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "game/config/HeroEnums.h"
#include "game/config/MapAndUiEnums.h"
#include "game/config/MotionEnums.h"

// A section as authored in assets/sections/<id>.json, after parsing: plain values in world units
// (x right, y up, the bottom-left corner of the map at the origin). The builder in game/prefabs
// turns it into scene objects; assets/README.md documents the file format.
namespace Valdrin::Maps {

enum class TileKind : std::uint8_t {
  Empty,
  Solid,      // '#': ground and walls
  WallCling,  // '|': solid, with a cling trigger on both sides
  OneWay,     // '=': jump-through platform
  Abyss,      // '~': a fall into it kills
};

// A rectangle in world units.
struct WorldRect {
  glm::vec2 min{0, 0};
  glm::vec2 max{0, 0};

  glm::vec2 Center() const { return (min + max) * 0.5f; }
  glm::vec2 Size() const { return max - min; }
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

// Where an object came from, for messages: a JSON path ("/objects/3") or a map cell
// ("map row 4, column 12 (legend 'G')").
struct SourceRef {
  std::string where;
};

struct GateData {
  SourceRef source;
  std::string name;
  glm::vec2 posPlayerIn{0, 0};
  glm::vec2 posPlayerOut{0, 0};
  bool startLevel = false;
  bool endLevel = false;
  bool landfall = false;
  bool hideOnOut = false;
  // The gate the hero comes out of when the section is entered through a gate elsewhere.
  bool entry = false;
  // Id of the section that entering the gate leads to; empty for gates that cannot be entered.
  std::string next;
};

struct ChestData {
  SourceRef source;
  glm::vec2 position{0, 0};
  // Pickups that lie on the chest and go with it on later visits.
  std::vector<Valdrin::ItemType> contents;
};

struct ElevatorData {
  SourceRef source;
  glm::vec2 position{0, 0};
  glm::vec2 posStart{0, 0};
  glm::vec2 posEnd{0, 0};
  float speed = 4;
  float width = 6;
};

struct JumpPlatformData {
  SourceRef source;
  glm::vec2 position{0, 0};
  float width = 6;
  RoadJumpType jumpType = RoadJumpType::roadJump1;
};

struct PlantData {
  SourceRef source;
  glm::vec2 position{0, 0};
  FlowerAndGrassType type = FlowerAndGrassType::grass1;
};

// Where a decoration draws: behind the tiles, among the props (behind the hero and enemies), or
// in front of everything that moves.
enum class DecorationDepth { back, props, front };

// A picture placed in the map for looks only: `position` is its bottom middle.
struct DecorationData {
  SourceRef source;
  glm::vec2 position{0, 0};
  std::string sprite;
  glm::vec2 size{0, 0};
  DecorationDepth depth = DecorationDepth::props;
  bool flipX = false;
};

struct EnemyMarkerData {
  SourceRef source;
  glm::vec2 position{0, 0};
  EnemyType enemyType = EnemyType::enemyA1;
};

struct SpawnPointData {
  glm::vec2 position{0, 0};
  std::vector<EnemyType> enemyTypes;
};

struct ArenaData {
  SourceRef source;
  WorldRect trigger;
  std::vector<WorldRect> walls;
  std::vector<SpawnPointData> spawnPoints;
  std::vector<std::vector<EnemyType>> turns;
  // Name of the gate shown when the fight is won; empty when none.
  std::string gate;
  bool cameraFollow = false;
};

struct PickupData {
  SourceRef source;
  glm::vec2 position{0, 0};
  Valdrin::ItemType itemType = Valdrin::ItemType::coin;
  // Which booster a booster pickup offers; None for every other type.
  ::BoosterType boosterType = ::BoosterType::None;
};

struct TrapData {
  SourceRef source;
  WorldRect area;
  int damage = 1;
};

// Logs dropping from `dropPoint` while the hero is inside `area`, the fall area.
struct WoodFallingData {
  SourceRef source;
  glm::vec2 dropPoint{0, 0};
  WorldRect area;
  // Seconds between two logs.
  float interval = 2.5f;
  // Damage of each log; 0 keeps the log's own.
  int damage = 0;
};

enum class TutorialTriggerKind { jump, reload, shootAndSkill };

struct TutorialTriggerData {
  SourceRef source;
  WorldRect area;
  TutorialTriggerKind kind = TutorialTriggerKind::jump;
};

// Where the hero meets someone to talk to: entering `area` starts the conversation `conversation`
// (records/dialogues.json) between the hero and the speaker standing at `speaker`.
struct DialogueData {
  SourceRef source;
  WorldRect area;
  std::string conversation;
  glm::vec2 speaker{0, 0};
};

struct RevivePointData {
  SourceRef source;
  glm::vec2 position{0, 0};
};

// One box of abyss tiles and the point where a fall into it puts the hero back.
struct AbyssData {
  WorldRect area;
  glm::vec2 playerRivivePosition{0, 0};
};

struct ParallaxLayerData {
  std::string name;
  std::string sprite;
  float parallaxFactor = 0;
  // Centre of the layer in world units and its size; the layer repeats sideways over `size.x`.
  glm::vec2 position{0, 0};
  glm::vec2 size{0, 0};
};

struct FixedCameraData {
  glm::vec2 position{0, 0};
  float size = 12;
};

struct SectionData {
  std::string id;
  std::string file;
  float tileSize = 2;
  std::string tileSet = "act1";
  int columns = 0;
  int rows = 0;
  // Row-major, row 0 is the top line of the map as written.
  std::vector<TileKind> tiles;

  glm::vec2 leftSideMap{0, 0};
  glm::vec2 rightSideMap{0, 0};
  // Orthographic half-height of the following camera in world units.
  float cameraSize = 12;

  std::vector<GateData> gates;
  std::optional<ChestData> chest;
  std::vector<ElevatorData> elevators;
  std::vector<JumpPlatformData> jumpPlatforms;
  std::vector<PlantData> plants;
  std::vector<DecorationData> decorations;
  std::vector<EnemyMarkerData> enemies;
  std::vector<ArenaData> arenas;
  std::vector<PickupData> pickups;
  std::vector<TrapData> traps;
  std::vector<WoodFallingData> woodFallings;
  std::vector<TutorialTriggerData> tutorials;
  std::vector<DialogueData> dialogues;
  std::vector<RevivePointData> revivePoints;
  std::vector<AbyssData> abysses;
  std::vector<ParallaxLayerData> parallax;
  std::optional<FixedCameraData> fixedCamera;

  TileKind At(int col, int row) const {
    if (col < 0 || row < 0 || col >= columns || row >= rows) return TileKind::Empty;
    return tiles[static_cast<size_t>(row) * static_cast<size_t>(columns) +
                 static_cast<size_t>(col)];
  }
  float Width() const { return static_cast<float>(columns) * tileSize; }
  float Height() const { return static_cast<float>(rows) * tileSize; }
  // Bottom middle of a tile: where something standing on the tile below has its feet.
  glm::vec2 TilePoint(float col, float row) const {
    return {(col + 0.5f) * tileSize, (static_cast<float>(rows) - 1 - row) * tileSize};
  }
  // Tiles [col, col + width) x [row, row + height), rows counted from the top.
  WorldRect TileRect(float col, float row, float width, float height) const {
    return {{col * tileSize, (static_cast<float>(rows) - row - height) * tileSize},
            {(col + width) * tileSize, (static_cast<float>(rows) - row) * tileSize}};
  }
  const GateData* FindGate(std::string_view name) const {
    for (auto& g : gates)
      if (g.name == name) return &g;
    return nullptr;
  }
};

}  // namespace Valdrin::Maps
