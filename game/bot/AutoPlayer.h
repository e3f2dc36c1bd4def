#pragma once

#include <functional>

#include "engine/core/System.h"
#include "game/bot/BotPilot.h"
#include "game/bot/BotView.h"

namespace engine {
class World;
}

namespace Valdrin::Bot {

// `valdrin --autoplay`: after every frame the bot looks at the screen (through `eyes`, which the
// game provides) and holds the controls for the next frame, exactly as a player's devices write
// them. When the level is over it writes "autoplay" into the run report (result, frames, game
// seconds, damage taken, stars) and says it is finished, so a headless run can stop there.
class AutoPlayer : public engine::System {
 public:
  explicit AutoPlayer(engine::World& world) : world_(world) {}

  std::function<BotView(engine::World&)> eyes;

  bool finished() const { return finished_; }
  int Order() const override { return 1000; }
  void LateStep() override;

 private:
  void Write(const BotControls& controls);
  void Report(const BotView& view);

  engine::World& world_;
  BotPilot pilot_;
  bool finished_ = false;
  int overFrames_ = 0;
};

}  // namespace Valdrin::Bot
