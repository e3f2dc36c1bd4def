#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/config/LevelConfigs.h"
#include "game/config/LevelSo.h"
#include "game/config/TemplatePairs.h"
#include "game/data/SavedRecords.h"

namespace Tessary::DesignPatterns::Observers {
class EventDispatcher;
}
namespace Valdrin::Content {
struct GameContent;
}

namespace Tessary::Data {

// The only owner of the player's progress. The records are loaded once (LoadData) and then
// changed in memory; each operation saves the record it changed as the game's rules say.
class DataManager : public engine::Behaviour {
 public:
  static constexpr std::string_view currencyDataKey = "currencyDataKey";
  static constexpr std::string_view PlayerDataKey = "PlayerDataKey";
  static constexpr std::string_view campaignDataKey = "campaignDataKey";

  int levelAmount = 20;
  std::vector<EnemyTypeToTemplate> listEnemies;
  std::vector<CharacterTypeToTemplate> listCharacter;
  std::vector<Valdrin::LevelConfigs::LevelReward> levelRewards;
  std::vector<Valdrin::LevelConfigs::LevelQuest> levelQuests;
  ::Tessary::Data::CurrencyData CurrencyData;
  ::Tessary::Data::PlayerData PlayerData;
  ::Tessary::Data::CampaignData CampaignData;
  std::vector<Valdrin::Datas::ActSO> actSOs;
  // Campaign-wide index of the level selected or being played; not saved.
  int CurrentLevel = 0;
  // Wired by the owner; while null, changes post no event.
  engine::Ref<DesignPatterns::Observers::EventDispatcher> eventDispatcher;

  const std::vector<Valdrin::LevelConfigs::LevelReward>& LevelRewards() const {
    return levelRewards;
  }
  const std::vector<Valdrin::LevelConfigs::LevelQuest>& LevelQuests() const { return levelQuests; }
  // Takes the acts, quests and rewards of the authored campaign.
  void UseContent(const Valdrin::Content::GameContent& content);

  void LoadData();
  void LoadCurrencyData();
  void LoadPlayerData();
  void LoadCampainData();
  void SaveCurrencyData();
  void SavePlayerData();
  void SaveCampaignData();

  // One-time flags: true while the key exists; false deletes it.
  bool HasShowStory() const;
  void HasShowStory(bool value);
  bool HasShowTutorialGamePlay() const;
  void HasShowTutorialGamePlay(bool value);
  bool HasShowFirstRevive() const;
  void HasShowFirstRevive(bool value);
  bool HasShowUpgradeTutorial() const;
  void HasShowUpgradeTutorial(bool value);

  void ChangeCoin(int value, std::string_view resource);
  void ChangeMysticScroll(int value);
  bool SpendCoin(int value, std::string_view resource);
  bool SpendMystic(int value);
  int GetCurrentPiece(GunType gunType) const;
  void ChangeCurrentPiece(GunType gunType, int value);

  // Pointers into PlayerData: valid until the hero list changes.
  CharacterData* GetCharacter(CharacterType characterType);
  CharacterData* GetCurrentCharacter();
  void SetCurrentCharacter(CharacterType characterType);
  bool HasUnlockCharacter(CharacterType characterType) const;
  int GetCharacterLevel(CharacterType characterType) const;
  void UnlockAndSetCharacter(CharacterType characterType);
  static void GetStatsUpgradeCharacter(int level, float baseDMG, float baseCritical, int baseHp,
                                       int coinPriceBase, int mysticPriceBase, float& damage,
                                       float& critical, int& hp, int& coinPrice, int& mysticPrice);

  bool HasUnlockGun(GunType gunType) const;
  void UnlockGun(GunType gunType);
  int GetGunLevel(GunType gunType) const;

  int GetCurrentLevelPass() const;
  void NextLevel(int star);

  // Template ids; empty (with an error line) for a type the scene set up no template for.
  std::string GetEnemyTemplate(EnemyType enemyType) const;
  std::string GetCharacterTemplate(CharacterType characterType) const;

 private:
  bool Flag(std::string_view key) const;
  void SetFlag(std::string_view key, bool value);
  void Post(EventID eventID);
};

}  // namespace Tessary::Data
