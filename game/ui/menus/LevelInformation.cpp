/*
 * Turns a level's quest and reward records into rows on a panel. The two quest methods look the
 * level up, clear the old rows and add three lines from the levelQuest template.
 * SetLevelRewardValue scales the amounts by stars, lists or draws gun pieces and keeps the result
 * in rewardResult_, which ShowReward turns into rows through ShowRewardRows. Containers and row
 * templates have to be set beforehand, since no row is built where one is absent.
 */
#include "game/ui/menus/LevelInformation.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/CurrencyUtil.h"
#include "game/data/DataManager.h"
#include "game/ui/LevelQuestUI.h"

namespace Valdrin::UI {

namespace {

Tessary::Data::DataManager* Data(engine::World& world) {
  return world.FindObjectOfType<Tessary::Data::DataManager>();
}

// Levels count from 0. The pointer leads into the list itself, so it holds only as long as the
// list is not changed.
template <class T>
const T* AtLevel(const std::vector<T>& list, int level) {
  if (level < 0 || level >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<size_t>(level)];
}

}  // namespace

void SectionReward::InitializeReward(const std::string& icon, int value) {
  if (rewardImage) rewardImage->spriteId = icon;
  if (rewardValue) rewardValue->text = Utilities::CurrencyUtil::FormatCurrencyToString(value);
}

void ClearRows(engine::GameObject* container) {
  if (!container) return;
  // Copied: destroying edits the child list only at the end of the frame, but hiding must not
  // depend on that.
  std::vector<engine::Transform*> children = container->transform().Children();
  for (engine::Transform* child : children) {
    engine::GameObject& row = child->gameObject();
    // A second clearing in the same frame can still find rows that are already on their way out.
    if (row.IsDestroying()) continue;
    // Hidden now so the old rows never draw beside the new ones in this frame.
    row.SetActive(false);
    row.world().Destroy(&row);
  }
}

void ShowRewardRows(engine::GameObject* container, const RowTemplate<SectionReward>& rowTemplate,
                    const std::vector<RewardEntry>& list) {
  ClearRows(container);
  if (!container || !rowTemplate) return;
  int index = 0;
  for (const RewardEntry& entry : list) {
    // The index moves on even when no row comes back, so a missing row leaves its place empty.
    SectionReward* row = rowTemplate(*container, index++);
    if (!row) continue;
    row->gameObject().SetActive(true);
    row->InitializeReward(entry.icon, entry.amount);
  }
}

int LevelInformation::CalculateReward(int value, int starAmount) {
  float factor;
  if (starAmount == 1)
    factor = 0.3f;
  else if (starAmount == 2)
    factor = 0.6f;
  else
    return value;
  // Kept in a float on purpose of the rounding up: 10 times 0.3f becomes exactly 3 here and pays
  // 3, whereas in double precision it lies just above 3 and would pay 4. A value of 25 gives 7.5
  // and pays 8.
  float product = static_cast<float>(value) * factor;
  return static_cast<int>(std::ceil(product));
}

std::string LevelInformation::QuestSprite(bool achieved) const {
  size_t index = achieved ? 1 : 0;
  return index < questStateSprites.size() ? questStateSprites[index] : std::string();
}

std::string LevelInformation::PieceSprite(GunType type) const {
  auto index = static_cast<size_t>(type);
  if (index < gunPieceSprite.size()) return gunPieceSprite[index];
  // The caller still lists the piece, only with an empty icon name.
  world().log().Error("[LevelInformation] no gun-piece icon for {}", EnumName(type));
  return {};
}

void LevelInformation::AddQuestLine(const std::string& sprite, const std::string& text, int index) {
  if (!levelQuestTransform || !levelQuest) return;
  LevelQuestUI* line = levelQuest(*levelQuestTransform, index);
  if (!line) return;
  line->gameObject().SetActive(true);
  line->InitQuestValue(sprite, text);
}

void LevelInformation::SetLevelQuestValue(int level, bool pass, int starCount, bool isLose) {
  auto* data = Data(world());
  const LevelConfigs::LevelQuest* quest = data ? AtLevel(data->LevelQuests(), level) : nullptr;
  // Returns before the rows are cleared, so lines shown earlier stay.
  if (!quest) {
    world().log().Error("[LevelInformation] level {} has no quest", level);
    return;
  }
  const std::string texts[] = {
      fmt::format("{} {}", quest->questDescription, quest->target1),
      fmt::format("{} {}", quest->questDescription, quest->target2),
      fmt::format("{} {}", quest->questDescription, quest->target3),
  };
  ClearRows(levelQuestTransform.Get());
  for (int i = 0; i < 3; ++i) {
    bool achieved = pass && i < starCount && !(i == 0 && isLose);
    AddQuestLine(QuestSprite(achieved), i == 0 ? std::string(kFinishedLevel) : texts[i], i);
  }
}

void LevelInformation::SetLevelQuestValueInGameplay(int level, bool pass, int starCount,
                                                    int currentValueQuest) {
  auto* data = Data(world());
  const LevelConfigs::LevelQuest* quest = data ? AtLevel(data->LevelQuests(), level) : nullptr;
  if (!quest) {
    world().log().Error("[LevelInformation] level {} has no quest", level);
    return;
  }
  const std::string texts[] = {
      fmt::format("{} {}/{}", quest->questDescription, currentValueQuest, quest->target1),
      fmt::format("{} {}/{}", quest->questDescription, std::min(currentValueQuest, quest->target2),
                  quest->target2),
      fmt::format("{} {}/{}", quest->questDescription, std::min(currentValueQuest, quest->target3),
                  quest->target3),
  };
  ClearRows(levelQuestTransform.Get());
  // A level in play is not finished: line 0 is never marked.
  AddQuestLine(QuestSprite(false), kFinishedLevel, 0);
  for (int i = 1; i < 3; ++i) AddQuestLine(QuestSprite(pass && i < starCount), texts[i], i);
}

void LevelInformation::SetLevelRewardValue(int level, bool isCampaign, int starAmount, int mul) {
  auto* data = Data(world());
  const LevelConfigs::LevelReward* reward = data ? AtLevel(data->LevelRewards(), level) : nullptr;
  if (!reward) {
    world().log().Error("[LevelInformation] level {} has no reward", level);
    return;
  }
  std::vector<RewardEntry> list;
  // Rounded up before the multiplier: 25 coins at 1 star with mul 2 give 8 * 2 = 16, not 15.
  list.push_back({coinSprite, CalculateReward(reward->coinValue, starAmount) * mul});
  if (reward->mysticValue > 0)
    list.push_back({mysticScrollSprite, CalculateReward(reward->mysticValue, starAmount) * mul});
  const auto& pieces = reward->rateGunPieces;
  if (isCampaign && !pieces.empty()) {
    // Possible pieces are listed at their full amount, whatever the star count.
    for (const auto& piece : pieces)
      list.push_back({PieceSprite(piece.GunPieceType), reward->gunPieceValue * mul});
  } else if (!pieces.empty()) {
    // One roll serves the whole list, walked from the last entry. With a last Rate of 0.3 the bar
    // is 7, so a roll of 8 takes that piece, while a roll of 7 passes on to the entry before it.
    // An entry is therefore drawn only if its Rate is higher than those after it, and when none
    // matches the reward holds no piece.
    auto r = static_cast<float>(world().random().Range(1, 11));
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
      if (r > 10.0f - it->Rate * 10.0f) {
        gunTypeReward = it->GunPieceType;
        list.push_back({PieceSprite(it->GunPieceType),
                        CalculateReward(reward->gunPieceValue, starAmount) * mul});
        break;
      }
    }
  }
  rewardResult_ = std::move(list);
  // With another multiplier the rows stay as they are, and the caller reads RewardResult. Calling
  // again outside the campaign rolls for a piece anew, so the result should be reused where the
  // same reward is meant.
  if (mul == 1) ShowReward(rewardResult_);
}

void LevelInformation::ShowReward(const std::vector<RewardEntry>& list) {
  ShowRewardRows(rewardListTransform.Get(), sectionReward, list);
}

}  // namespace Valdrin::UI
