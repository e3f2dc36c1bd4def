#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/System.h"

namespace engine {
class World;
}

namespace Valdrin {

// The figures of one run, written by `--run-report FILE` when the program exits. Every system adds
// its own: counters (`Add("shotsFired")`), counters by kind (`AddTo("enemiesKilled", "melee1")`)
// and plain values (`Set("heroHealth", 80)`). Keys keep the order they were first written in. The
// World owns it, so every run and every test starts empty.
class RunReport : public engine::Service {
 public:
  explicit RunReport(engine::World&) {}

  void Add(std::string_view key, double amount = 1);
  void AddTo(std::string_view group, std::string_view key, double amount = 1);
  void Set(std::string_view key, nlohmann::ordered_json value);

  // A counter or value as written; 0 when never written.
  double Number(std::string_view key) const;
  double NumberIn(std::string_view group, std::string_view key) const;
  const nlohmann::ordered_json& Json() const { return figures_; }

 private:
  nlohmann::ordered_json figures_ = nlohmann::ordered_json::object();
};

// The run's report, created on first use.
RunReport& ReportOf(engine::World& world);

}  // namespace Valdrin
