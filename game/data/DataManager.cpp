/*
 * Keeps currency, unlocked heroes and guns, and campaign progress in memory as three records, each
 * loaded from and saved to Preferences whole under its own key. Loading comes first, since the
 * other operations work on the copies in memory. Earning currency, unlocking, choosing a hero and
 * finishing a level save at once, while spending and piece changes stay in memory until
 * SaveCurrencyData next runs. One-time flags bypass the records and are separate Preferences keys.
 */
#include "game/data/DataManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "game/config/ContentLoader.h"
#include "game/config/StaticValue.h"
#include "game/core/EventDispatcher.h"
#include "game/data/RecordStore.h"
#include "game/services/AnalyticsEvents.h"

namespace Tessary::Data {

namespace {

// Balances and counters saturate instead of wrapping around on overflow.
int SaturatingAdd(int a, std::int64_t b) {
  // The sum is formed in 64 bits, where two int-sized values cannot overflow: 2147483647 + 1 gives
  // 2147483648, which the clamp brings back to 2147483647.
  std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

int TruncateToInt(double value) {
  // Casting a double outside the int range is undefined, so both ends are cut off first. The
  // negated comparison also catches NaN, which comes out as the int maximum.
  if (!(value < static_cast<double>(std::numeric_limits<int>::max())))
    return std::numeric_limits<int>::max();
  if (!(value > static_cast<double>(std::numeric_limits<int>::min())))
    return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// Gives the address of the counter inside `currency`, so reading and changing share one mapping
// from gun to field. Null means the gun has no piece counter, which callers must check.
int* PieceCounter(::Tessary::Data::CurrencyData& currency, GunType gunType) {
  switch (gunType) {
    case GunType::ShotGun:
      return &currency.shotgunPiece;
    case GunType::SniperRifle:
      return &currency.sniperRiflePiece;
    case GunType::NapalmLauncher:
      return &currency.napalmLauncherPiece;
    default:
      return nullptr;
  }
}

}  // namespace

void DataManager::UseContent(const Valdrin::Content::GameContent& content) {
  actSOs = content.acts;
  levelQuests = content.levelQuests;
  levelRewards = content.levelRewards;
}

void DataManager::LoadData() {
  LoadCurrencyData();
  LoadPlayerData();
  LoadCampainData();
}

void DataManager::LoadCurrencyData() {
  CurrencyData = LoadStoredRecord(world().Get<engine::Preferences>(), world().log(),
                                  currencyDataKey, ::Tessary::Data::CurrencyData{});
}

void DataManager::LoadPlayerData() {
  PlayerData = LoadStoredRecord(world().Get<engine::Preferences>(), world().log(), PlayerDataKey,
                                ::Tessary::Data::PlayerData::FirstRun());
}

void DataManager::LoadCampainData() {
  // levelAmount sets the length of the first-run campaign, so it must have its final value before
  // this runs.
  CampaignData =
      LoadStoredRecord(world().Get<engine::Preferences>(), world().log(), campaignDataKey,
                       ::Tessary::Data::CampaignData::FirstRun(levelAmount));
}

void DataManager::SaveCurrencyData() {
  SaveStoredRecord(world().Get<engine::Preferences>(), currencyDataKey, CurrencyData);
}
void DataManager::SavePlayerData() {
  SaveStoredRecord(world().Get<engine::Preferences>(), PlayerDataKey, PlayerData);
}
void DataManager::SaveCampaignData() {
  SaveStoredRecord(world().Get<engine::Preferences>(), campaignDataKey, CampaignData);
}

bool DataManager::Flag(std::string_view key) const {
  // Only the key's presence counts; a key holding 0 would still read as set, which is why SetFlag
  // deletes it for false.
  return world().Get<engine::Preferences>().HasKey(key);
}

void DataManager::SetFlag(std::string_view key, bool value) {
  auto& prefs = world().Get<engine::Preferences>();
  if (value)
    prefs.SetInt(key, 1);
  else
    prefs.DeleteKey(key);
}

bool DataManager::HasShowStory() const {
  return Flag("HasShowStory");
}
void DataManager::HasShowStory(bool value) {
  SetFlag("HasShowStory", value);
}
bool DataManager::HasShowTutorialGamePlay() const {
  return Flag("HasShowTutorialGamePlay");
}
void DataManager::HasShowTutorialGamePlay(bool value) {
  SetFlag("HasShowTutorialGamePlay", value);
}
bool DataManager::HasShowFirstRevive() const {
  return Flag("HasShowFirstRevive");
}
void DataManager::HasShowFirstRevive(bool value) {
  SetFlag("HasShowFirstRevive", value);
}
bool DataManager::HasShowUpgradeTutorial() const {
  // This key differs from the method name. It is the stored name, so changing it would make flags
  // already saved read as false.
  return Flag("UpgradeTutorial");
}
void DataManager::HasShowUpgradeTutorial(bool value) {
  SetFlag("UpgradeTutorial", value);
}

void DataManager::Post(EventID eventID) {
  if (auto* dispatcher = eventDispatcher.Get()) dispatcher->PostEvent(eventID);
}

void DataManager::ChangeCoin(int value, std::string_view resource) {
  // `value` may be negative, and the balance stops at 0: 30 coins changed by -50 leaves 0.
  CurrencyData.coin = std::max(0, SaturatingAdd(CurrencyData.coin, value));
  // Posted after the balance is updated, so a listener that reads CurrencyData while handling it
  // finds the new amount.
  Post(EventID::changeCoin);
  SaveCurrencyData();
  ThirdPartySDK::AnalyticsEvents::EarnVirtualCurrency(world(), value, resource);
}

void DataManager::ChangeMysticScroll(int value) {
  CurrencyData.mystic = std::max(0, SaturatingAdd(CurrencyData.mystic, value));
  Post(EventID::changeMystic);
  SaveCurrencyData();
}

bool DataManager::SpendCoin(int value, std::string_view resource) {
  // Refuses without touching the balance; an exact match passes, so 100 coins can pay a price of
  // 100.
  if (CurrencyData.coin < value) return false;
  CurrencyData.coin = SaturatingAdd(CurrencyData.coin, -static_cast<std::int64_t>(value));
  ThirdPartySDK::AnalyticsEvents::SpendVirtualCurrency(world(), value, resource);
  return true;
}

bool DataManager::SpendMystic(int value) {
  if (CurrencyData.mystic < value) return false;
  CurrencyData.mystic = SaturatingAdd(CurrencyData.mystic, -static_cast<std::int64_t>(value));
  return true;
}

int DataManager::GetCurrentPiece(GunType gunType) const {
  auto* counter = PieceCounter(const_cast<::Tessary::Data::CurrencyData&>(CurrencyData), gunType);
  return counter ? *counter : 0;
}

void DataManager::ChangeCurrentPiece(GunType gunType, int value) {
  if (int* counter = PieceCounter(CurrencyData, gunType)) *counter = SaturatingAdd(*counter, value);
}

CharacterData* DataManager::GetCharacter(CharacterType characterType) {
  for (auto& c : PlayerData.listCharacterUnlocker)
    if (c.charcterType == characterType) return &c;
  return nullptr;
}

CharacterData* DataManager::GetCurrentCharacter() {
  for (auto& c : PlayerData.listCharacterUnlocker)
    if (c.selected) return &c;
  return nullptr;
}

void DataManager::SetCurrentCharacter(CharacterType characterType) {
  // One pass sets and clears the marks, so the hero chosen before loses its own. The hero must
  // already be in the list; otherwise no entry stays selected and GetCurrentCharacter returns
  // null.
  for (auto& c : PlayerData.listCharacterUnlocker) c.selected = c.charcterType == characterType;
  SavePlayerData();
}

bool DataManager::HasUnlockCharacter(CharacterType characterType) const {
  return std::any_of(PlayerData.listCharacterUnlocker.begin(),
                     PlayerData.listCharacterUnlocker.end(),
                     [&](const CharacterData& c) { return c.charcterType == characterType; });
}

int DataManager::GetCharacterLevel(CharacterType characterType) const {
  for (auto& c : PlayerData.listCharacterUnlocker)
    if (c.charcterType == characterType) return c.level;
  return 0;
}

void DataManager::UnlockAndSetCharacter(CharacterType characterType) {
  if (HasUnlockCharacter(characterType)) {
    world().log().Error("previously unlocked the character");
    return;
  }
  // Added before SetCurrentCharacter, which can only mark heroes in the list. The push may move
  // the list, so pointers taken earlier from GetCharacter must not be used after it.
  PlayerData.listCharacterUnlocker.push_back({false, characterType, 0, GunType::None});
  SetCurrentCharacter(characterType);
  // The declared heroes have no default gun; they join with the guns already owned.
  if (auto gun = Valdrin::StaticValue::DefaultGunOf(characterType)) UnlockGun(*gun);
  SavePlayerData();
}

// Levels count from 0 while most of the formulas use n = level + 1. Level 9 with bases damage 10,
// critical 5, hp 100, coin 100 and mystic 5 gives n = 10: damage 15, critical 15, hp 140, coin
// price 910 and mystic price 5.
void DataManager::GetStatsUpgradeCharacter(int level, float baseDMG, float baseCritical, int baseHp,
                                           int coinPriceBase, int mysticPriceBase, float& damage,
                                           float& critical, int& hp, int& coinPrice,
                                           int& mysticPrice) {
  long long n = static_cast<long long>(level) + 1;
  // Level 0 gives the bare base stats. The other branch starts at n = 2, so level 1 already adds 1
  // damage, 8 hp and 2 critical.
  if (level == 0) {
    damage = baseDMG;
    hp = baseHp;
    critical = baseCritical;
  } else {
    damage = static_cast<float>(n) * 0.5f + baseDMG;
    hp = TruncateToInt(static_cast<double>(n) * 4 + baseHp);
    critical = static_cast<float>(level) + baseCritical + 1;
  }
  double lv = level;
  coinPrice = TruncateToInt(lv * lv * 10 + coinPriceBase);
  // Mystic scrolls are charged only when n is a multiple of ten: the base price at level 9, twice
  // that at level 19, and 0 between.
  mysticPrice =
      n % 10 == 0
          ? TruncateToInt(static_cast<double>(mysticPriceBase) * static_cast<double>(n / 10))
          : 0;
}

bool DataManager::HasUnlockGun(GunType gunType) const {
  return std::any_of(PlayerData.listGunUnlocker.begin(), PlayerData.listGunUnlocker.end(),
                     [&](const GunData& g) { return g.gunType == gunType; });
}

void DataManager::UnlockGun(GunType gunType) {
  if (HasUnlockGun(gunType)) {
    world().log().Error("previously unlocked the gun");
    return;
  }
  PlayerData.listGunUnlocker.push_back({gunType, 0});
  SavePlayerData();
}

int DataManager::GetGunLevel(GunType gunType) const {
  for (auto& g : PlayerData.listGunUnlocker)
    if (g.gunType == gunType) return g.level;
  return 0;
}

int DataManager::GetCurrentLevelPass() const {
  // Finds the first level not passed, not the last one passed: passed, passed, open gives 2. With
  // all passed, or no levels, the result is -1.
  auto& levels = CampaignData.levelCampaignDatas;
  for (size_t i = 0; i < levels.size(); ++i)
    if (!levels[i].hasPass) return static_cast<int>(i);
  return -1;
}

void DataManager::NextLevel(int star) {
  auto& levels = CampaignData.levelCampaignDatas;
  if (CurrentLevel < 0 || CurrentLevel >= static_cast<int>(levels.size())) {
    world().log().Error("NextLevel: level {} is not in the campaign ({} levels); nothing recorded",
                        CurrentLevel, levels.size());
    return;
  }
  auto& entry = levels[static_cast<size_t>(CurrentLevel)];
  // A replay can only raise the stars: 2 stored and 1 earned keeps 2.
  if (entry.starAmount < star) entry.starAmount = star;
  // Asked before hasPass is set, since setting it moves GetCurrentLevelPass on to the next open
  // level. Replays of passed levels do not get here and so send no analytics. CurrentLevel itself
  // is not advanced.
  if (CurrentLevel == GetCurrentLevelPass()) {
    entry.starAmount = star;
    entry.hasPass = true;
    ThirdPartySDK::AnalyticsEvents::Checkpoint(world(), CurrentLevel);
    ThirdPartySDK::AnalyticsEvents::AfLevelAchieved(world(), CurrentLevel);
  }
  SaveCampaignData();
}

std::string DataManager::GetEnemyTemplate(EnemyType enemyType) const {
  for (auto& pair : listEnemies)
    if (pair.enemyType == enemyType) return pair.enemyTemplate;
  world().log().Error("No enemy template for {}", Valdrin::EnumName(enemyType));
  return {};
}

std::string DataManager::GetCharacterTemplate(CharacterType characterType) const {
  for (auto& pair : listCharacter)
    if (pair.characterType == characterType) return pair.characterTemplate;
  world().log().Error("No hero template for {}", Valdrin::EnumName(characterType));
  return {};
}

}  // namespace Tessary::Data
