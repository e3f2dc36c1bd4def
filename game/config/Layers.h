#pragma once

// Physics layers of the game's scene objects. Numbers are the engine's layers 0..31.
namespace Valdrin::Layers {

inline constexpr int Default = 0;
// Tiles, platforms, walls, elevators: what the hero and enemies stand on.
inline constexpr int Ground = 8;
inline constexpr int Player = 9;
inline constexpr int Enemy = 10;
// Areas that only report who enters: gates, abysses, traps, tutorial areas, decorations.
inline constexpr int Trigger = 11;
// The markers of placed enemies that the hero's forward detector looks for.
inline constexpr int EnemyMarker = 12;
inline constexpr int Pickup = 13;
// Projectiles: the hero's touch only enemies; the enemies' touch only the hero and its shield.
inline constexpr int PlayerProjectile = 14;
inline constexpr int EnemyProjectile = 15;
// The hero's shield bubble (tagged "shield player"): it stops enemy projectiles.
inline constexpr int PlayerShield = 16;
// The trigger areas enemies feel with (walls ahead, the hero in sight or in reach).
inline constexpr int EnemySensor = 17;

// Which layers each projectile layer touches; every other pair with a projectile layer is
// ignored by the physics step (SetUpCombatLayers in game/prefabs/CombatTemplates.h applies it).
inline constexpr unsigned kPlayerProjectileTouches = 1u << Enemy;
// The hero's thrown bottles: they break on enemies and on the ground.
inline constexpr int PlayerThrown = 18;
inline constexpr unsigned kPlayerThrownTouches = (1u << Enemy) | (1u << Ground);
inline constexpr unsigned kEnemyProjectileTouches = (1u << Player) | (1u << PlayerShield);

}  // namespace Valdrin::Layers
