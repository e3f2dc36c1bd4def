/*
 * Builds the JSON report of a run and writes it to a file. BuildRunReport first sets fixed fields
 * from GameManager, the World's clock and the counters in RunReport, then copies over the
 * remaining RunReport entries. The JSON type is an ordered one, so fields come out in the order
 * they are set here, and a reader finds the fixed ones first.
 */
#include "game/wiring/RunReportWriter.h"

#include <fstream>

#include "engine/core/World.h"
#include "game/config/EnumNames.h"
#include "game/config/GameFlowEnums.h"
#include "game/config/MotionEnums.h"
#include "game/core/GameManager.h"
#include "game/core/RunReport.h"

namespace Valdrin {

nlohmann::ordered_json BuildRunReport(engine::World& world) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  GameState state = GameState::home;
  // Without a GameManager the report still has these fields: state home, act and level -1, which
  // no 0-based choice can be.
  int act = -1, level = -1;
  if (auto* gm = world.FindObjectOfType<GameManager>(true)) {
    state = gm->CurrentGameState;
    act = gm->ActSelected;
    level = gm->LevelSelected;
  }
  out["state"] = std::string(EnumName(state));
  out["act"] = act;
  out["level"] = level;
  out["result"] = state == GameState::win ? "win" : state == GameState::lose ? "lose" : "none";
  out["gameTime"] = world.time().TimeSinceStart();
  out["frames"] = world.time().FrameCount();
  const RunReport& report = ReportOf(world);
  out["heroHealth"] = static_cast<int>(report.Number("heroHealth"));
  out["heroHealthMax"] = static_cast<int>(report.Number("heroHealthMax"));
  // Enemies count their own deaths by kind.
  nlohmann::ordered_json kills = nlohmann::ordered_json::object();
  long long killed = 0;
  // A missing or non-object entry leaves the kinds empty and the total 0. Counts of 2 and 3 for
  // two kinds give a total of 5.
  if (auto it = report.Json().find("enemiesKilled"); it != report.Json().end() && it->is_object())
    for (auto& [type, count] : it->items()) {
      kills[type] = count;
      killed += count.get<long long>();
    }
  out["enemiesKilled"] = kills;
  out["enemiesKilledTotal"] = killed;
  for (const char* counter : {"shotsFired", "hitsTaken", "damageDealt", "damageTaken", "coins",
                              "pickups", "revives", "arenaTurnsCleared", "arenasCleared"})
    out[counter] = static_cast<long long>(report.Number(counter));
  // Pickups collected by type ("coin", "health", ...); empty when none were taken.
  auto byType = report.Json().find("pickupsByType");
  out["pickupsByType"] = byType != report.Json().end() && byType->is_object() ? *byType
                                                                              : nlohmann::ordered_json::object();
  // Whatever else systems added, after the fixed fields.
  for (auto& [key, value] : report.Json().items())
    if (!out.contains(key)) out[key] = value;
  // Fixed fields win: a system's entry under a name already set, such as "coins", is not copied
  // again.
  return out;
}

bool WriteRunReport(engine::World& world, const std::string& path, std::string& error) {
  std::ofstream file(path, std::ios::trunc);
  if (file) file << BuildRunReport(world).dump(2) << '\n';
  // One check covers a file that did not open, for which no report is built, and a write that
  // failed.
  if (!file) {
    error = "cannot write the run report " + path;
    return false;
  }
  return true;
}

}  // namespace Valdrin
