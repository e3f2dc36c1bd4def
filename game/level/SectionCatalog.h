#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/SectionData.h"
#include "game/level/SectionIssue.h"

namespace Valdrin::Maps {

// Every section of the game by id, read from one folder (assets/sections/<id>.json). Sections
// with errors are left out; their issues stay in issues().
class SectionCatalog {
 public:
  // Reads every *.json of the folder (in name order, so messages come in a stable order) and
  // checks the links between the sections read.
  static SectionCatalog LoadFolder(const std::filesystem::path& folder);

  // Adds a section read elsewhere (tests, tools); call CheckLinks when all are in.
  void Add(SectionData section);
  void AddIssues(const std::vector<SectionIssue>& issues);
  // Gates whose "next" names no known section.
  void CheckLinks();

  const SectionData* Find(std::string_view id) const;
  bool Has(std::string_view id) const { return Find(id) != nullptr; }
  std::vector<std::string> Ids() const;
  const std::vector<SectionIssue>& issues() const { return issues_; }
  bool ok() const { return !HasErrors(issues_); }

  // The checks of one level's list of sections: every id is known, the first section brings the
  // hero in through a gate, and every gate leads to a section of the same level. `where` names
  // the level in messages (e.g. "assets/acts.json: /0/levels/0").
  std::vector<SectionIssue> CheckLevel(const std::vector<std::string>& sectionIds,
                                       const std::string& where) const;

 private:
  std::map<std::string, SectionData, std::less<>> sections_;
  std::vector<SectionIssue> issues_;
};

// The index of `id` in a level's list of sections, or -1.
int SectionIndex(const std::vector<std::string>& sectionIds, std::string_view id);

}  // namespace Valdrin::Maps
