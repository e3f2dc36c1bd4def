/*
 * Checks how play turns into quest results: the two star rules on their own, then a live
 * LevelQuestManager fed with events. In the QuestRun tests, Start has to come first; it sets the
 * quest, enters play, finds the manager and begins recording the questUpdate payloads. Posted
 * events raise the manager's counters, and those that belong to the current quest type also set
 * the star count and send an update. Time and health quests are judged by calling
 * GetResultLevelQuest.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/GameFixture.h"
#include "game/config/StaticValue.h"
#include "game/player/CharacterBase.h"
#include "game/ui/LevelQuestManager.h"

namespace {

namespace UI = Valdrin::UI;
using Tessary::DesignPatterns::Observers::EventCallback;
using UI::LevelQuestManager;
using UI::QuestType;

// An aggregate, so a table names the type in its first entry and writes the rest as bare pairs.
struct StarCase {
  int result;
  int expected;
};

// A target counts as reached when the result equals it, hence the pairs on both sides of each: 4
// and 5, 9 and 10, 19 and 20. Below the first target there is no star.
TEST(QuestStars, CountRuleAtEachThreshold) {
  // Targets 5, 10, 20.
  for (StarCase c : {StarCase{0, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {19, 2}, {20, 3}, {99, 3}})
    EXPECT_EQ(LevelQuestManager::CalculateStar(c.result, 5, 10, 20), c.expected)
        << "result " << c.result;
}

// Here less is better and the limits are inclusive: 2 still gives three stars, 3 gives two, 5
// gives one. Even 60, far beyond the first target of 6, keeps one star. The second loop compares
// neighbouring results with targets in falling, rising and equal order, so the rule must hold for
// badly ordered level data too.
TEST(QuestStars, TimeRuleNeverGivesFewerStarsForLess) {
  // Three stars within 2 minutes, two within 4, one beyond.
  for (StarCase c : {StarCase{0, 3}, {1, 3}, {2, 3}, {3, 2}, {4, 2}, {5, 1}, {60, 1}})
    EXPECT_EQ(LevelQuestManager::CalculateTimeQuestStar(c.result, 6, 4, 2), c.expected)
        << "result " << c.result;
  // Whatever the targets, a smaller result never earns fewer stars.
  for (auto [t2, t3] : {std::pair{4, 2}, {2, 4}, {3, 3}, {0, 0}})
    for (int v = 0; v < 10; ++v)
      EXPECT_GE(LevelQuestManager::CalculateTimeQuestStar(v, 0, t2, t3),
                LevelQuestManager::CalculateTimeQuestStar(v + 1, 0, t2, t3))
          << "targets " << t2 << ", " << t3 << " at " << v;
}

// A level in play (the bare level scene with its quest counter) whose quest the test chooses.
struct QuestRun : ::testing::Test {
  // The quest and level are written before the first frame and the switch to play, so the manager
  // finds them when the level starts. The listener is added last; updates therefore holds what is
  // sent after Start returns.
  void Start(QuestType type, int t1, int t2, int t3) {
    game.SetUp();
    game.data->HasShowStory(true);
    game.data->levelQuests = {{type, t1, t2, t3, "Quest"}};
    game.data->CurrentLevel = 0;
    game.world->RunFrames(1);
    game.gm->UpdateState(GameState::gamePlay);
    game.world->RunFrames(2);
    quests = game.world->FindObjectOfType<LevelQuestManager>();
    ASSERT_NE(quests, nullptr);
    game.gm->eventDispatcher->RegisterListener(
        EventID::questUpdate, EventCallback::From([this](engine::Component*, const std::any& p) {
          // The payload must be exactly an int; any_cast throws on another type, which fails the
          // test.
          updates.push_back(std::any_cast<int>(p));
        }));
  }
  // Posts without a sender. The payload may stay empty except for gotItem, whose item type decides
  // how it is counted.
  void Post(EventID id, std::any payload = {}) {
    game.gm->eventDispatcher->PostEvent(id, nullptr, payload);
  }
  int Stars() const { return game.gm->CurrentLevelStarCount; }

  GameWorld game;
  LevelQuestManager* quests = nullptr;
  std::vector<int> updates;
};

TEST_F(QuestRun, EnemyQuestStarsFollowEveryKill) {
  Start(QuestType::enemyQuest, 5, 10, 20);
  std::vector<int> stars;
  for (int i = 0; i < 20; ++i) {
    Post(EventID::enemyDie);
    // Entry i holds the stars after i + 1 kills. No frame runs in between, so each kill is judged
    // while its event is posted.
    stars.push_back(Stars());
  }
  EXPECT_EQ(stars[3], 0);   // 4 kills
  EXPECT_EQ(stars[4], 1);   // 5
  EXPECT_EQ(stars[9], 2);   // 10
  EXPECT_EQ(stars[19], 3);  // 20
  ASSERT_EQ(updates.size(), 20u);
  // An update carries the running count, not the step: 1 after the first kill, 20 after the last.
  EXPECT_EQ(updates.front(), 1);
  EXPECT_EQ(updates.back(), 20);
}

TEST_F(QuestRun, EachCountedEventAdvancesOnlyItsOwnQuest) {
  struct Case {
    QuestType type;
    EventID event;
    std::any payload;
  };
  const std::vector<Case> cases{
      {QuestType::itemQuest, EventID::gotItem, Valdrin::ItemType::health},
      {QuestType::skillQuest, EventID::useSkill, {}},
      {QuestType::enemyQuest, EventID::enemyDie, {}},
      {QuestType::reviveQuest, EventID::revive, {}},
      {QuestType::useItemQuest, EventID::useItem, {}},
  };
  Start(QuestType::skillQuest, 1, 2, 3);
  for (const Case& c : cases) {
    // Changes the type on the running manager, whose counters carry over from round to round.
    quests->questType = c.type;
    updates.clear();
    // No star rule gives -1, so finding it unchanged proves that nothing was judged.
    game.gm->CurrentLevelStarCount = -1;
    // Every other quest type's event is counted but neither judges nor notifies.
    for (const Case& other : cases)
      if (other.type != c.type) Post(other.event, other.payload);
    EXPECT_EQ(Stars(), -1) << Valdrin::EnumName(c.type);
    EXPECT_TRUE(updates.empty()) << Valdrin::EnumName(c.type);
    // With targets 1, 2 and 3 a star is due in whichever round it is: the item count stands at 1
    // after this event, the skill count at 2 in the next round, the enemy count at 3 in the one
    // after.
    Post(c.event, c.payload);
    EXPECT_EQ(updates.size(), 1u) << Valdrin::EnumName(c.type);
    EXPECT_GE(Stars(), 1) << Valdrin::EnumName(c.type);
  }
  // Four rounds of the other four events, plus its own once: each count is 5.
  for (int count : {quests->countGotItem, quests->countSkillUsed, quests->countEnemyDead,
                    quests->countReviveTime, quests->countUseItem})
    EXPECT_EQ(count, 5);
}

TEST_F(QuestRun, BoostersAreIgnoredAndCoinsAndScrollsCounted) {
  Start(QuestType::itemQuest, 1, 2, 3);
  Post(EventID::gotItem, Valdrin::ItemType::booster);
  EXPECT_EQ(quests->countGotItem, 0);
  EXPECT_TRUE(updates.empty());
  Post(EventID::gotItem, Valdrin::ItemType::coin);
  Post(EventID::gotItem, Valdrin::ItemType::coin);
  Post(EventID::gotItem, Valdrin::ItemType::mysticScroll);
  EXPECT_EQ(quests->countGotItem, 3);
  // Two coins are worth 200 in the coin total but count as two items; with the scroll that makes
  // 3, the third target.
  EXPECT_EQ(quests->CoinGotIngame(), 200);
  EXPECT_EQ(quests->MysticGotIngame(), 1);
  EXPECT_EQ(Stars(), 3);
}

TEST_F(QuestRun, DeathsCountForTheLevelAndFewerDeathsEarnMoreStars) {
  Start(QuestType::deadthTimeQuest, 0, 2, 0);
  // Without a death there is no event to judge the quest, so the result is asked for. Targets 2
  // and 0 are upper limits: 0 deaths give three stars, 1 gives two, 3 give one.
  quests->GetResultLevelQuest();
  EXPECT_EQ(Stars(), 3);
  Post(EventID::deadthCount);
  EXPECT_EQ(Stars(), 2);
  EXPECT_EQ(Valdrin::StaticValue::Run(*game.world).timeDieInLevel, 1);
  Post(EventID::deadthCount);
  Post(EventID::deadthCount);
  EXPECT_EQ(Stars(), 1);
  EXPECT_EQ(updates, (std::vector<int>{1, 2, 3}));
}

TEST_F(QuestRun, TimeQuestCountsStartedMinutes) {
  Start(QuestType::timeQuest, 9, 2, 1);
  // Runs until `seconds` of play have passed since the counter started (to the frame).
  auto playedTo = [&](double seconds) {
    // Measured from the manager's own start time; the small margin keeps rounding in the summed
    // time from costing an extra frame.
    while (game.world->time().TimeSinceStart() - quests->startTime < seconds - 1e-4)
      game.world->RunFrames(1);
  };
  // Read before more frames run: nothing played is 0 minutes, while a single second already counts
  // as 1.
  EXPECT_EQ(quests->CaculateTimeQuestResult(), 0);
  playedTo(1);
  EXPECT_EQ(quests->CaculateTimeQuestResult(), 1);
  playedTo(59.9);
  EXPECT_EQ(quests->CaculateTimeQuestResult(), 1);
  quests->GetResultLevelQuest();
  EXPECT_EQ(Stars(), 3);
  playedTo(61);
  EXPECT_EQ(quests->CaculateTimeQuestResult(), 2);
  quests->GetResultLevelQuest();
  EXPECT_EQ(Stars(), 2);
  // No event judges a time quest during play.
  EXPECT_TRUE(updates.empty());
}

TEST_F(QuestRun, HealthQuestReadsThePercentageLeft) {
  Start(QuestType::hpQuest, 0, 50, 100);
  EXPECT_FLOAT_EQ(quests->CalculatePlayerHpLeft(), 100);  // no hero
  engine::GameObject* heroObject = game.world->CreateObject("Hero");
  auto* hero = heroObject->AddComponent<Valdrin::Player::Controller::CharacterBase>();
  heroObject->SetActive(false);  // only its health is read here
  struct Case {
    int hp, current, stars;
  };
  for (Case c : {Case{1000, 1000, 3},
                 {1000, 999, 2},
                 {1000, 500, 2},
                 {1000, 499, 1},
                 {1000, 0, 1},
                 {0, 0, 1}}) {
    // Both values are set and judged with no frame in between. 999 of 1000 is 99.9 %, short of the
    // 100 target, so it gives two stars; 500 meets the 50 target and 499 misses it. A maximum of 0
    // must not upset the division and still gives one star.
    hero->Hp = c.hp;
    hero->CurrentHp = c.current;
    quests->GetResultLevelQuest();
    EXPECT_EQ(Stars(), c.stars) << c.current << " of " << c.hp;
  }
  hero->Hp = 1000;
  hero->CurrentHp = 999;
  EXPECT_FLOAT_EQ(quests->CalculatePlayerHpLeft(), 99.9f);
}

}  // namespace
