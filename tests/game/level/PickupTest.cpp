/*
 * Follows a pickup from being laid or dropped, through the hero's touch, to the gotItem event and
 * the saved currency. The first fixture builds pickups around a hero with a body and records the
 * posted types in order. The second adds a level controller on an inactive object, so the tests
 * call its handlers themselves. The last test runs two worlds one after the other on the same
 * preferences file to show that collected currency survives a restart.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <any>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SpawnService.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Preferences.h"
#include "game/config/Layers.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extentions.h"
#include "game/core/RunReport.h"
#include "game/data/DataManager.h"
#include "game/level/Item.h"
#include "game/level/LevelController.h"
#include "game/level/SectionData.h"
#include "game/prefabs/PickupTemplates.h"
#include "tests/game/level/TestHero.h"
#include "tests/game/level/TestHost.h"

namespace Valdrin {
namespace {

using Prefabs::PickupTemplates;
using Tessary::DesignPatterns::Observers::EventCallback;
using Tessary::DesignPatterns::Observers::EventDispatcher;

// Pickups laid around a hero with a body at the origin; every gotItem posted is recorded.
class PickupTest : public testing::Test {
 protected:
  void SetUp() override {
    world.time().deterministic = true;
    world.log().SetConsoleOutput(false);
    bus = world.CreateObject("GameCore")->AddComponent<EventDispatcher>();
    bus->RegisterListener(EventID::gotItem,
                          EventCallback::From([this](engine::Component*, const std::any& p) {
                            got.push_back(std::any_cast<ItemType>(p));
                          }));
    PickupTemplates::Register(world);
  }
  // Tests without a hero in the way skip this call, and the hero pointer then stays null.
  Maps::Testing::TestHero* MakeHero(glm::vec3 at = {0, 0, 0}) {
    hero = Maps::Testing::MakeHero(world, at);
    hero->gameObject().layer = Layers::Player;
    AddBody(hero->gameObject());
    return hero;
  }
  // Only moving things look for contacts, as the hero's and enemies' bodies do.
  static void AddBody(engine::GameObject& o) {
    auto* body = o.AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    o.AddComponent<engine::BoxCollider>()->size = {1, 2};
  }
  // Lays one pickup under a new section object. Only a booster carries a booster type, and here it
  // is Multishot.
  Item* Place(ItemType type, glm::vec2 at = {0, 0}) {
    Maps::PickupData data{{}, at, type};
    if (type == ItemType::booster) data.boosterType = BoosterType::Multishot;
    PickupTemplates::BuildPlaced(*world.CreateObject("Section"), data);
    return world.FindObjectOfType<Item>() ? LastItem() : nullptr;
  }
  // Place relies on the search listing the newest item last. The result is null when no item is
  // found.
  Item* LastItem() {
    Item* last = nullptr;
    for (Item* item : world.FindObjectsOfType<Item>()) last = item;
    return last;
  }
  void Step(int frames = 1) { world.RunFrames(frames); }
  // Counts everything spawned from the shared pool, not just claim effects, so it suits only tests
  // where nothing else spawns there.
  int Sparkles() {
    return world.Get<engine::SpawnService>().SpawnedCount(
        Tessary::Utilities::Extentions::kSpawnPool);
  }

  engine::World world;
  EventDispatcher* bus = nullptr;
  Maps::Testing::TestHero* hero = nullptr;
  std::vector<ItemType> got;
};

TEST_F(PickupTest, TwoPickupsTouchedInOneStepAreEachCollectedOnce) {
  MakeHero();
  // The hero's box covers x -0.5..0.5, so it overlaps the centres of both pickups from the start.
  Item* coin = Place(ItemType::coin, {0.3f, 0});
  Item* health = Place(ItemType::health, {-0.3f, 0});
  EXPECT_TRUE(coin->coinRotation->activeSelf());
  EXPECT_FALSE(coin->iconItem->activeSelf()) << "a coin shows the spinning coin, not the icon";
  EXPECT_TRUE(health->iconItem->activeSelf());
  EXPECT_EQ(health->spriteRenderer->spriteId, "pickup.health");
  // Runs beyond the first contact, so a pickup claimed twice would show up twice in the list.
  Step(3);
  EXPECT_EQ(got, (std::vector<ItemType>{ItemType::coin, ItemType::health}));
  EXPECT_FALSE(coin->gameObject().activeSelf());
  EXPECT_FALSE(health->gameObject().activeSelf());
  EXPECT_EQ(Sparkles(), 2) << "one claim effect per pickup";
}

TEST_F(PickupTest, AnEnemyTouchingAPickupLeavesIt) {
  auto* enemy = world.CreateObject("Enemy");
  enemy->tag = "Enemy";
  enemy->layer = Layers::Enemy;
  // Gives the enemy the same body as the hero, so the pickup is left alone because of who touches
  // it and not for lack of a contact.
  AddBody(*enemy);
  Item* coin = Place(ItemType::coin);
  Step(3);
  EXPECT_TRUE(got.empty());
  EXPECT_TRUE(coin->gameObject().activeSelf());
}

TEST_F(PickupTest, AConsumableWaitsUntilTheHeroCanTakeIt) {
  // Blocks consumables only: the bomb must stay, while the scroll beside it is still taken.
  MakeHero()->canGetItem = false;
  Item* bomb = Place(ItemType::freezeBomb);
  Place(ItemType::mysticScroll, {0.2f, 0});
  Step(3);
  EXPECT_EQ(got, std::vector<ItemType>{ItemType::mysticScroll})
      << "scrolls and coins are always taken";
  EXPECT_TRUE(bomb->gameObject().activeSelf());
  // The hero steps off and comes back once it can take items again.
  hero->canGetItem = true;
  // Ten units away the boxes no longer overlap, so the return below counts as a new contact.
  hero->transform().SetPosition({10, 0, 0});
  Step(2);
  hero->transform().SetPosition({0, 0, 0});
  Step(2);
  EXPECT_EQ(got, (std::vector<ItemType>{ItemType::mysticScroll, ItemType::freezeBomb}));
  EXPECT_FALSE(bomb->gameObject().activeSelf());
}

TEST_F(PickupTest, ABoosterIsPostedAndGoneForGood) {
  MakeHero();
  Item* booster = Place(ItemType::booster);
  EXPECT_EQ(booster->boosterType, BoosterType::Multishot);
  Step(3);
  EXPECT_EQ(got, std::vector<ItemType>{ItemType::booster});
  // The search finds no item at all. The test does not use the booster pointer after the pickup,
  // since the object may no longer exist.
  EXPECT_EQ(LastItem(), nullptr);
}

// A level controller that is never started: only its drop and pickup handling is used.
class LevelPickupTest : public PickupTest {
 protected:
  void SetUp() override {
    PickupTest::SetUp();
    // Inactive, so the controller does not start up and needs none of the rest of a level.
    auto* o = world.CreateObject("LevelController", nullptr, false);
    level = o->AddComponent<Maps::LevelController>();
  }
  Maps::LevelController* level = nullptr;
};

TEST_F(LevelPickupTest, AnEnemyKilledOverAnAbyssDropsWhereItDied) {
  // A seed whose first roll drops something.
  std::uint64_t seed = 1;
  for (;; ++seed) {
    // A fresh generator for each seed, because only the first roll after seeding matters. An empty
    // result means that nothing drops.
    engine::Random r(seed);
    if (Maps::LevelController::RollDrop(r)) break;
  }
  // The world's generator and the copy start from the same seed, so the copy's first roll predicts
  // the drop. No other draw from the world's generator may come between this line and OnEnemyDie.
  world.random().Seed(seed);
  engine::Random copy(seed);
  // Safe to dereference: the search stopped at this seed because its first roll gave an item.
  ItemType expected = *Maps::LevelController::RollDrop(copy);
  // The pit's sensor feels only the hero: a drop above it must neither fall in nor vanish.
  auto* pit = world.CreateObject("AbyssSensor");
  pit->layer = Layers::Trigger;
  auto* pitBox = pit->AddComponent<engine::BoxCollider>();
  // Reaches 3 units each way from the sensor, so the drop at (1, 2) lies inside it.
  pitBox->size = {6, 6};
  pitBox->isTrigger = true;
  level->OnEnemyDie(nullptr, glm::vec3(1, 2, 0));
  // No hero exists yet, so for ten frames only gravity or the sensor could disturb the drop. Its
  // position must stay exactly where the enemy died.
  Step(10);
  Item* drop = LastItem();
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->itemType, expected);
  EXPECT_EQ(drop->transform().Position(), glm::vec3(1, 2, 0));
  EXPECT_TRUE(drop->gameObject().activeInHierarchy());
  // The hero jumping across takes it.
  MakeHero({1, 2, 0});
  Step(2);
  EXPECT_EQ(got, std::vector<ItemType>{expected});
}

TEST_F(LevelPickupTest, CoinsAndScrollsCollectedAreSavedAndCountedByType) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time apart, and the directory is emptied first in
  // case an earlier run with that id left files behind.
  fs::path dir = fs::temp_directory_path() / ("valdrin-pickup-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string prefs = (dir / "prefs.sqlite3").string();
  int coinsBefore = 0, scrollsBefore = 0;
  {
    // This world and its preferences are destroyed at the end of the block, before the second
    // world opens the same file. What is read back then comes from disk and not from shared
    // memory.
    engine::World game;
    game.log().SetConsoleOutput(false);
    game.Provide(std::make_unique<engine::Preferences>(game, prefs));
    auto* data = game.CreateObject("GameCore")->AddComponent<Tessary::Data::DataManager>();
    data->LoadData();
    // The starting balances need not be zero, so the checks at the end compare against these
    // values.
    coinsBefore = data->CurrencyData.coin;
    scrollsBefore = data->CurrencyData.mystic;
    auto* controller =
        game.CreateObject("LevelController", nullptr, false)->AddComponent<Maps::LevelController>();
    for (ItemType type : {ItemType::coin, ItemType::coin, ItemType::mysticScroll, ItemType::shield})
      controller->OnGotItem(nullptr, type);
    // Four items were handed over, two of them coins, so the counts by type add up to the total of
    // 4.
    RunReport& report = ReportOf(game);
    EXPECT_EQ(report.NumberIn("pickupsByType", "coin"), 2);
    EXPECT_EQ(report.NumberIn("pickupsByType", "mysticScroll"), 1);
    EXPECT_EQ(report.NumberIn("pickupsByType", "shield"), 1)
        << "counted even with no hero to use it";
    EXPECT_EQ(report.Number("pickups"), 4);
  }
  // The next launch reads them back.
  engine::World again;
  again.log().SetConsoleOutput(false);
  again.Provide(std::make_unique<engine::Preferences>(again, prefs));
  auto* data = again.CreateObject("GameCore")->AddComponent<Tessary::Data::DataManager>();
  data->LoadData();
  // Two coin pickups add 200, that is 100 each, while the single scroll adds just 1.
  EXPECT_EQ(data->CurrencyData.coin, coinsBefore + 200);
  EXPECT_EQ(data->CurrencyData.mystic, scrollsBefore + 1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace Valdrin
