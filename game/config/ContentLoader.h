#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/config/BoosterSo.h"
#include "game/config/CharacterSo.h"
#include "game/config/ContentReader.h"
#include "game/config/GunSo.h"
#include "game/config/LevelConfigs.h"
#include "game/config/LevelSo.h"
#include "game/config/ProjectileSo.h"
#include "game/config/Sentences.h"

namespace Valdrin::Content {

// Everything authored under assets/records, as the game's records.
struct GameContent {
  std::vector<Datas::CharacterSo> characters;
  std::vector<Datas::CharacterUISo> characterMenus;
  std::vector<Datas::GunSo> guns;
  // records/projectiles.json: the projectiles and how each gun is mounted on the heroes.
  std::vector<Datas::ProjectileSo> projectiles;
  std::vector<Datas::GunMountSo> gunMounts;
  Datas::ListBooster boosters;
  std::vector<Datas::ActSO> acts;
  // By campaign-wide level index, as DataManager holds them.
  std::vector<LevelConfigs::LevelQuest> levelQuests;
  std::vector<LevelConfigs::LevelReward> levelRewards;
  Tutorials::TutorialSentenceSO tutorial;
  Conversations::SentenceSO story;
  // records/dialogues.json: the conversations the sections' dialogue areas name, by id.
  std::map<std::string, Conversations::SentenceSO, std::less<>> dialogues;

  const Datas::CharacterSo* FindCharacter(CharacterType type) const;
  const Datas::CharacterUISo* FindCharacterMenu(CharacterType type) const;
  const Datas::GunSo* FindGun(GunType type) const;
  const Datas::ProjectileSo* FindProjectile(std::string_view id) const;
  const Datas::GunMountSo* FindGunMount(GunType type) const;
  int LevelCount() const;
};

// Ids the records may name. A set that is not known yet (no sections or templates authored so far)
// is checked for the id format only.
struct ContentCatalog {
  std::optional<std::set<std::string>> sectionIds;
  std::optional<std::set<std::string>> templateIds;
  // Sprite recipes (assets/sprites/) and skeletons (assets/skeletons/<id>.json).
  std::optional<std::set<std::string>> spriteIds;
  std::optional<std::set<std::string>> skeletonIds;
};

// The sprite ids of assets/sprites/ and the skeleton ids of assets/skeletons/; none
// when the file or folder is missing or unreadable (its own loader reports that).
std::optional<std::set<std::string>> KnownSpriteIds(const std::filesystem::path& assetsDir);
std::optional<std::set<std::string>> KnownSkeletonIds(const std::filesystem::path& assetsDir);
// Every catalog that can be read from `assetsDir`; templates stay unchecked (they are code).
ContentCatalog CatalogOf(const std::filesystem::path& assetsDir);

// Reads records/dialogues.json into out.dialogues (an absent file is no conversation at all).
void LoadDialogues(const std::filesystem::path& assetsDir, GameContent& out,
                   std::vector<ContentProblem>& problems);

// The one place that says which campaign sections exist: the files of assets/sections/ whose
// name is a campaign section id (a<act>l<level>s<section>, like a0l0s0). None while no campaign
// section is authored yet (sample sections do not count); level records are then checked for
// the id form only.
bool IsCampaignSectionId(std::string_view id);
std::optional<std::set<std::string>> KnownSectionIds(const std::filesystem::path& assetsDir);

// Saves hold one campaign entry per level; the authored campaign must have exactly this many.
inline constexpr int kCampaignLevelAmount = 20;

struct ContentLoadResult {
  GameContent content;
  std::vector<ContentProblem> problems;
  // Warnings allowed.
  bool Ok() const { return !HasErrors(problems); }
};

// Reads and checks every record file under `assetsDir`/records. Never throws on bad content:
// every problem found is listed, and `content` holds whatever could be read.
ContentLoadResult LoadContent(const std::filesystem::path& assetsDir,
                              const ContentCatalog& catalog);
// Same, with CatalogOf(assetsDir).
ContentLoadResult LoadContent(const std::filesystem::path& assetsDir);

}  // namespace Valdrin::Content
