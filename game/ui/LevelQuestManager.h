#pragma once

#include <any>

#include "engine/core/Behaviour.h"
#include "game/config/GameFlowEnums.h"
#include "game/config/LevelConfigs.h"
#include "game/core/LevelQuestResult.h"

namespace engine {
class Component;
}

namespace Valdrin::UI {

// Counts what the level's quest needs during play and keeps GameManager's star count up to date;
// tells the HUD (EventID.questUpdate) each time the quest's own count changes. Also counts the
// coins and mystic scrolls picked up, which a lost level reports.
class LevelQuestManager : public engine::Behaviour, public ILevelQuestResult {
 public:
  QuestType questType = QuestType::timeQuest;
  float startTime = 0;
  int countGotItem = 0;
  int countSkillUsed = 0;
  int countEnemyDead = 0;
  int countPlayerDeadTime = 0;
  int countReviveTime = 0;
  int countUseItem = 0;

  // The final star count, at least 1: the level was finished (a loss sets it to 0 afterwards).
  void GetResultLevelQuest() override;
  int CoinGotIngame() const override { return coinGotIngame_; }
  int MysticGotIngame() const override { return mysticGotIngame_; }

  int OnResultLevel(int target1, int target2, int target3) const;
  // The figure the quest judges: a count, the minutes played or the health left in percent.
  int QuestValue() const;
  void UpdateQuestData(QuestType type, int param);
  int CaculateTimeQuestResult() const;
  float CalculatePlayerHpLeft() const;

  // More is better: 3 at target3 or more, down to 0 below target1.
  static int CalculateStar(int result, int target1, int target2, int target3);
  // Less is better (minutes, deaths): 3 up to target3, 2 up to target2, else 1. Tested from the
  // strictest limit down, so finishing faster or dying less never earns fewer stars.
  static int CalculateTimeQuestStar(int result, int target1, int target2, int target3);

  void OnGetItem(engine::Component* sender, const std::any& payload);
  void CountEnemyDeadth(engine::Component* sender, const std::any& payload);
  void OnPlayerDeadth(engine::Component* sender, const std::any& payload);
  void OnPlayerRevive(engine::Component* sender, const std::any& payload);
  void OnSkillUsed(engine::Component* sender, const std::any& payload);
  void OnItemUsed(engine::Component* sender, const std::any& payload);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The current level's quest; a default (time) quest when the campaign has no such level.
  LevelConfigs::LevelQuest CurrentQuest() const;
  void SetStars(int stars);
  void Listen(bool on);

  int coinGotIngame_ = 0;
  int mysticGotIngame_ = 0;
  bool started_ = false;
  bool listening_ = false;
};

}  // namespace Valdrin::UI
