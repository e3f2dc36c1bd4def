/*
 * Counts what happens in a level, turns the count for the level's quest into stars and publishes
 * them. Event handlers raise their counter and call UpdateQuestData, which stores the stars
 * through SetStars and then posts questUpdate for the screen. Start must run first, as it picks
 * the quest type and zeroes the counters. GetResultLevelQuest makes the final evaluation.
 */
#include "game/ui/LevelQuestManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/World.h"
#include "game/config/StaticValue.h"
#include "game/core/GameManager.h"
#include "game/core/RunReport.h"
#include "game/data/DataManager.h"
#include "game/level/LevelEvents.h"
#include "game/player/CharacterBase.h"

namespace Valdrin::UI {

namespace {
using Tessary::DesignPatterns::Observers::EventCallback;
}

void LevelQuestManager::Start() {
  // The type is fixed here for the whole level, while the targets are read again from CurrentQuest
  // at each evaluation.
  questType = CurrentQuest().questType;
  started_ = true;
  Listen(true);
  startTime = static_cast<float>(world().time().TimeSinceStart());
  countGotItem = countSkillUsed = countEnemyDead = 0;
  countPlayerDeadTime = countReviveTime = countUseItem = 0;
  coinGotIngame_ = mysticGotIngame_ = 0;
  StaticValue::Run(world()).timeDieInLevel = 0;
}

void LevelQuestManager::OnEnable() {
  // Before Start there is no quest type yet, so the first subscription is left to Start; later
  // re-enabling subscribes again.
  if (started_) Listen(true);
}

void LevelQuestManager::OnDisable() {
  Listen(false);
}

void LevelQuestManager::Listen(bool on) {
  auto* bus = Maps::LevelEvents(world());
  // Start and OnEnable may both ask to listen; without this check an event would be counted twice.
  // With no bus the flag stays as it was, so a later call can still subscribe.
  if (!bus || listening_ == on) return;
  listening_ = on;
  std::pair<EventID, EventCallback> listeners[] = {
      {EventID::gotItem, EventCallback::Bind(this, &LevelQuestManager::OnGetItem)},
      {EventID::enemyDie, EventCallback::Bind(this, &LevelQuestManager::CountEnemyDeadth)},
      {EventID::deadthCount, EventCallback::Bind(this, &LevelQuestManager::OnPlayerDeadth)},
      {EventID::revive, EventCallback::Bind(this, &LevelQuestManager::OnPlayerRevive)},
      {EventID::useSkill, EventCallback::Bind(this, &LevelQuestManager::OnSkillUsed)},
      {EventID::useItem, EventCallback::Bind(this, &LevelQuestManager::OnItemUsed)},
  };
  // One table serves both directions, so whatever is registered is also removed; a new event needs
  // just one more row.
  for (auto& [id, callback] : listeners) {
    if (on)
      bus->RegisterListener(id, callback);
    else
      bus->RemoveListener(id, callback);
  }
}

// Without data, or with a level outside the list, this gives a default quest instead of reading
// out of bounds: with 10 quests the valid levels are 0 to 9.
LevelConfigs::LevelQuest LevelQuestManager::CurrentQuest() const {
  auto* data = world().FindObjectOfType<Tessary::Data::DataManager>();
  if (!data) return {};
  const auto& quests = data->LevelQuests();
  int level = data->CurrentLevel;
  if (level < 0 || level >= static_cast<int>(quests.size())) return {};
  return quests[static_cast<size_t>(level)];
}

void LevelQuestManager::SetStars(int stars) {
  if (GameManager* gm = GameManager::Existing()) gm->CurrentLevelStarCount = stars;
  LevelConfigs::LevelQuest quest = CurrentQuest();
  RunReport& report = ReportOf(world());
  report.Set("quest", {{"type", EnumName(questType)},
                       {"progress", QuestValue()},
                       {"targets", {quest.target1, quest.target2, quest.target3}}});
  report.Set("stars", stars);
}

void LevelQuestManager::GetResultLevelQuest() {
  LevelConfigs::LevelQuest quest = CurrentQuest();
  // Finishing the level is its first star ("Finished level."): a won level never has 0, which
  // would also pay the unscaled reward.
  SetStars(std::max(1, OnResultLevel(quest.target1, quest.target2, quest.target3)));
}

// An event of another kind has raised its counter but changes neither the stars nor the screen.
// The stars are stored before the event goes out because GamePlay reads them while handling it.
void LevelQuestManager::UpdateQuestData(QuestType type, int param) {
  if (type != questType) return;
  LevelConfigs::LevelQuest quest = CurrentQuest();
  SetStars(OnResultLevel(quest.target1, quest.target2, quest.target3));
  Maps::PostLevelEvent(world(), EventID::questUpdate, param);
}

// No handler here reports timeQuest or hpQuest, so those two are measured at the moment of asking
// instead of being counted. Health loses its fraction: 66.7 % becomes 66.
int LevelQuestManager::QuestValue() const {
  switch (questType) {
    case QuestType::timeQuest:
      return CaculateTimeQuestResult();
    case QuestType::itemQuest:
      return countGotItem;
    case QuestType::skillQuest:
      return countSkillUsed;
    case QuestType::enemyQuest:
      return countEnemyDead;
    case QuestType::hpQuest:
      return static_cast<int>(CalculatePlayerHpLeft());
    case QuestType::reviveQuest:
      return countReviveTime;
    case QuestType::deadthTimeQuest:
      return countPlayerDeadTime;
    case QuestType::useItemQuest:
      return countUseItem;
  }
  return 0;
}

int LevelQuestManager::OnResultLevel(int target1, int target2, int target3) const {
  switch (questType) {
    case QuestType::timeQuest:
    // For minutes and deaths less is better, so these two use the reversed comparison.
    case QuestType::deadthTimeQuest:
      return CalculateTimeQuestStar(QuestValue(), target1, target2, target3);
    case QuestType::itemQuest:
    case QuestType::skillQuest:
    case QuestType::enemyQuest:
    case QuestType::hpQuest:
    case QuestType::reviveQuest:
    case QuestType::useItemQuest:
      return CalculateStar(QuestValue(), target1, target2, target3);
  }
  return 1;
}

// Tested from the highest target down, which needs ascending targets: with 5, 10 and 15 a result
// of 12 gives 2 stars, and 4 gives none.
int LevelQuestManager::CalculateStar(int result, int target1, int target2, int target3) {
  if (result >= target3) return 3;
  if (result >= target2) return 2;
  if (result >= target1) return 1;
  return 0;
}

// Needs descending targets: with 5, 4 and 3 a result of 4 gives 2 stars. Even a result of 9 keeps
// one star, so the first target plays no part.
int LevelQuestManager::CalculateTimeQuestStar(int result, int /*target1*/, int target2,
                                              int target3) {
  if (result <= target3) return 3;
  if (result <= target2) return 2;
  return 1;
}

// Counts begun minutes: 60 seconds are 1, 61 seconds already 2.
int LevelQuestManager::CaculateTimeQuestResult() const {
  double seconds = world().time().TimeSinceStart() - startTime;
  return static_cast<int>(std::ceil(seconds / 60.0));
}

float LevelQuestManager::CalculatePlayerHpLeft() const {
  // Stays at 100 when there is no hero. Negative health counts as 0, and a maximum of 0 or less
  // gives 0 without dividing.
  float percent = 100;
  if (Player::Controller::CharacterBase* hero = Player::Controller::CharacterBase::instance()) {
    // The percentage first, then the truncation: 999 of 1000 is 99 %, not 0.
    percent = hero->Hp > 0 ? std::max(0.0f, 100.0f * static_cast<float>(hero->CurrentHp) /
                                                static_cast<float>(hero->Hp))
                           : 0;
  }
  world().log().Debug("[LevelQuestManager] health left {}%", percent);
  return percent;
}

void LevelQuestManager::OnGetItem(engine::Component*, const std::any& payload) {
  const Valdrin::ItemType* type = std::any_cast<Valdrin::ItemType>(&payload);
  // Boosters and payloads of another type count neither as quest items nor as loot.
  if (!type || *type == Valdrin::ItemType::booster) return;
  // The counter goes up before the call, because UpdateQuestData works out the stars from the
  // member and only passes the argument on to the screen.
  UpdateQuestData(QuestType::itemQuest, ++countGotItem);
  // A coin pickup is worth 100 coins, so three pickups add 300, while a scroll adds 1.
  if (*type == Valdrin::ItemType::coin) coinGotIngame_ += 100;
  if (*type == Valdrin::ItemType::mysticScroll) mysticGotIngame_ += 1;
}

void LevelQuestManager::CountEnemyDeadth(engine::Component*, const std::any&) {
  UpdateQuestData(QuestType::enemyQuest, ++countEnemyDead);
}

void LevelQuestManager::OnPlayerDeadth(engine::Component*, const std::any&) {
  ++countPlayerDeadTime;
  // Written before the update, so a questUpdate listener that reads the run's death count finds
  // the new value.
  StaticValue::Run(world()).timeDieInLevel = countPlayerDeadTime;
  UpdateQuestData(QuestType::deadthTimeQuest, countPlayerDeadTime);
}

void LevelQuestManager::OnPlayerRevive(engine::Component*, const std::any&) {
  UpdateQuestData(QuestType::reviveQuest, ++countReviveTime);
}

void LevelQuestManager::OnSkillUsed(engine::Component*, const std::any&) {
  UpdateQuestData(QuestType::skillQuest, ++countSkillUsed);
}

void LevelQuestManager::OnItemUsed(engine::Component*, const std::any&) {
  UpdateQuestData(QuestType::useItemQuest, ++countUseItem);
}

}  // namespace Valdrin::UI
