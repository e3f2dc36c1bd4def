#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Valdrin::Maps {
struct ArenaData;
struct TrapData;
}  // namespace Valdrin::Maps

namespace Valdrin::Prefabs {

// The maps' arenas (sensor, walls, spawn points and the EnemyTurn that runs them) and traps
// (spikes over an ember glow, with their TrapTrigger). Register hands both builders to the section
// builder.
struct ArenaTemplates {
  static constexpr const char* kWallSprite = "prop.arenaWall";
  static constexpr const char* kSpikesSprite = "prop.trapSpikes";
  static constexpr const char* kEmbersSprite = "prop.trapEmbers";
  static constexpr const char* kTrapSound = "trap.hit";

  static void Register(engine::World& world);
  // `arena` stands at the middle of the trigger, under `section`'s root.
  static void BuildArena(engine::GameObject& arena, const Maps::ArenaData& data,
                         engine::GameObject& section);
  // `trap` is the trap's trigger area, at the middle of it.
  static void BuildTrap(engine::GameObject& trap, const Maps::TrapData& data);
};

}  // namespace Valdrin::Prefabs
