#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/config/MotionEnums.h"

namespace Valdrin::Datas {

// The kinds of enemy the game has a template for, by the EnemyType that markers and waves name.
// Prefabs register exactly these templates; the section checker rejects any other enemy type, so
// a level never asks at play time for an enemy that cannot be built.
struct EnemyKind {
  EnemyType enemyType;
  std::string_view templateId;
};

inline constexpr std::array<EnemyKind, 12> kEnemyKinds{{
    {EnemyType::enemyA1, "enemy.thornBeetle"},
    {EnemyType::melee3, "enemy.bruteOgre"},
    {EnemyType::range1, "enemy.spitterPod"},
    {EnemyType::range3, "enemy.emberImp"},
    {EnemyType::enemyA3, "enemy.blastSpider"},
    // The fliers: a diving hornet, a moth that releases a brood when it dies, her young (small
    // flying shooters) and a tree that launches them.
    {EnemyType::enemyA4, "enemy.stingHornet"},
    {EnemyType::enemyA5, "enemy.broodMoth"},
    {EnemyType::enemyA7, "enemy.mothling"},
    {EnemyType::enemyA8, "enemy.hiveTree"},
    {EnemyType::boss2, "boss.spiderKing"},
    {EnemyType::miniBoss2, "boss.miniBoss"},
    {EnemyType::boss3, "boss.kraken"},
}};

constexpr std::optional<std::string_view> EnemyTemplateOf(EnemyType type) {
  for (const EnemyKind& k : kEnemyKinds)
    if (k.enemyType == type) return k.templateId;
  return std::nullopt;
}

}  // namespace Valdrin::Datas
