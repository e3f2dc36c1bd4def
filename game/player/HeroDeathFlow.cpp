/*
 * Decides what follows the hero's death: an installed `showRevive` takes over completely,
 * otherwise the level host is told the level is lost. With neither, only a warning is logged.
 */
#include "game/player/HeroDeathFlow.h"

#include "engine/core/World.h"
#include "game/level/LevelHost.h"

namespace Valdrin::Player {

void HeroDeathFlow::HeroDied() {
  world_.log().Info("The hero died at frame {}", world_.time().FrameCount());
  if (showRevive) {
    showRevive();
    return;
  }
  if (Maps::ILevelHost* host = Maps::CurrentLevelHost(world_)) {
    host->UpdateState(GameState::lose);
    return;
  }
  world_.log().Warning("The hero died with no revive popup and no level host to lose the level");
}

HeroDeathFlow& HeroDeathFlow::Of(engine::World& world) {
  return world.Get<HeroDeathFlow>();
}

}  // namespace Valdrin::Player
