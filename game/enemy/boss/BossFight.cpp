/*
 * Connects a boss to the HUD bar, the run report and the level without keeping any state of its
 * own. Each call looks up the bar or the level host afresh and skips that part when there is none.
 */
#include "game/enemy/boss/BossFight.h"

#include "engine/core/World.h"
#include "game/core/RunReport.h"
#include "game/core/ui/BossHpBar.h"
#include "game/level/LevelHost.h"

namespace Valdrin::Enemy {

void BossFight::ShowBar(engine::World& world, const std::string& bossName, int hp) {
  if (Tessary::UI::IBossHpBar* bar = Tessary::UI::BossHpBar(world)) {
    bar->ActiveBossHpSlideBar(bossName);
    // Passing the full health twice starts the bar full.
    bar->UpdateBossHpSlideBar(hp, hp);
  }
}

void BossFight::UpdateBar(engine::World& world, int currentHp, int hp) {
  if (Tessary::UI::IBossHpBar* bar = Tessary::UI::BossHpBar(world))
    bar->UpdateBossHpSlideBar(currentHp, hp);
}

void BossFight::Won(engine::World& world, const std::string& bossName, double secondsToKill) {
  if (Tessary::UI::IBossHpBar* bar = Tessary::UI::BossHpBar(world)) bar->DeactiveBossHpSlideBar();
  // Written before the win is requested, so the entry is already in the report when the level host
  // reacts.
  ReportOf(world).Set("boss",
                      nlohmann::ordered_json{{"name", bossName}, {"timeToKill", secondsToKill}});
  if (Maps::ILevelHost* host = Maps::CurrentLevelHost(world)) host->UpdateState(GameState::win);
}

}  // namespace Valdrin::Enemy
