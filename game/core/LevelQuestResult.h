#pragma once

namespace Valdrin {

// What GameManager needs of the level's quest counter when a level ends: the final star count
// (written into GameManager.CurrentLevelStarCount) and the pickups counted during play. The level
// scene's quest manager implements it; GameManager finds it among the scene's objects.
class ILevelQuestResult {
 public:
  virtual ~ILevelQuestResult() = default;
  virtual void GetResultLevelQuest() = 0;
  virtual int CoinGotIngame() const = 0;
  virtual int MysticGotIngame() const = 0;
};

}  // namespace Valdrin
