/*
 * Gathers parsed sections in a map by id and everything found wrong with them in one list of
 * issues. Loading has two passes: the files are parsed and stored first, and the gate links are
 * checked after that, because a gate may name a section whose file comes later in name order. A
 * level's list of sections is checked separately against the filled map, and those issues go back
 * to the caller without entering the catalog's own list.
 */
#include "game/level/SectionCatalog.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/level/SectionParser.h"

namespace Valdrin::Maps {

SectionCatalog SectionCatalog::LoadFolder(const std::filesystem::path& folder) {
  SectionCatalog catalog;
  std::error_code error;
  // With the error_code overload a missing folder gives false instead of an exception, so the
  // caller gets a catalog with no sections and one error.
  if (!std::filesystem::is_directory(folder, error)) {
    catalog.issues_.push_back({SectionIssue::Severity::Error, folder.string(), "", "is not a folder of sections"});
    return catalog;
  }
  std::vector<std::filesystem::path> files;
  for (auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (auto& file : files) {
    SectionParseResult result = LoadSectionFile(file);
    // Taken over before the result is tested, so that the errors of a rejected file are kept too.
    catalog.AddIssues(result.issues);
    if (result.ok()) catalog.Add(std::move(result.section));
  }
  catalog.CheckLinks();
  return catalog;
}

void SectionCatalog::Add(SectionData section) {
  // Copied out first because the section itself is moved into the map by the same call. A later
  // section with the same id replaces the earlier one.
  std::string id = section.id;
  sections_.insert_or_assign(std::move(id), std::move(section));
}

void SectionCatalog::AddIssues(const std::vector<SectionIssue>& issues) {
  issues_.insert(issues_.end(), issues.begin(), issues.end());
}

void SectionCatalog::CheckLinks() {
  // A section left out for its own errors counts as unknown here, so one bad file can also cause
  // errors at the gates that lead to it. Each call appends, so a second run would repeat the
  // messages.
  for (auto& [id, section] : sections_)
    for (auto& gate : section.gates)
      if (!gate.next.empty() && !gate.endLevel && !Has(gate.next))
        issues_.push_back({SectionIssue::Severity::Error, section.file, gate.source.where + "/next",
                           fmt::format("gate \"{}\" leads to section \"{}\", which does not exist", gate.name,
                                       gate.next)});
}

const SectionData* SectionCatalog::Find(std::string_view id) const {
  auto it = sections_.find(id);
  return it == sections_.end() ? nullptr : &it->second;
}

std::vector<std::string> SectionCatalog::Ids() const {
  std::vector<std::string> ids;
  // The ids come out in the map's sorted order, which says nothing about the order of play in a
  // level.
  for (auto& [id, section] : sections_) ids.push_back(id);
  return ids;
}

int SectionIndex(const std::vector<std::string>& sectionIds, std::string_view id) {
  auto it = std::find(sectionIds.begin(), sectionIds.end(), id);
  return it == sectionIds.end() ? -1 : static_cast<int>(it - sectionIds.begin());
}

std::vector<SectionIssue> SectionCatalog::CheckLevel(const std::vector<std::string>& sectionIds,
                                                     const std::string& where) const {
  std::vector<SectionIssue> issues;
  auto error = [&](std::string at, std::string message) {
    issues.push_back({SectionIssue::Severity::Error, where, std::move(at), std::move(message)});
  };
  if (sectionIds.empty()) error("listSection", "the level has no sections");
  for (size_t i = 0; i < sectionIds.size(); ++i) {
    const SectionData* section = Find(sectionIds[i]);
    if (!section) {
      error(fmt::format("listSection/{}", i), fmt::format("no section \"{}\" in assets/sections", sectionIds[i]));
      continue;
    }
    for (auto& gate : section->gates) {
      // The target must be in this level's list, not just in the catalog: for the list a, b, a
      // gate of a leading to c is an error at listSection/0 even if c was loaded.
      if (gate.endLevel || gate.next.empty()) continue;
      if (SectionIndex(sectionIds, gate.next) < 0)
        error(fmt::format("listSection/{}", i),
              fmt::format("gate \"{}\" of section \"{}\" leads to \"{}\", which is not a section of this level",
                          gate.name, section->id, gate.next));
    }
    bool entry = std::any_of(section->gates.begin(), section->gates.end(),
                             [](const GateData& g) { return !g.endLevel; });
    if (i == 0 && !entry)
      error("listSection/0", fmt::format("the first section \"{}\" has no gate that brings the hero in",
                                         section->id));
  }
  return issues;
}

}  // namespace Valdrin::Maps
