/*
 * Accumulates a run's figures in one ordered JSON object, where counters grow by addition and Set
 * overwrites; the read methods never create a key.
 */
#include "game/core/RunReport.h"

#include "engine/core/World.h"

namespace Valdrin {

namespace {

void AddAt(nlohmann::ordered_json& object, std::string_view key, double amount) {
  std::string k(key);
  auto it = object.find(k);
  // A missing or non-numeric entry counts as 0. From 1.5, adding 0.5 gives 2.0, which is stored as
  // the integer 2.
  double before = it != object.end() && it->is_number() ? it->get<double>() : 0;
  double after = before + amount;
  // Whole counts stay integers in the file.
  if (after == static_cast<double>(static_cast<long long>(after)))
    object[k] = static_cast<long long>(after);
  else
    object[k] = after;
}

}  // namespace

void RunReport::Add(std::string_view key, double amount) {
  AddAt(figures_, key, amount);
}

void RunReport::AddTo(std::string_view group, std::string_view key, double amount) {
  auto& g = figures_[std::string(group)];
  // A new key arrives as null, and a plain value under the same name is discarded to make room for
  // the group.
  if (!g.is_object()) g = nlohmann::ordered_json::object();
  AddAt(g, key, amount);
}

void RunReport::Set(std::string_view key, nlohmann::ordered_json value) {
  figures_[std::string(key)] = std::move(value);
}

double RunReport::Number(std::string_view key) const {
  auto it = figures_.find(std::string(key));
  // A value that was Set to text or an object reads as 0, the same as a missing key.
  return it != figures_.end() && it->is_number() ? it->get<double>() : 0;
}

double RunReport::NumberIn(std::string_view group, std::string_view key) const {
  auto g = figures_.find(std::string(group));
  if (g == figures_.end() || !g->is_object()) return 0;
  auto it = g->find(std::string(key));
  return it != g->end() && it->is_number() ? it->get<double>() : 0;
}

RunReport& ReportOf(engine::World& world) {
  return world.Get<RunReport>();
}

}  // namespace Valdrin
