/*
 * Closes the loop between what the bot sees and the game's input: each late step takes a view,
 * lets the pilot decide and writes the result as axis and button states. On the end screen the
 * pilot is no longer asked, and after a few frames the result goes into the run report and the
 * stepping ends.
 */
#include "game/bot/AutoPlayer.h"

#include <iterator>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/NavigationControls.h"
#include "game/core/Controls.h"
#include "game/core/RunReport.h"

namespace Valdrin::Bot {

namespace {
// Frames the end screen is given to count the stars before the report is written.
constexpr int kOverFrames = 3;
}  // namespace

void AutoPlayer::LateStep() {
  if (!eyes || finished_) return;
  BotView view = eyes(world_);
  if (view.screen == Screen::Over) {
    // Default controls overwrite the pilot's last decision, which would otherwise stay set.
    Write({});
    // With kOverFrames at 3, the first two end-screen frames only wait and the third writes the
    // report.
    if (++overFrames_ >= kOverFrames) Report(view);
    return;
  }
  Write(pilot_.Decide(view));
}

void AutoPlayer::Write(const BotControls& c) {
  auto& input = world_.Get<engine::Input>();
  input.SetAxis(Controls::kHorizontal, c.horizontal);
  input.SetButton(Controls::kFire, c.fire);
  input.SetButton(Controls::kJump, c.jump);
  input.SetButton(Controls::kDash, c.dash);
  input.SetButton(Controls::kSkill, c.skill);
  // Every item button is written each frame, so the ones not chosen are released.
  for (int i = 0; i < static_cast<int>(std::size(Controls::kItems)); ++i)
    input.SetButton(Controls::kItems[i], c.item == i);
  input.SetButton(engine::NavigationControls::kSubmit, c.uiSubmit);
  input.SetButton(engine::NavigationControls::kCancel, c.uiCancel);
  input.SetButton(engine::NavigationControls::kUp, c.uiUp);
  input.SetButton(engine::NavigationControls::kDown, c.uiDown);
}

void AutoPlayer::Report(const BotView& view) {
  finished_ = true;
  RunReport& report = ReportOf(world_);
  nlohmann::ordered_json bot = nlohmann::ordered_json::object();
  bot["result"] = view.won ? "win" : "lose";
  bot["frames"] = world_.time().FrameCount();
  bot["seconds"] = world_.time().TimeSinceStart();
  bot["damageTaken"] = static_cast<long long>(report.Number("damageTaken"));
  bot["stars"] = view.stars;
  report.Set("autoplay", bot);
}

}  // namespace Valdrin::Bot
