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

}  // namespace Valdrin::Layers
