/*
 * Pins down how records are turned into JSON text and back, and how a stored text is loaded from
 * Preferences. The RecordJson tests call ToJson and FromJson directly: FromJson fills a record the
 * caller has already set up and answers ok, null, repaired or damaged. The RecordStore tests go
 * one level up, to LoadStoredRecord: there a null starts fresh, while a repaired or damaged text
 * is copied to a backup key, logged and replaced by the record now in use. Expected texts are
 * exact, so a change of member order or number format fails here.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "game/data/RecordStore.h"

using namespace Tessary::Data;

namespace {
bool Mentions(const engine::LogCapture& log, std::string_view part) {
  for (auto& line : log.Lines())
    if (line.text.find(part) != std::string::npos) return true;
  return false;
}
}  // namespace

TEST(RecordJson, FirstRunTextsAreExact) {
  // A default CurrencyData already holds the first-run purse of 200 coins, whereas PlayerData and
  // CampaignData get their first values from FirstRun.
  EXPECT_EQ(
      ToJson(CurrencyData{}),
      R"({"coin":200,"mystic":0,"shotgunPiece":0,"sniperRiflePiece":0,"napalmLauncherPiece":0})");
  EXPECT_EQ(
      ToJson(PlayerData::FirstRun()),
      R"({"listCharacterUnlocker":[{"selected":true,"charcterType":0,"level":0,"gunSecond":0}],)"
      R"("listGunUnlocker":[{"gunType":5,"level":0},{"gunType":4,"level":0},{"gunType":6,"level":0}]})");
  std::string campaign = R"({"levelCampaignDatas":[)";
  for (int i = 0; i < 20; ++i)
    campaign += std::string(i ? "," : "") + R"({"starAmount":0,"hasPass":false})";
  EXPECT_EQ(ToJson(CampaignData::FirstRun(20)), campaign + "]}");
  EXPECT_EQ(ToJson(Tessary::Audio::AudioSettings{}),
            R"({"EnableMusic":true,"EnableSfx":true,"EnableVibrate":true,"MasterVolume":1.0})");
  Tessary::Audio::AudioSettings quiet;
  // 0.8f widened to double is about 0.800000012, so the writer has to format the value as a float
  // to give 0.8.
  quiet.MasterVolume = 0.8f;
  EXPECT_EQ(ToJson(quiet),
            R"({"EnableMusic":true,"EnableSfx":true,"EnableVibrate":true,"MasterVolume":0.8})");
}

TEST(RecordJson, ReadersAreLenientAboutOrderAndMissingOrUnknownMembers) {
  CurrencyData currency;
  ASSERT_EQ(FromJson(R"({"mystic":7,"extra":{"x":[1]},"coin":15})", currency), ReadResult::ok);
  EXPECT_EQ(currency.coin, 15);
  EXPECT_EQ(currency.mystic, 7);
  EXPECT_EQ(currency.shotgunPiece, 0);

  // FromJson overwrites just the members it finds, so the starting record decides what absent ones
  // hold. A list that is present replaces the old one as a whole, and its elements start from
  // element defaults: selected is true in the first-run record but false here.
  PlayerData player = PlayerData::FirstRun();
  ASSERT_EQ(FromJson(R"({"listCharacterUnlocker":[{"charcterType":2,"level":4}]})", player),
            ReadResult::ok);
  ASSERT_EQ(player.listCharacterUnlocker.size(), 1u);
  EXPECT_EQ(player.listCharacterUnlocker[0].charcterType, CharacterType::SergeantSteel);
  EXPECT_FALSE(player.listCharacterUnlocker[0].selected)
      << "missing members of a list element take the defaults";
  EXPECT_EQ(player.listGunUnlocker.size(), 3u) << "a missing list keeps its first-run value";
}

TEST(RecordJson, TextsThatAreNoRecordLeaveTheRecordAlone) {
  // A bare null is told apart from damage; a cut-off text, another top-level kind or text after
  // the closing brace is damaged. The trailing row holds a valid coin of 5, so the 123 that
  // remains shows that nothing is taken over until the whole text is accepted.
  struct Case {
    const char* text;
    ReadResult result;
  } cases[] = {
      {"null", ReadResult::null},        {"{\"coin\":", ReadResult::damaged},
      {"coins: 5", ReadResult::damaged}, {"[1,2]", ReadResult::damaged},
      {"\"200\"", ReadResult::damaged},  {"{\"coin\":5} trailing", ReadResult::damaged},
  };
  for (auto& c : cases) {
    CurrencyData currency;
    currency.coin = 123;
    EXPECT_EQ(FromJson(c.text, currency), c.result) << c.text;
    EXPECT_EQ(currency.coin, 123) << c.text;
  }
}

// One broken member must not cost the player the others: it keeps its first-run value (123 here),
// a value out of range is brought to the nearest sound one, and the rest is read.
TEST(RecordJson, BrokenMembersAreRepairedAndTheRestIsRead) {
  // A value of the wrong kind keeps the 123 set below, while -5, the right kind but too low,
  // becomes 0. 4294967296 is 2^32, so plain narrowing to 32 bits would quietly give 0. The mystic
  // of 9 follows the broken coin and shows that reading goes on.
  struct Case {
    const char* text;
    int coin;
    const char* why;
  } cases[] = {
      {R"({"coin":"200","mystic":9})", 123, "/coin: expected a whole number"},
      {R"({"coin":1.5,"mystic":9})", 123, "/coin: expected a whole number"},
      {R"({"coin":true,"mystic":9})", 123, "/coin: expected a whole number"},
      {R"({"coin":4294967296,"mystic":9})", 123, "/coin: expected a 32-bit number"},
      {R"({"coin":-5,"mystic":9})", 0, "/coin: -5 is below 0; set to 0"},
  };
  for (auto& c : cases) {
    CurrencyData currency;
    currency.coin = 123;
    std::string why;
    EXPECT_EQ(FromJson(c.text, currency, &why), ReadResult::repaired) << c.text;
    EXPECT_EQ(currency.coin, c.coin) << c.text;
    EXPECT_EQ(currency.mystic, 9) << c.text;
    EXPECT_EQ(why, c.why) << c.text;
  }
  CurrencyData negative;
  EXPECT_EQ(FromJson(R"({"mystic":-1,"shotgunPiece":-2})", negative), ReadResult::repaired);
  EXPECT_EQ(negative.mystic, 0);
  EXPECT_EQ(negative.shotgunPiece, 0);
}

TEST(RecordJson, SavedValuesOutsideTheGameAreRepaired) {
  PlayerData player = PlayerData::FirstRun();
  std::string why;
  // Hero 99 is unknown and dropped. Hero 1 stays, with level -3 raised to 0 and gun 77 turned into
  // None; its repeat at level 8 is dropped, so the first entry wins, not the higher level. Of the
  // guns just the first entry remains: a name in place of a number, the unknown 42 and the repeat
  // go. Indexes in why are those of the saved list, not of the result.
  EXPECT_EQ(
      FromJson(
          R"({"listCharacterUnlocker":[{"charcterType":99,"selected":true},)"
          R"({"charcterType":1,"level":-3,"gunSecond":77},{"charcterType":1,"level":8}],)"
          R"("listGunUnlocker":[{"gunType":1},{"gunType":"ShotGun"},{"gunType":42},{"gunType":1}]})",
          player, &why),
      ReadResult::repaired);
  ASSERT_EQ(player.listCharacterUnlocker.size(), 1u) << why;
  EXPECT_EQ(player.listCharacterUnlocker[0].charcterType, CharacterType::Nova);
  EXPECT_EQ(player.listCharacterUnlocker[0].level, 0);
  EXPECT_EQ(player.listCharacterUnlocker[0].gunSecond, GunType::None);
  ASSERT_EQ(player.listGunUnlocker.size(), 1u) << why;
  EXPECT_EQ(player.listGunUnlocker[0].gunType, GunType::ShotGun);
  EXPECT_NE(why.find("/listCharacterUnlocker/0/charcterType: 99 is not a hero; entry dropped"),
            std::string::npos)
      << why;
  EXPECT_NE(why.find("/listGunUnlocker/1/gunType: expected a whole number"), std::string::npos)
      << why;

  // Type 5 is no hero, so the list would end up empty; the first hero is put back and the player
  // still owns one.
  PlayerData empty = PlayerData::FirstRun();
  EXPECT_EQ(FromJson(R"({"listCharacterUnlocker":[{"charcterType":5}]})", empty),
            ReadResult::repaired);
  EXPECT_EQ(ToJson(empty), ToJson(PlayerData::FirstRun()))
      << "a save with no hero left gets the first hero";

  std::string many = R"({"levelCampaignDatas":[)";
  for (int i = 0; i < 25; ++i)
    many += std::string(i ? "," : "") + R"({"starAmount":1,"hasPass":true})";
  // Stars are held to 0..3, so 999 becomes 3 and -7 becomes 0, while hasPass is kept. The result
  // must have the 20 levels of the record passed in: short lists are filled up with unpassed
  // levels and 25 entries are cut to 20. A wrong length alone already counts as repaired.
  struct CampaignCase {
    std::string text;
    std::vector<int> stars;  // of the first levels
    size_t passed;           // levels with hasPass
  } campaigns[] = {
      {R"({"levelCampaignDatas":[{"starAmount":999,"hasPass":true},{"starAmount":-7,"hasPass":true}]})",
       {3, 0},
       2},
      {R"({"levelCampaignDatas":[{"starAmount":2,"hasPass":true}]})", {2, 0}, 1},
      {many + "]}", {1, 1}, 20},
  };
  for (auto& c : campaigns) {
    CampaignData campaign = CampaignData::FirstRun(20);
    EXPECT_EQ(FromJson(c.text, campaign), ReadResult::repaired) << c.text;
    ASSERT_EQ(campaign.levelCampaignDatas.size(), 20u) << c.text;
    for (size_t i = 0; i < c.stars.size(); ++i)
      EXPECT_EQ(campaign.levelCampaignDatas[i].starAmount, c.stars[i]);
    EXPECT_EQ(static_cast<size_t>(std::count_if(campaign.levelCampaignDatas.begin(),
                                                campaign.levelCampaignDatas.end(),
                                                [](auto& l) { return l.hasPass; })),
              c.passed)
        << c.text;
  }

  // 1e300 and 23E45 exceed the range of a float and must come out as the top volume, 1, not as
  // infinity.
  struct VolumeCase {
    const char* text;
    float volume;
  } volumes[] = {{R"({"MasterVolume":1e300})", 1},
                 {R"({"MasterVolume":23E45})", 1},
                 {R"({"MasterVolume":-0.5})", 0}};
  for (auto& c : volumes) {
    Tessary::Audio::AudioSettings settings;
    settings.EnableMusic = false;
    // c.text + 1 skips the opening brace, so EnableMusic can be joined in front to form one
    // object. Music is switched off beforehand, so finding it on proves that it was read although
    // the volume needed repair.
    ASSERT_EQ(FromJson(R"({"EnableMusic":true,)" + std::string(c.text + 1), settings),
              ReadResult::repaired)
        << c.text;
    EXPECT_FLOAT_EQ(settings.MasterVolume, c.volume) << c.text;
    EXPECT_TRUE(settings.EnableMusic) << c.text;
  }
}

TEST(RecordJson, NonFiniteNumbersNeverReachTheSavedText) {
  for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()}) {
    Tessary::Audio::AudioSettings settings;
    settings.MasterVolume = bad;
    // JSON has no notation for infinity or NaN, so the writer must put a real number in their
    // place.
    std::string text = ToJson(settings);
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    Tessary::Audio::AudioSettings back;
    EXPECT_NE(FromJson(text, back), ReadResult::damaged) << text;
  }
}

TEST(RecordStore, DamagedSaveIsKeptAsideAndReplaced) {
  engine::World world;
  auto& prefs = world.Get<engine::Preferences>();
  engine::LogCapture log(world.log());
  prefs.SetString("currencyDataKey", "{\"coin\":99");
  auto currency = LoadStoredRecord(prefs, world.log(), "currencyDataKey", CurrencyData{});
  EXPECT_EQ(currency.coin, 200);
  EXPECT_EQ(prefs.GetString("currencyDataKey.damaged"), "{\"coin\":99");
  EXPECT_EQ(prefs.GetString("currencyDataKey"), ToJson(CurrencyData{}));
  EXPECT_TRUE(
      log.Contains("Saved record currencyDataKey could not be read (not well-formed JSON); kept as "
                   "currencyDataKey.damaged and starting from first-run values"));
  // A second damaged save does not overwrite the first backup.
  prefs.SetString("currencyDataKey", "{\"coin\":\"x\"}");
  // This text is well formed and so merely repaired, yet its original uses the same backup names:
  // .damaged is taken, so it goes to .damaged.2.
  LoadStoredRecord(prefs, world.log(), "currencyDataKey", CurrencyData{});
  EXPECT_EQ(prefs.GetString("currencyDataKey.damaged"), "{\"coin\":99");
  EXPECT_EQ(prefs.GetString("currencyDataKey.damaged.2"), "{\"coin\":\"x\"}");
}

TEST(RecordStore, NullIsDeletedAndStartsFresh) {
  engine::World world;
  auto& prefs = world.Get<engine::Preferences>();
  prefs.SetString("currencyDataKey", "null");
  auto currency = LoadStoredRecord(prefs, world.log(), "currencyDataKey", CurrencyData{});
  EXPECT_EQ(currency.coin, 200);
  EXPECT_EQ(prefs.GetString("currencyDataKey"), ToJson(CurrencyData{}));
  EXPECT_FALSE(prefs.HasKey("currencyDataKey.damaged")) << "null is no record, not a damaged one";
}

TEST(RecordStore, RepairedRecordKeepsTheOriginalAsideAndTheReadableMembers) {
  engine::World world;
  auto& prefs = world.Get<engine::Preferences>();
  engine::LogCapture log(world.log());
  const char* stored = R"({"coin":"200","mystic":-4,"shotgunPiece":3})";
  prefs.SetString("currencyDataKey", stored);
  auto currency = LoadStoredRecord(prefs, world.log(), "currencyDataKey", CurrencyData{});
  EXPECT_EQ(currency.coin, 200) << "first-run value for the broken member";
  EXPECT_EQ(currency.mystic, 0);
  EXPECT_EQ(currency.shotgunPiece, 3) << "well-typed members are kept";
  EXPECT_EQ(prefs.GetString("currencyDataKey.damaged"), stored);
  // The repaired record is stored right away, so the next load starts from a text without the
  // broken values.
  EXPECT_EQ(prefs.GetString("currencyDataKey"), ToJson(currency));
  EXPECT_TRUE(
      Mentions(log,
               "Saved record currencyDataKey had values that could not be used; kept as "
               "currencyDataKey.damaged, the rest is read:\n  /coin: expected a whole number\n  "
               "/mystic: -4 is below 0; set to 0"));
}

// Rows written by another tool (or damaged on disk) may hold a number, or NULL, where the record's
// text belongs: the value is kept aside, never silently replaced.
TEST(RecordStore, RowsOfTheWrongKindAreKeptAside) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("valdrin-records-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string file = (dir / "prefs.sqlite3").string();
  {
    // Creating Preferences once makes the prefs table that the raw SQL below needs, and the block
    // closes it again before sqlite3_open.
    engine::World world;
    engine::Preferences prefs(world, file);
  }
  struct Case {
    const char* row;  // kind and value
    const char* kept;
  } cases[] = {
      {"0, 4242", "4242"}, {"2, NULL", "NULL"}, {"2, 4242", "4242"}, {"1, 'text'", "text"}};
  for (auto& c : cases) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Emptying the table also removes the backup made for the previous row; otherwise this row's
    // backup would land under .damaged.2.
    std::string sql =
        std::string("DELETE FROM prefs; INSERT INTO prefs VALUES ('currencyDataKey', ") + c.row +
        ")";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
    engine::World world;
    engine::LogCapture log(world.log());
    engine::Preferences prefs(world, file);
    auto currency = LoadStoredRecord(prefs, world.log(), "currencyDataKey", CurrencyData{});
    EXPECT_EQ(currency.coin, 200) << c.row;
    EXPECT_EQ(prefs.GetString("currencyDataKey.damaged"), c.kept) << c.row;
    EXPECT_EQ(prefs.GetString("currencyDataKey"), ToJson(CurrencyData{})) << c.row;
    EXPECT_TRUE(Mentions(log, "Saved record currencyDataKey is not stored as a text")) << c.row;
  }
  fs::remove_all(dir);
}
