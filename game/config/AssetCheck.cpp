#include "game/config/AssetCheck.h"

#include <ostream>

#include <fmt/format.h>

#include "game/config/ContentLoader.h"
#include "game/level/SectionCatalog.h"

namespace Valdrin::Content {

int RunAssetCheck(const std::filesystem::path& assetsDir, std::ostream& out, std::ostream& err) {
  ContentCatalog catalog = CatalogOf(assetsDir);
  auto result = LoadContent(assetsDir, catalog);
  size_t errors = 0;
  for (auto& problem : result.problems) {
    err << problem.ToString() << '\n';
    if (!problem.warning) ++errors;
  }

  std::vector<Maps::SectionIssue> sectionIssues;
  std::error_code ec;
  Maps::SectionCatalog sections;
  if (std::filesystem::is_directory(assetsDir / "sections", ec)) {
    sections = Maps::SectionCatalog::LoadFolder(assetsDir / "sections");
    sectionIssues = sections.issues();
  }
  // The gate links of each level, once all of its sections exist (missing ones are reported above).
  if (catalog.sectionIds) {
    for (size_t a = 0; a < result.content.acts.size(); ++a) {
      auto& levels = result.content.acts[a].levels;
      for (size_t l = 0; l < levels.size(); ++l) {
        bool all = true;
        for (auto& id : levels[l].listSection) all = all && sections.Has(id);
        if (!all) continue;
        auto issues = sections.CheckLevel(
            levels[l].listSection, fmt::format("records/campaign.json: /acts/{}/levels/{}", a, l));
        sectionIssues.insert(sectionIssues.end(), issues.begin(), issues.end());
      }
    }
  }
  for (auto& issue : sectionIssues) {
    err << issue.ToString() << '\n';
    if (issue.IsError()) ++errors;
  }

  if (errors > 0) {
    out << fmt::format("{}: {} problem{} found\n", assetsDir.string(), errors,
                       errors == 1 ? "" : "s");
    return 1;
  }
  out << fmt::format(
      "{}: assets are sound ({} heroes, {} guns, {} boosters, {} acts, {} levels, {} sections{})\n",
      assetsDir.string(), result.content.characters.size(), result.content.guns.size(),
      result.content.boosters.boosters.size(), result.content.acts.size(),
      result.content.LevelCount(), sections.Ids().size(),
      catalog.sectionIds
          ? ""
          : "; no campaign section authored yet, level section ids checked for their form");
  return 0;
}

}  // namespace Valdrin::Content
