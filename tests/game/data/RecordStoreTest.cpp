#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "game/data/RecordStore.h"

using namespace Tessary::Data;

TEST(RecordJson, FirstRunTextsAreExact) {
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

  PlayerData player = PlayerData::FirstRun();
  ASSERT_EQ(FromJson(R"({"listCharacterUnlocker":[{"charcterType":2,"level":4}]})", player),
            ReadResult::ok);
  ASSERT_EQ(player.listCharacterUnlocker.size(), 1u);
  EXPECT_EQ(player.listCharacterUnlocker[0].charcterType, CharacterType::SergeantSteel);
  EXPECT_FALSE(player.listCharacterUnlocker[0].selected)
      << "missing members of a list element take the defaults";
  EXPECT_EQ(player.listGunUnlocker.size(), 3u) << "a missing list keeps its first-run value";
}

TEST(RecordJson, DamagedTextsLeaveTheRecordAlone) {
  struct Case {
    const char* text;
    ReadResult result;
  } cases[] = {
      {"null", ReadResult::null},
      {"{\"coin\":", ReadResult::damaged},
      {"coins: 5", ReadResult::damaged},
      {"[1,2]", ReadResult::damaged},
      {"{\"coin\":\"many\"}", ReadResult::damaged},
      {"{\"coin\":1.5}", ReadResult::damaged},
      {"{\"coin\":4294967296}", ReadResult::damaged},
      {"{\"coin\":true}", ReadResult::damaged},
      {"{\"coin\":5} trailing", ReadResult::damaged},
  };
  for (auto& c : cases) {
    CurrencyData currency;
    currency.coin = 123;
    EXPECT_EQ(FromJson(c.text, currency), c.result) << c.text;
    EXPECT_EQ(currency.coin, 123) << c.text;
  }
  PlayerData player = PlayerData::FirstRun();
  std::string why;
  EXPECT_EQ(FromJson(R"({"listGunUnlocker":[{"gunType":1},{"gunType":"ShotGun"}]})", player, &why),
            ReadResult::damaged);
  EXPECT_EQ(why, "/listGunUnlocker/1/gunType: expected a whole number");
  EXPECT_EQ(player.listGunUnlocker.size(), 3u);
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
