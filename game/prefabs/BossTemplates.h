#pragma once

#include <string_view>

namespace engine {
class World;
}

namespace Valdrin::Prefabs {

// The spider boss (with its legs and nests) and the mini-boss as pool templates, and the arena
// turns' boss entry (Maps::TurnBossEntry) that spawns them. Register after
// EnemyTemplates::Register (their kinds are listed with the other enemies in
// game/config/EnemyKinds.h; the small spiders of the nests are the blast spider).
struct BossTemplates {
  static constexpr std::string_view kSpiderKing = "boss.spiderKing";
  static constexpr std::string_view kMiniBoss = "boss.miniBoss";
  static constexpr std::string_view kBossBullet = "bullet.bossVenom";
  static constexpr std::string_view kMiniBossBullet = "bullet.enemy";
  static constexpr std::string_view kNestSpider = "enemy.blastSpider";
  static constexpr std::string_view kMusic = "music.spiderKing";

  static void Register(engine::World& world);
};

}  // namespace Valdrin::Prefabs
