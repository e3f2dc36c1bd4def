/*
 * Checks every kind of asset and turns all faults into lines on `err`, one summary on `out` and an
 * exit status. RunAssetCheck runs the stages in turn: records, sections, the gate links of levels,
 * skeletons, then the two recipe books. The helpers return message strings, an empty list meaning
 * no fault, while record and section problems come as objects that may be mere warnings. The
 * section catalog loaded in the second stage is used again later, to check the pictures that
 * sections name.
 */
#include "game/config/AssetCheck.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "engine/animation/SkeletonJson.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/JsonFile.h"
#include "game/config/ContentLoader.h"
#include "game/level/SectionCatalog.h"

namespace Valdrin::Content {

namespace fs = std::filesystem;

namespace {

// Limits what is printed, not what is counted: a file with 130 problems prints 100 lines and then
// "... and 30 more problems", and its errors past the limit still enter the total.
constexpr size_t kShownPerFile = 100;

// A folder that cannot be opened gives an empty list, because the error code overload does not
// throw on opening.
std::vector<fs::path> JsonFilesOf(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified, so sorting keeps the report the same from one machine to the
  // next.
  std::sort(files.begin(), files.end());
  return files;
}

// Every file of a recipe book on its own (so each bad file is named), then the merged book.
std::vector<std::string> CheckBook(const fs::path& folder, const BookReader& read,
                                   nlohmann::json* merged = nullptr) {
  std::vector<std::string> errors;
  std::error_code ec;
  if (!fs::is_directory(folder, ec))
    return {folder.string() + ": is missing (a folder of .json recipe files)"};
  for (const fs::path& file : JsonFilesOf(folder)) {
    try {
      // Valid JSON that is not an object, such as an array, is reported here, while a file that
      // fails to load throws and is reported by the catch.
      if (!engine::LoadJsonFile(file.string()).is_object())
        errors.push_back(file.string() + ": expected a JSON object");
    } catch (const std::runtime_error& e) {
      errors.push_back(e.what());
    }
  }
  // The merge reads the same folder, so going on would only report the bad file a second time.
  if (!errors.empty()) return errors;
  try {
    nlohmann::json book = engine::LoadJsonBook(folder.string());
    if (read) read(book, folder.string());
    // Moved out last, after `read` has accepted the book. When anything throws, the caller's
    // `merged` keeps the value it had.
    if (merged) *merged = std::move(book);
  } catch (const std::runtime_error& e) {
    errors.push_back(e.what());
  }
  return errors;
}

// Adds to `count` without resetting it, and only for files that load. A missing folder is no error
// here, unlike in CheckBook.
std::vector<std::string> CheckSkeletons(const fs::path& folder, size_t& count) {
  std::vector<std::string> errors;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return errors;
  for (const fs::path& file : JsonFilesOf(folder)) {
    try {
      engine::LoadSkeletonFile(file.string());
      ++count;
    } catch (const std::runtime_error& e) {
      errors.push_back(e.what());
    }
  }
  return errors;
}

// Pictures a section names that no recipe draws: they would show as magenta check markers.
std::vector<std::string> MissingSectionSprites(const Maps::SectionCatalog& sections,
                                               const nlohmann::json& book) {
  std::vector<std::string> errors;
  // Null when the book has no "sprites" member, in which case `missing` is true for every id and
  // each picture named is reported.
  const nlohmann::json* recipes =
      book.is_object() && book.contains("sprites") ? &book["sprites"] : nullptr;
  auto missing = [&](const std::string& id) { return !recipes || !recipes->contains(id); };
  for (const std::string& id : sections.Ids()) {
    // Dereferenced without a test because the id comes from the same catalog's own list.
    const Maps::SectionData& s = *sections.Find(id);
    for (const Maps::DecorationData& d : s.decorations)
      if (missing(d.sprite))
        errors.push_back(fmt::format("{}: {}: no sprite recipe \"{}\" for the decoration", s.file,
                                     d.source.where, d.sprite));
    for (size_t i = 0; i < s.parallax.size(); ++i)
      if (missing(s.parallax[i].sprite))
        errors.push_back(
            fmt::format("{}: /parallax/{}/sprite: no sprite recipe \"{}\" for the layer", s.file, i,
                        s.parallax[i].sprite));
  }
  return errors;
}

}  // namespace

int RunAssetCheck(const std::filesystem::path& assetsDir, std::ostream& out, std::ostream& err,
                  const BookReader& sprites) {
  // What exists on disk, gathered first: LoadContent checks references against it, and
  // `sectionIds` decides below whether levels can be checked.
  ContentCatalog catalog = CatalogOf(assetsDir);
  auto result = LoadContent(assetsDir, catalog);
  size_t errors = 0;
  // The first problems of each file, then their count: a broken file may hold thousands.
  std::map<std::string, size_t> shown;
  for (auto& problem : result.problems) {
    // Counted before the printing limit applies. Warnings use up lines of their file's share but
    // never fail the check.
    if (!problem.warning) ++errors;
    if (++shown[problem.file] <= kShownPerFile) err << problem.ToString() << '\n';
  }
  for (auto& [file, count] : shown)
    if (count > kShownPerFile)
      err << fmt::format("{}: ... and {} more problems\n", file, count - kShownPerFile);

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
        // One absent section skips the whole level, since its gate links cannot be followed across
        // the gap.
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

  size_t skeletons = 0;
  std::vector<std::string> fileErrors = CheckSkeletons(assetsDir / "skeletons", skeletons);
  nlohmann::json spriteBook;
  std::vector<std::string> bookErrors = CheckBook(assetsDir / "sprites", sprites, &spriteBook);
  // Runs only on a book that merged and was accepted. After a failure `spriteBook` is still null,
  // and every picture would be reported as missing.
  if (bookErrors.empty()) bookErrors = MissingSectionSprites(sections, spriteBook);
  for (auto& e : bookErrors) fileErrors.push_back(e);
  for (auto& e :
       CheckBook(assetsDir / "sounds", [](const nlohmann::json&book, const std::string&source) {
         // The parsed bank is dropped: only whether Parse throws matters here.
         engine::SoundBank::Parse(book, source);
       }))
    fileErrors.push_back(e);
  for (auto& e : fileErrors) err << e << '\n';
  // These messages have no warning level, so each one counts as an error.
  errors += fileErrors.size();

  if (errors > 0) {
    out << fmt::format("{}: {} problem{} found\n", assetsDir.string(), errors,
                       errors == 1 ? "" : "s");
    return 1;
  }
  out << fmt::format(
      "{}: assets are sound ({} heroes, {} guns, {} boosters, {} acts, {} levels, {} sections, {} "
      "skeletons{})\n",
      assetsDir.string(), result.content.characters.size(), result.content.guns.size(),
      result.content.boosters.boosters.size(), result.content.acts.size(),
      result.content.LevelCount(), sections.Ids().size(), skeletons,
      catalog.sectionIds
          ? ""
          : "; no campaign section authored yet, level section ids checked for their form");
  return 0;
}

}  // namespace Valdrin::Content
