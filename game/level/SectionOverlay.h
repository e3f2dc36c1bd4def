#pragma once

#include "engine/render/DrawList.h"
#include "game/level/SectionData.h"

namespace Valdrin::Maps {

// The designer's layer over a rendered section: what the game keeps invisible or only shows in
// motion. Enemy markers (a crimson diamond with the enemy type), arenas (trigger outline, walls,
// spawn points with the types they allow, the turns), gates (name, flags and where they lead),
// elevator tracks, revive points, traps, tutorial areas and a ruler every ten tiles. Colours and
// sizes are fixed so a rendered section reads the same every time.
struct SectionOverlay {
  static constexpr int kLayer = 1000;
  static constexpr engine::Color kEnemy = engine::Color::Rgb(0xD7263D);
  static constexpr engine::Color kArena = engine::Color::Rgb(0xF28C28);
  static constexpr engine::Color kSpawn = engine::Color::Rgb(0xB5E61D);
  static constexpr engine::Color kGate = engine::Color::Rgb(0x9BE7FF);
  static constexpr engine::Color kRevive = engine::Color::Rgb(0xF4F4F8);
  static constexpr engine::Color kElevator = engine::Color::Rgb(0xF2C14E);
  static constexpr engine::Color kTrap = engine::Color::Rgb(0xD7263D);

  // Appends the overlay to the world pass of `list`.
  static void Add(const SectionData& section, engine::DrawList& list);
};

}  // namespace Valdrin::Maps
