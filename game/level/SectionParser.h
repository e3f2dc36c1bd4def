#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/SectionData.h"
#include "game/level/SectionIssue.h"

namespace Valdrin::Maps {

struct SectionParseResult {
  SectionData section;
  std::vector<SectionIssue> issues;

  bool ok() const { return !HasErrors(issues); }
};

// Reads one section file's text. `file` names it in messages; `id` is the section's id (the file
// name without ".json"). Checks everything that one file can tell: the map's shape and letters,
// every object's fields and enumerations, arenas whose spawn points cannot hold an enemy of a
// turn, gates and revive points without floor below. Links between sections are checked by
// ValidateSectionLinks. Parsing continues after errors so a file reports all of them at once.
SectionParseResult ParseSection(std::string_view text, std::string file, std::string id);

// A 200 x 200 map is about 40 KB.
inline constexpr std::size_t kMaxSectionFileBytes = 4 * 1024 * 1024;

// Reads a file of at most kMaxSectionFileBytes, then ParseSection.
SectionParseResult LoadSectionFile(const std::filesystem::path& path);

// The map's tile letters; any other letter must be in the file's legend.
inline constexpr std::string_view kTileLetters = ".#|=~";

}  // namespace Valdrin::Maps
