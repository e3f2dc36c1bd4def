/*
 * Loads the record files into one GameContent and gathers their problems in one list, so a broken
 * file does not keep the others from being checked. CatalogOf first collects the ids present on
 * disk, and LoadContent passes them to the readers that check references. Most loaders here share
 * a pattern: open the file, require an object at the root, read its lists, then check the entries
 * against each other. The order of loaders in LoadContent matters, because projectiles are checked
 * against guns.
 */
#include "game/config/ContentLoader.h"

#include <map>
#include <regex>

#include "engine/core/JsonFile.h"
#include "game/config/ContentRecords.h"
#include "game/config/StaticValue.h"

namespace Valdrin::Content {

namespace fs = std::filesystem;

// Returns a pointer into the `characters` vector, so it dangles once that vector grows or is
// replaced. With duplicate records the first one wins; null when there is none. The other Find
// methods work the same way on their own lists.
const Datas::CharacterSo* GameContent::FindCharacter(CharacterType type) const {
  for (auto& c : characters)
    if (c.characterType == type) return &c;
  return nullptr;
}

const Datas::CharacterUISo* GameContent::FindCharacterMenu(CharacterType type) const {
  for (auto& c : characterMenus)
    if (c.characterType == type) return &c;
  return nullptr;
}

const Datas::GunSo* GameContent::FindGun(GunType type) const {
  for (auto& g : guns)
    if (g.gunType == type) return &g;
  return nullptr;
}

// Compares the whole id, case included. LoadProjectiles uses this to resolve the bullet of each
// mount.
const Datas::ProjectileSo* GameContent::FindProjectile(std::string_view id) const {
  for (auto& p : projectiles)
    if (p.id == id) return &p;
  return nullptr;
}

const Datas::GunMountSo* GameContent::FindGunMount(GunType type) const {
  for (auto& m : gunMounts)
    if (m.gunType == type) return &m;
  return nullptr;
}

int GameContent::LevelCount() const {
  int count = 0;
  for (auto& act : acts) count += static_cast<int>(act.levels.size());
  return count;
}

// The whole id must match, in lower case: "a1l2s3" passes, while "a1l2", "A1L2S3" and "a1l2s3b" do
// not. The pattern is static, so it is compiled once, on the first call.
bool IsCampaignSectionId(std::string_view id) {
  static const std::regex form(R"(a\d+l\d+s\d+)");
  return std::regex_match(id.begin(), id.end(), form);
}

// Empty means "cannot tell", not "there are none": both a missing folder and one without campaign
// sections give nullopt. RunAssetCheck then skips the gate links of levels.
std::optional<std::set<std::string>> KnownSectionIds(const fs::path& assetsDir) {
  std::error_code ec;
  fs::path folder = assetsDir / "sections";
  if (!fs::is_directory(folder, ec)) return std::nullopt;
  std::set<std::string> ids;
  for (auto& entry : fs::directory_iterator(folder, ec)) {
    std::string stem = entry.path().stem().string();
    // Files with other names are passed over, so a section "test.json" is not in the set even
    // though it lies in the folder.
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json" &&
        IsCampaignSectionId(stem))
      ids.insert(stem);
  }
  if (ids.empty()) return std::nullopt;
  return ids;
}

// Gives the keys under "sprites" in the merged book, without looking at the recipes themselves.
std::optional<std::set<std::string>> KnownSpriteIds(const fs::path& assetsDir) {
  std::optional<nlohmann::json> json;
  try {
    json = engine::LoadJsonBook((assetsDir / "sprites").string());
  } catch (const std::runtime_error&) {
    // The fault is dropped here because CheckBook loads the same book and reports it. Here it only
    // means that the sprite ids are unknown.
    return std::nullopt;
  }
  // A "sprites" object with no entries passes this test and gives an empty set, which differs from
  // nullopt: the ids are then known, and there are none.
  if (!json->is_object() || !json->contains("sprites") || !(*json)["sprites"].is_object())
    return std::nullopt;
  std::set<std::string> ids;
  for (auto it = (*json)["sprites"].begin(); it != (*json)["sprites"].end(); ++it)
    ids.insert(it.key());
  return ids;
}

// Nullopt only when the folder is missing. A folder without any .json file gives an empty set,
// unlike KnownSectionIds, which treats that case as unknown.
std::optional<std::set<std::string>> KnownSkeletonIds(const fs::path& assetsDir) {
  std::error_code ec;
  fs::path folder = assetsDir / "skeletons";
  if (!fs::is_directory(folder, ec)) return std::nullopt;
  std::set<std::string> ids;
  for (auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json")
      ids.insert(entry.path().stem().string());
  return ids;
}

// The three sets are independent: one may be unknown while the others are filled.
ContentCatalog CatalogOf(const fs::path& assetsDir) {
  ContentCatalog catalog;
  catalog.sectionIds = KnownSectionIds(assetsDir);
  catalog.spriteIds = KnownSpriteIds(assetsDir);
  catalog.skeletonIds = KnownSkeletonIds(assetsDir);
  return catalog;
}

namespace {

// Each type of the enumeration (but the listed exceptions) must have exactly one record.
template <class E, class List, class Key>
void CheckOnePerType(ObjectReader& root, std::string_view listKey, const List& list, Key key,
                     std::initializer_list<E> exceptions) {
  std::map<E, int> count;
  for (size_t i = 0; i < list.size(); ++i) {
    E type = key(list[i]);
    // Tests for exactly 2, so a type is reported once however often it repeats: records at indexes
    // 0, 3 and 5 give one problem, naming index 3. Excepted types are counted here as well, since
    // the exceptions only spare them from the missing check below.
    if (++count[type] == 2)
      root.Problem(listKey,
                   fmt::format("{} appears more than once (again at index {})", EnumName(type), i));
  }
  for (auto& [type, name] : EnumTraits<E>::entries) {
    // A record of an excepted type is reported where it stands.
    if (std::find(exceptions.begin(), exceptions.end(), type) != exceptions.end()) continue;
    // Indexing the map creates a zero for a type never seen, which is what marks it as missing.
    if (count[type] == 0) root.Problem(listKey, fmt::format("no record for {}", name));
  }
}

// An opened record file: the name shown in problems, and its JSON, empty when it could not be
// read.
struct FileLoad {
  std::string name;
  std::optional<nlohmann::json> json;
};

FileLoad Open(const fs::path& assetsDir, const std::string& name,
              std::vector<ContentProblem>& problems) {
  // The name is built with a forward slash instead of from the path, so it is the same on every
  // platform. LoadProjectiles compares problem files with "records/guns.json", so a change of form
  // here would break that test.
  std::string display = "records/" + name;
  return {display, ReadJsonFile(assetsDir / "records" / name, display, problems)};
}

void LoadHeroes(const fs::path& dir, GameContent& out, const ContentCatalog& catalog,
                std::vector<ContentProblem>& problems) {
  auto file = Open(dir, "heroes.json", problems);
  if (!file.json) return;
  ObjectReader root(*file.json, file.name, "", problems);
  if (!root.IsObject()) return;
  // Tells whether the list could be read. The checks across records depend on it, as a list that
  // failed would otherwise bring a "no record" problem for each hero.
  bool haveCharacters = root.ObjectList(
      "characters", out.characters, true,
      [&](ObjectReader& r, Datas::CharacterSo& c) { ReadCharacterSo(r, c, catalog); });
  bool haveMenus = root.ObjectList(
      "characterMenus", out.characterMenus, true,
      [&](ObjectReader& r, Datas::CharacterUISo& c) { ReadCharacterUISo(r, c, catalog); });
  root.Finish();
  // Generic because both lists use it: CharacterSo and CharacterUISo each have a `characterType`.
  auto byType = [](const auto& c) { return c.characterType; };
  if (haveCharacters) {
    CheckOnePerType<CharacterType>(root, "characters", out.characters, byType,
                                   {CharacterType::None});
    for (size_t i = 0; i < out.characters.size(); ++i) {
      const auto& c = out.characters[i];
      // Empty for a type with no fixed default gun, and then any gun is accepted. A record whose
      // gun is None is passed over too, so only a real gun that differs from the expected one is
      // reported.
      auto expected = StaticValue::DefaultGunOf(c.characterType);
      if (expected && c.gunDefault != GunType::None && c.gunDefault != *expected)
        problems.push_back(
            {file.name, fmt::format("/characters/{}/gunDefault", i),
             fmt::format("{} must hold its default gun {}, not {}", EnumName(c.characterType),
                         EnumName(*expected), EnumName(c.gunDefault))});
    }
  }
  if (haveMenus)
    CheckOnePerType<CharacterType>(root, "characterMenus", out.characterMenus, byType,
                                   {CharacterType::None});
}

void LoadGuns(const fs::path& dir, GameContent& out, const ContentCatalog& catalog,
              std::vector<ContentProblem>& problems) {
  auto file = Open(dir, "guns.json", problems);
  if (!file.json) return;
  ObjectReader root(*file.json, file.name, "", problems);
  if (!root.IsObject()) return;
  // The one-per-type check runs only on a list that was read, and None needs no record.
  if (root.ObjectList("guns", out.guns, true,
                      [&](ObjectReader& r, Datas::GunSo& g) { ReadGunSo(r, g, catalog); }))
    CheckOnePerType<GunType>(root, "guns", out.guns, [](const auto& g) { return g.gunType; },
                             {GunType::None});
  root.Finish();
}

void LoadBoosters(const fs::path& dir, GameContent& out, const ContentCatalog& catalog,
                  std::vector<ContentProblem>& problems) {
  auto file = Open(dir, "boosters.json", problems);
  if (!file.json) return;
  ObjectReader root(*file.json, file.name, "", problems);
  if (!root.IsObject()) return;
  // Reads straight into the vector inside ListBooster, so its Find works as soon as this returns.
  if (root.ObjectList("boosters", out.boosters.boosters, true,
                      [&](ObjectReader& r, Datas::BoosterSo& b) { ReadBoosterSo(r, b, catalog); }))
    CheckOnePerType<BoosterType>(root, "boosters", out.boosters.boosters,
                                 [](const auto& b) { return b.boosterType; }, {BoosterType::None});
  root.Finish();
}

void LoadTutorial(const fs::path& dir, GameContent& out, std::vector<ContentProblem>& problems) {
  auto file = Open(dir, "tutorial.json", problems);
  if (!file.json) return;
  ObjectReader root(*file.json, file.name, "", problems);
  if (!root.IsObject()) return;
  bool have = root.ObjectList("sentences", out.tutorial.sentences, true,
                              [](ObjectReader& r, Tutorials::TutorialSentence& s) {
                                r.Required("type", s.type);
                                r.Required("sentenceContent", s.sentenceContent);
                                r.NonEmpty("sentenceContent", s.sentenceContent);
                                r.Optional("sentenceKeys", s.sentenceKeys);
                              });
  root.Finish();
  // Without the list, each step would be reported as having no sentence, on top of the real fault.
  if (!have) return;
  // The tutorial view shows the first sentence of each step, so every step needs one.
  for (auto& [step, name] : EnumTraits<StepTutorialPlayerControlType>::entries) {
    bool found = false;
    // Only presence matters: several sentences for one step are allowed, unlike the records that
    // CheckOnePerType handles.
    for (auto& s : out.tutorial.sentences) found = found || s.type == step;
    if (!found) root.Problem("sentences", fmt::format("no sentence for the step {}", name));
  }
}

// Each sentence is checked on its own. Nothing compares them, as one character may speak many
// times.
void LoadStory(const fs::path& dir, GameContent& out, std::vector<ContentProblem>& problems) {
  auto file = Open(dir, "story.json", problems);
  if (!file.json) return;
  ObjectReader root(*file.json, file.name, "", problems);
  if (!root.IsObject()) return;
  root.ObjectList("sentences", out.story.sentences, true,
                  [](ObjectReader& r, Conversations::Sentence& s) {
                    r.Required("character", s.character);
                    r.Required("characterName", s.characterName);
                    r.Required("sentenceContent", s.sentenceContent);
                    r.NonEmpty("characterName", s.characterName);
                    r.NonEmpty("sentenceContent", s.sentenceContent);
                  });
  root.Finish();
}

}  // namespace

// Guns come before projectiles: LoadProjectiles looks up guns in `content` and reads `problems` to
// learn whether the guns file had faults. Run earlier, it would find no guns and report each mount
// as lacking a record.
ContentLoadResult LoadContent(const fs::path& assetsDir, const ContentCatalog& catalog) {
  ContentLoadResult result;
  LoadHeroes(assetsDir, result.content, catalog, result.problems);
  LoadGuns(assetsDir, result.content, catalog, result.problems);
  LoadBoosters(assetsDir, result.content, catalog, result.problems);
  LoadProjectiles(assetsDir, result.content, catalog, result.problems);
  LoadCampaign(assetsDir / "records" / "campaign.json", "records/campaign.json", result.content,
               catalog, result.problems);
  LoadTutorial(assetsDir, result.content, result.problems);
  LoadStory(assetsDir, result.content, result.problems);
  LoadDialogues(assetsDir, result.content, result.problems);
  return result;
}

// For callers that do not need the catalog themselves. RunAssetCheck builds its own and calls the
// other overload, because it uses the section ids again afterwards.
ContentLoadResult LoadContent(const fs::path& assetsDir) {
  return LoadContent(assetsDir, CatalogOf(assetsDir));
}

}  // namespace Valdrin::Content
