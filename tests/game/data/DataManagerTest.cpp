/*
 * Drives DataManager inside an engine World and checks its effects in three places: the records in
 * memory, the JSON text in Preferences, and what reaches the event bus and AnalyticsService. The
 * fixture puts an EventDispatcher and a DataManager on one object and collects coin and mystic
 * events in posted. LoadData normally comes first, since it fills the records and writes first-run
 * texts where none is stored. Later calls change memory, and a stored text that has not moved
 * shows that a call did not save. The two formula tests need no world, as they call a static
 * function.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "game/core/EventDispatcher.h"
#include "game/data/DataManager.h"
#include "game/data/RecordJson.h"
#include "game/services/AnalyticsService.h"

namespace fs = std::filesystem;
using namespace Tessary::Data;
using Tessary::DesignPatterns::Observers::EventCallback;
using Tessary::DesignPatterns::Observers::EventDispatcher;
using ThirdPartySDK::AnalyticsService;

namespace {

// Compared byte for byte, so member order and spacing count as much as the values. A new purse
// holds 200 coins and nothing else.
const char* kFirstCurrency =
    R"({"coin":200,"mystic":0,"shotgunPiece":0,"sniperRiflePiece":0,"napalmLauncherPiece":0})";
const char* kFirstPlayer =
    R"({"listCharacterUnlocker":[{"selected":true,"charcterType":0,"level":0,"gunSecond":0}],)"
    R"("listGunUnlocker":[{"gunType":5,"level":0},{"gunType":4,"level":0},{"gunType":6,"level":0}]})";

class DataManagerTest : public ::testing::Test {
 protected:
  DataManagerTest() {
    world.log().SetConsoleOutput(false);
    auto* core = world.CreateObject("GameCore");
    dispatcher = core->AddComponent<EventDispatcher>();
    data = core->AddComponent<DataManager>();
    data->eventDispatcher = dispatcher;
    for (EventID id : {EventID::changeCoin, EventID::changeMystic})
      dispatcher->RegisterListener(
          id, EventCallback::From(
                  [this, id](engine::Component*, const std::any&) { posted.push_back(id); }));
  }
  engine::Preferences& prefs() { return world.Get<engine::Preferences>(); }
  const std::vector<AnalyticsService::Event>& sent() {
    return world.Get<AnalyticsService>().Sent();
  }
  static AnalyticsService::Event Coin(const char* name, const char* text) {
    return {AnalyticsService::Kind::analytics, name, {{"coin", std::string(text)}}};
  }

  engine::World world;
  EventDispatcher* dispatcher;
  DataManager* data;
  std::vector<EventID> posted;
};

// With nothing stored, LoadData must write all three records as well as fill them in memory.
// GetCurrentLevelPass returns the index of the first level not yet passed, hence 0 here.
TEST_F(DataManagerTest, FirstRunWritesTheExactRecords) {
  data->LoadData();
  EXPECT_EQ(prefs().GetString("currencyDataKey"), kFirstCurrency);
  EXPECT_EQ(prefs().GetString("PlayerDataKey"), kFirstPlayer);
  EXPECT_EQ(prefs().GetString("campaignDataKey"), ToJson(CampaignData::FirstRun(20)));
  EXPECT_EQ(data->CampaignData.levelCampaignDatas.size(), 20u);
  EXPECT_EQ(data->GetCurrentCharacter()->charcterType, CharacterType::LunaShadow);
  EXPECT_EQ(data->GetCurrentLevelPass(), 0);
}

TEST_F(DataManagerTest, StoredRecordsSurviveARestart) {
  fs::path dir = fs::temp_directory_path() / ("valdrin-data-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  std::string file = (dir / "prefs.sqlite3").string();
  {
    // This block must end before the second World opens the file: only what was written to the
    // database may carry over, nothing held in memory.
    engine::World run;
    run.log().SetConsoleOutput(false);
    // The file-backed Preferences is provided before DataManager is added, so LoadData reads and
    // writes this file.
    run.Provide(std::make_unique<engine::Preferences>(run, file));
    auto* d = run.CreateObject("GameCore")->AddComponent<DataManager>();
    d->LoadData();
    d->ChangeCoin(100, "claimItem");
    d->ChangeMysticScroll(3);
    d->ChangeCurrentPiece(GunType::SniperRifle, 4);  // in memory until the next currency save
    d->UnlockAndSetCharacter(CharacterType::Nova);
    d->UnlockGun(GunType::ShotGun);
    // NextLevel records its stars against CurrentLevel, so this has to be set first.
    d->CurrentLevel = 0;
    d->NextLevel(2);
    d->HasShowStory(true);
  }
  engine::World run;
  run.log().SetConsoleOutput(false);
  run.Provide(std::make_unique<engine::Preferences>(run, file));
  auto* d = run.CreateObject("GameCore")->AddComponent<DataManager>();
  d->LoadData();
  EXPECT_EQ(d->CurrencyData.coin, 300);
  EXPECT_EQ(d->CurrencyData.mystic, 3);
  EXPECT_EQ(d->GetCurrentPiece(GunType::SniperRifle), 0)
      << "piece changes are written with the next currency save";
  EXPECT_EQ(d->GetCurrentCharacter()->charcterType, CharacterType::Nova);
  EXPECT_TRUE(d->HasUnlockGun(GunType::ShotGun));
  EXPECT_EQ(d->CampaignData.levelCampaignDatas[0].starAmount, 2);
  EXPECT_EQ(d->GetCurrentLevelPass(), 1);
  EXPECT_TRUE(d->HasShowStory());
  EXPECT_FALSE(d->HasShowFirstRevive());
  fs::remove_all(dir);
}

TEST_F(DataManagerTest, CoinChangesFloorAtZeroPostAndReport) {
  data->LoadData();
  // 200 - 500 is held at 0, but the report keeps the requested amount, -500, under the earn event.
  // The single posted event also shows that LoadData posts no coin or mystic event of its own.
  data->ChangeCoin(-500, "claimItem");
  EXPECT_EQ(data->CurrencyData.coin, 0);
  EXPECT_EQ(posted, std::vector<EventID>{EventID::changeCoin});
  EXPECT_EQ(
      prefs().GetString("currencyDataKey"),
      R"({"coin":0,"mystic":0,"shotgunPiece":0,"sniperRiflePiece":0,"napalmLauncherPiece":0})");
  EXPECT_EQ(sent(),
            std::vector<AnalyticsService::Event>{Coin("earn_virtual_currency", "-500 claimItem")});

  // The amount is already 0 and does not change, yet changeMystic is still posted, so a listener
  // cannot take the event as proof of a new amount.
  data->ChangeMysticScroll(-2);
  EXPECT_EQ(data->CurrencyData.mystic, 0);
  EXPECT_EQ(posted.back(), EventID::changeMystic);
  EXPECT_EQ(sent().size(), 1u) << "mystic changes send no analytics";

  // The first call lifts 0 to the int maximum. The second would overflow a plain signed addition,
  // which is undefined behaviour in C++, so the sum must saturate.
  data->ChangeCoin(std::numeric_limits<int>::max(), "chest");
  data->ChangeCoin(std::numeric_limits<int>::max(), "chest");
  EXPECT_EQ(data->CurrencyData.coin, std::numeric_limits<int>::max())
      << "a full purse stays full, never wraps";
}

TEST_F(DataManagerTest, SpendingChecksTheBalanceAndSavesNothing) {
  data->LoadData();
  struct Case {
    int balance, price;
    bool ok;
    int left;
  } cases[] = {{250, 300, false, 250}, {300, 300, true, 0}, {301, 300, true, 1}, {0, 0, true, 0}};
  // Both Spend calls need balance >= price: 300 for 300 leaves 0, while 250 for 300 returns false
  // and takes nothing. Neither posts an event or saves, so a purchase lasts only once the currency
  // record is saved afterwards.
  for (auto& c : cases) {
    // Reports add up across calls, so they are cleared to let expected describe this row alone.
    // Spending 0 still succeeds and is reported.
    world.Get<AnalyticsService>().ClearSent();
    data->CurrencyData.coin = c.balance;
    data->CurrencyData.mystic = c.balance;
    EXPECT_EQ(data->SpendCoin(c.price, "upgradeCharacter"), c.ok) << c.balance << " - " << c.price;
    EXPECT_EQ(data->CurrencyData.coin, c.left);
    EXPECT_EQ(data->SpendMystic(c.price), c.ok);
    EXPECT_EQ(data->CurrencyData.mystic, c.left);
    std::vector<AnalyticsService::Event> expected;
    if (c.ok)
      expected.push_back(
          Coin("spend_virtual_currency", fmt::format("{} upgradeCharacter", c.price).c_str()));
    EXPECT_EQ(sent(), expected);
  }
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(prefs().GetString("currencyDataKey"), kFirstCurrency);
}

TEST_F(DataManagerTest, GunPiecesOnlyForGunsThatHaveThem) {
  data->LoadData();
  // Guns without a piece counter ignore the change and read back as 0, so callers need no check of
  // the gun type.
  struct Case {
    GunType gun;
    int after;
  } cases[] = {{GunType::ShotGun, 5},      {GunType::SniperRifle, 5}, {GunType::NapalmLauncher, 5},
               {GunType::AssaultRifle, 0}, {GunType::None, 0},        {GunType::MiniGun, 0}};
  for (auto& c : cases) {
    data->ChangeCurrentPiece(c.gun, 5);
    EXPECT_EQ(data->GetCurrentPiece(c.gun), c.after) << Valdrin::EnumName(c.gun);
  }
  data->ChangeCurrentPiece(GunType::ShotGun, -8);
  EXPECT_EQ(data->GetCurrentPiece(GunType::ShotGun), -3) << "pieces have no floor";
  EXPECT_EQ(prefs().GetString("currencyDataKey"), kFirstCurrency);
  data->SaveCurrencyData();
  EXPECT_EQ(
      prefs().GetString("currencyDataKey"),
      R"({"coin":200,"mystic":0,"shotgunPiece":-3,"sniperRiflePiece":5,"napalmLauncherPiece":5})");
}

TEST(DataManagerFormula, UpgradePrices) {
  // The coin prices fit 100 + 10 * level * level: level 3 gives 100 + 90 = 190. Mystic is asked
  // when level + 1 is a multiple of 10, 5 more each time: 5 at level 9, 10 at 19, 15 at 29. At
  // level 100000 the coin formula passes 10^11, far over an int, so the price stops at the int
  // maximum.
  struct Case {
    int level, coin, mystic;
  } cases[] = {{0, 100, 0},    {1, 110, 0},    {3, 190, 0},
               {8, 740, 0},    {9, 910, 5},    {10, 1100, 0},
               {19, 3710, 10}, {29, 8510, 15}, {100000, std::numeric_limits<int>::max(), 0}};
  for (auto& c : cases) {
    float damage, critical;
    int hp, coin, mystic;
    DataManager::GetStatsUpgradeCharacter(c.level, 10, 5, 100, 100, 5, damage, critical, hp, coin,
                                          mystic);
    EXPECT_EQ(coin, c.coin) << "level " << c.level;
    EXPECT_EQ(mystic, c.mystic) << "level " << c.level;
  }
}

TEST(DataManagerFormula, UpgradeStats) {
  // Level 0 returns the base values unchanged. From level 1 on the rows fit base + step * (level +
  // 1), with steps of 4 hp, 0.5 damage and 1 critical, so the first upgrade brings two steps:
  // level 1 gives 100 + 8 = 108 hp, level 9 gives 100 + 40 = 140.
  struct Case {
    int level, hp;
    float damage, critical;
  } cases[] = {{0, 100, 10, 5}, {1, 108, 11, 7}, {2, 112, 11.5f, 8}, {9, 140, 15, 15}};
  for (auto& c : cases) {
    float damage, critical;
    int hp, coin, mystic;
    DataManager::GetStatsUpgradeCharacter(c.level, 10, 5, 100, 100, 5, damage, critical, hp, coin,
                                          mystic);
    EXPECT_EQ(hp, c.hp) << "level " << c.level;
    EXPECT_FLOAT_EQ(damage, c.damage) << "level " << c.level;
    EXPECT_FLOAT_EQ(critical, c.critical) << "level " << c.level;
  }
}

TEST_F(DataManagerTest, WinningRecordsBestStarsAndTheNewestLevelOnce) {
  data->LoadData();
  data->CurrentLevel = 0;
  data->NextLevel(2);
  EXPECT_EQ(data->GetCurrentLevelPass(), 1);
  // CurrentLevel is still 0, since NextLevel records the win without advancing it. One star does
  // not replace two, and the level was already passed, so no second pair of reports is sent.
  data->NextLevel(1);
  EXPECT_EQ(data->CampaignData.levelCampaignDatas[0].starAmount, 2) << "the best result stays";
  EXPECT_EQ(sent(), (std::vector<AnalyticsService::Event>{
                        {AnalyticsService::Kind::analytics, "checkpoint_1", {}},
                        {AnalyticsService::Kind::attribution,
                         "af_level_achieved",
                         {{"af_level", std::string("0")}}}}));
  data->NextLevel(3);
  EXPECT_EQ(data->CampaignData.levelCampaignDatas[0].starAmount, 3);
  EXPECT_EQ(data->GetCurrentLevelPass(), 1) << "replaying an old level never moves the newest one";
  std::string stored = R"({"levelCampaignDatas":[{"starAmount":3,"hasPass":true})";
  for (int i = 1; i < 20; ++i) stored += R"(,{"starAmount":0,"hasPass":false})";
  EXPECT_EQ(prefs().GetString("campaignDataKey"), stored + "]}");

  data->CurrentLevel = 13;
  data->NextLevel(3);
  EXPECT_FALSE(data->CampaignData.levelCampaignDatas[13].hasPass)
      << "only the newest level is passed by a win";
  EXPECT_EQ(data->CampaignData.levelCampaignDatas[13].starAmount, 3);

  // Set in memory only, so the stored text still has later levels unpassed. A save by the
  // out-of-range call below would change that text, which makes the final comparison a real check.
  // With no unpassed level left the result is -1, which must not be used as an index.
  for (auto& level : data->CampaignData.levelCampaignDatas) level.hasPass = true;
  EXPECT_EQ(data->GetCurrentLevelPass(), -1);

  engine::LogCapture log(world.log());
  std::string before = prefs().GetString("campaignDataKey");
  data->CurrentLevel = 20;
  data->NextLevel(3);
  EXPECT_TRUE(
      log.Contains("NextLevel: level 20 is not in the campaign (20 levels); nothing recorded"));
  EXPECT_EQ(prefs().GetString("campaignDataKey"), before);
}

TEST_F(DataManagerTest, UnlockingHeroesAndGuns) {
  data->LoadData();
  engine::LogCapture log(world.log());
  // Unlocking a hero also tries to unlock its default gun and moves the selection, so LunaShadow
  // loses hers in the same call.
  data->UnlockAndSetCharacter(CharacterType::Nova);
  EXPECT_TRUE(data->HasUnlockCharacter(CharacterType::Nova));
  EXPECT_EQ(data->GetCurrentCharacter()->charcterType, CharacterType::Nova);
  EXPECT_FALSE(data->GetCharacter(CharacterType::LunaShadow)->selected);
  EXPECT_EQ(log.Count("previously unlocked the gun"), 1u)
      << "Nova's rifle is owned from the first run";
  data->UnlockAndSetCharacter(CharacterType::Nova);
  EXPECT_EQ(log.Count("previously unlocked the character"), 1u);
  EXPECT_EQ(data->PlayerData.listCharacterUnlocker.size(), 2u);

  data->UnlockGun(GunType::ShotGun);
  std::string saved = prefs().GetString("PlayerDataKey");
  data->UnlockGun(GunType::ShotGun);
  // One message came from Nova's rifle and one from this repeated ShotGun. Unlocking Nova again
  // added none, so a hero already owned does not reach the gun step.
  EXPECT_EQ(log.Count("previously unlocked the gun"), 2u);
  EXPECT_EQ(prefs().GetString("PlayerDataKey"), saved);
  EXPECT_EQ(data->PlayerData.listGunUnlocker.back().gunType, GunType::ShotGun);
  EXPECT_EQ(data->GetGunLevel(GunType::ShotGun), 0);

  data->UnlockAndSetCharacter(CharacterType::Akroma);  // no default gun: joins with the owned ones
  EXPECT_EQ(data->GetCurrentCharacter()->charcterType, CharacterType::Akroma);
  EXPECT_EQ(data->PlayerData.listGunUnlocker.size(), 4u);

  // The old selection is cleared even though no owned hero matches, so GetCurrentCharacter can
  // return null and callers must check for it.
  data->SetCurrentCharacter(CharacterType::SergeantSteel);
  EXPECT_EQ(data->GetCurrentCharacter(), nullptr)
      << "selecting a hero not owned leaves none selected";
  EXPECT_EQ(data->GetCharacterLevel(CharacterType::SergeantSteel), 0);
}

TEST_F(DataManagerTest, StoredRecordsLoadAsTheyAre) {
  // No hero is selected in this save, and loading must leave it so. Members stand in the writer's
  // order, because the record is compared as text below.
  const char* player =
      R"({"listCharacterUnlocker":[{"selected":false,"charcterType":0,"level":3,"gunSecond":1}],)"
      R"("listGunUnlocker":[{"gunType":5,"level":0}]})";
  prefs().SetString("PlayerDataKey", player);
  prefs().SetString("campaignDataKey",
                    R"({"levelCampaignDatas":[{"starAmount":1,"hasPass":true}]})");
  prefs().SetString("currencyDataKey", "null");
  data->LoadData();
  EXPECT_EQ(data->GetCurrentCharacter(), nullptr);
  EXPECT_EQ(data->GetCharacterLevel(CharacterType::LunaShadow), 3);
  EXPECT_EQ(ToJson(data->PlayerData), player);
  EXPECT_EQ(data->CampaignData.levelCampaignDatas.size(), 20u)
      << "a campaign of another length is fitted to the campaign";
  EXPECT_TRUE(data->CampaignData.levelCampaignDatas[0].hasPass) << "and keeps its entries";
  EXPECT_EQ(data->GetCurrentLevelPass(), 1);
  EXPECT_EQ(prefs().GetString("currencyDataKey"), kFirstCurrency);
}

TEST_F(DataManagerTest, DamagedPlayerRecordIsKeptAside) {
  // An object stands where a list belongs. The other two records are absent, which logs nothing,
  // so the single log line must be the warning about this one.
  const char* damaged = R"({"listCharacterUnlocker":{"selected":true}})";
  prefs().SetString("PlayerDataKey", damaged);
  engine::LogCapture log(world.log());
  data->LoadData();
  EXPECT_EQ(prefs().GetString("PlayerDataKey.damaged"), damaged);
  EXPECT_EQ(prefs().GetString("PlayerDataKey"), kFirstPlayer);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
}

TEST_F(DataManagerTest, FlagsAreKeysHoldingOne) {
  struct Case {
    const char* key;
    std::function<bool()> get;
    std::function<void(bool)> set;
  };
  const Case cases[] = {{"HasShowStory", [&] { return data->HasShowStory(); },
                         [&](bool v) { data->HasShowStory(v); }},
                        {"HasShowTutorialGamePlay", [&] { return data->HasShowTutorialGamePlay(); },
                         [&](bool v) { data->HasShowTutorialGamePlay(v); }},
                        {"HasShowFirstRevive", [&] { return data->HasShowFirstRevive(); },
                         [&](bool v) { data->HasShowFirstRevive(v); }},
                        {"UpgradeTutorial", [&] { return data->HasShowUpgradeTutorial(); },
                         [&](bool v) { data->HasShowUpgradeTutorial(v); }}};
  for (auto& c : cases) {
    EXPECT_FALSE(c.get()) << c.key;
    c.set(true);
    EXPECT_EQ(prefs().GetInt(c.key), 1) << c.key;
    EXPECT_TRUE(c.get()) << c.key;
    // Clearing removes the key instead of storing 0, because the readers test for presence and
    // would take a stored value as true.
    c.set(false);
    EXPECT_FALSE(prefs().HasKey(c.key)) << c.key;
    prefs().SetString(c.key, "whatever");
    EXPECT_TRUE(c.get()) << "presence is what counts: " << c.key;
  }
}

TEST_F(DataManagerTest, WorksWithoutEventBusAndReportsMissingTemplates) {
  data->eventDispatcher = nullptr;
  data->LoadData();
  data->ChangeCoin(5, "test");
  EXPECT_EQ(data->CurrencyData.coin, 205);
  EXPECT_TRUE(posted.empty());

  // range1 is listed twice to pin down that the first entry wins. A type with no entry gives an
  // empty string and a log line.
  data->listEnemies = {{EnemyType::range1, "enemy.range1"}, {EnemyType::range1, "enemy.range1b"}};
  data->listCharacter = {{CharacterType::Nova, "hero.nova"}};
  EXPECT_EQ(data->GetEnemyTemplate(EnemyType::range1), "enemy.range1");
  EXPECT_EQ(data->GetCharacterTemplate(CharacterType::Nova), "hero.nova");
  engine::LogCapture log(world.log());
  EXPECT_EQ(data->GetEnemyTemplate(EnemyType::boss3), "");
  EXPECT_TRUE(log.Contains("No enemy template for boss3"));
}

}  // namespace
