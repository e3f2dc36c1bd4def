#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "game/level/SectionData.h"

namespace engine {
class World;
}

namespace Valdrin::Maps {

// `valdrin --watch`: looks at assets/sections/ twice a second. A section file that changed on
// disk is read again; when it is sound its template is replaced, and when it is the section on
// screen, the section is rebuilt in place (the hero stays where it stands, enemies and pickups of
// the old build go). A file with errors changes nothing: its problems show in a panel on screen
// until the file is sound again.
class SectionWatch : public engine::System {
 public:
  explicit SectionWatch(engine::World& world) : world_(world) {}

  void Watch(const std::filesystem::path& sectionsFolder);
  // Looks now (tests), as LateStep does every kInterval frames.
  void Poll();

  // The newest sound data of a section read by the watch, or null when it has not reloaded it.
  std::shared_ptr<const SectionData> Current(const std::string& id) const;
  // The problems of files that failed to load, as shown on screen ("file: where: what").
  const std::vector<std::string>& problems() const { return problems_; }
  int reloads() const { return reloads_; }

  static constexpr int kInterval = 30;
  int Order() const override { return 1000; }
  void LateStep() override;
  void BuildDrawList(engine::DrawList& list) override;

 private:
  void Reload(const std::filesystem::path& file);
  void RebuildOnScreen(const std::string& id);

  engine::World& world_;
  std::filesystem::path folder_;
  std::map<std::filesystem::path, std::filesystem::file_time_type> seen_;
  std::map<std::string, std::shared_ptr<const SectionData>> current_;
  std::map<std::string, std::vector<std::string>> failing_;
  std::vector<std::string> problems_;
  int frames_ = 0;
  int reloads_ = 0;
};

}  // namespace Valdrin::Maps
