#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/config/HeroEnums.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Valdrin::UI {

class LevelQuestUI;

// One reward: the icon to show and the amount.
struct RewardEntry {
  std::string icon;
  std::int32_t amount = 0;
  bool operator==(const RewardEntry&) const = default;
};

// One reward row: icon and amount (in the short currency form, 1500 reads 1.5K).
class SectionReward : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> rewardImage;
  engine::Ref<engine::Text> rewardValue;

  void InitializeReward(const std::string& icon, int value);
};

// Builds one row (inactive children are fine: the caller activates it) under `parent`; `index`
// is the row's place in the list, for the layout.
template <class Row>
using RowTemplate = std::function<Row*(engine::GameObject& parent, int index)>;

// Rebuilds the rows of a reward list under `container` from `rowTemplate`.
void ShowRewardRows(engine::GameObject* container, const RowTemplate<SectionReward>& rowTemplate,
                    const std::vector<RewardEntry>& list);
// Removes every row under `container` now (hidden at once, destroyed at the end of the frame).
void ClearRows(engine::GameObject* container);

// What a level asks and pays: three quest lines (achieved or not) and a column of reward rows.
// The same panel sits in the HUD, the pause popup, the win and lose menus and the campaign menu.
// Also owns the star scaling of rewards and the gun-piece draw.
class LevelInformation : public engine::Behaviour {
 public:
  static constexpr const char* kFinishedLevel = "Finished level.";

  RowTemplate<LevelQuestUI> levelQuest;
  engine::Ref<engine::GameObject> levelQuestTransform;
  RowTemplate<SectionReward> sectionReward;
  engine::Ref<engine::GameObject> rewardListTransform;
  // [0] the mark of a quest not achieved, [1] of one achieved.
  std::vector<std::string> questStateSprites{"ui.quest.none", "ui.quest.done"};
  std::string coinSprite = "ui.currency.coin";
  std::string mysticScrollSprite = "ui.currency.mysticScroll";
  // Indexed by the numeric GunType.
  std::vector<std::string> gunPieceSprite{"",
                                          "ui.piece.shotGun",
                                          "ui.piece.sniperRifle",
                                          "ui.piece.napalmLauncher",
                                          "ui.piece.assaultRifle",
                                          "ui.piece.slingshot",
                                          "ui.piece.miniGun"};
  GunType gunTypeReward = GunType::None;

  const std::vector<RewardEntry>& RewardResult() const { return rewardResult_; }

  // 1 star pays 30 %, 2 stars 60 % (rounded up, in single precision); any other count pays all.
  static int CalculateReward(int value, int starAmount);

  void SetLevelQuestValue(int level, bool pass, int starCount, bool isLose);
  void SetLevelQuestValueInGameplay(int level, bool pass, int starCount, int currentValueQuest);
  // Computes the reward list into RewardResult; shows it only when mul is 1. In the campaign it
  // lists every possible piece; otherwise it draws one.
  void SetLevelRewardValue(int level, bool isCampaign, int starAmount, int mul);
  void ShowReward(const std::vector<RewardEntry>& list);

 private:
  void AddQuestLine(const std::string& sprite, const std::string& text, int index);
  std::string QuestSprite(bool achieved) const;
  std::string PieceSprite(GunType type) const;

  std::vector<RewardEntry> rewardResult_;
};

}  // namespace Valdrin::UI
