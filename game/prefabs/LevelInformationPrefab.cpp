/*
 * Builds the panel with a level's quests and rewards, along with the factories that make its rows.
 * BuildLevelInformation divides the width into two columns and gives the LevelInformation
 * behaviour a parent object and a factory for each. Rows are made only when a factory is called
 * with a parent and an index. Row heights and the reward column's width follow from the font size.
 */
#include "game/prefabs/LevelInformationPrefab.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/ui/LevelQuestUI.h"

namespace Valdrin::Prefabs {

namespace {

using engine::GameObject;

constexpr glm::vec2 kTop{0.5f, 0};
constexpr float kRowGap = 8;

// Both factories use this, so quest and reward rows of one font size line up. A size of 34 gives
// 61.2.
float RowHeight(float fontSize) {
  return fontSize * 1.8f;
}

}  // namespace

UI::RowTemplate<UI::LevelQuestUI> QuestRowTemplate(engine::World& world, float width,
                                                   float fontSize) {
  // The returned function outlives this call, so it captures a plain pointer and makes a fresh
  // UiKit each time. The World has to live as long as the function is used.
  engine::World* w = &world;
  return [w, width, fontSize](GameObject& parent, int index) {
    UiKit kit(*w);
    float height = RowHeight(fontSize);
    // The position is the row's centre, measured down from the parent's top. At font size 34, row
    // 0 sits at 30.6 and row 1 at 99.8; three rows take 199.6 of the default panel's 260 inner
    // units, and a fourth would go past them.
    GameObject* row = kit.Node(&parent, "Quest" + std::to_string(index),
                               {0, height / 2 + index * (height + kRowGap)}, {width, height}, kTop);
    auto* line = row->AddComponent<UI::LevelQuestUI>();
    float mark = height * 0.8f;
    line->stateImage =
        kit.Sprite(row, "State", "ui.quest.none", {-width / 2 + mark / 2, 0}, {mark, mark});
    // The label starts 24 units after the mark and ends exactly at the row's right edge: its width
    // gives up the mark plus 24, and its centre moves right by half of that.
    auto* text =
        kit.Label(row, "Text", "", {mark / 2 + 12, 0}, {width - mark - 24, height}, fontSize);
    text->alignment = engine::TextAlign::Left;
    line->questDescriptionText = text;
    return line;
  };
}

UI::RowTemplate<UI::SectionReward> RewardRowTemplate(engine::World& world, float fontSize) {
  engine::World* w = &world;
  return [w, fontSize](GameObject& parent, int index) {
    UiKit kit(*w);
    float height = RowHeight(fontSize);
    // The same factor of 6 sizes the reward column in BuildLevelInformation; keep the two equal,
    // or the rows no longer fit their column.
    float width = fontSize * 6;
    GameObject* row = kit.Node(&parent, "Reward" + std::to_string(index),
                               {0, height / 2 + index * (height + kRowGap)}, {width, height}, kTop);
    auto* reward = row->AddComponent<UI::SectionReward>();
    float icon = height * 0.9f;
    reward->rewardImage =
        kit.Sprite(row, "Icon", "ui.currency.coin", {-width / 2 + icon / 2, 0}, {icon, icon});
    // Laid out like the quest text, with a gap of 16 after the icon.
    auto* value =
        kit.Label(row, "Value", "", {icon / 2 + 8, 0}, {width - icon - 16, height}, fontSize);
    value->alignment = engine::TextAlign::Left;
    reward->rewardValue = value;
    return reward;
  };
}

UI::LevelInformation* BuildLevelInformation(const UiKit& kit, GameObject* parent, std::string name,
                                            const LevelInformationLayout& layout) {
  GameObject* root = kit.Node(parent, std::move(name), layout.pos, layout.size);
  if (layout.background) {
    auto* bg = root->AddComponent<engine::Image>();
    bg->color = engine::Color::Rgb(Style::kNight, 0.7f);
    bg->cornerRadius = 18;
    bg->raycastTarget = false;
  }
  auto* info = root->AddComponent<UI::LevelInformation>();
  float pad = 20;
  float rewardWidth = layout.showRewards ? layout.fontSize * 6 : 0;
  // Three pads with rewards, at both edges and between the columns, and two without. At the
  // default size that leaves 900 - 204 - 60 = 636 for the quests, or 860 when rewards are off.
  float questWidth = layout.size.x - rewardWidth - pad * (layout.showRewards ? 3 : 2);
  float innerHeight = layout.size.y - 2 * pad;
  // With the default layout the centre is at -112, so the quests span -430 to 206 and the rewards
  // 226 to 430, with one pad between them.
  GameObject* quests = kit.Node(root, "Quests", {-layout.size.x / 2 + pad + questWidth / 2, 0},
                                {questWidth, innerHeight});
  info->levelQuestTransform = quests;
  info->levelQuest = QuestRowTemplate(kit.world(), questWidth, layout.fontSize);
  GameObject* rewards = kit.Node(root, "Rewards", {layout.size.x / 2 - pad - rewardWidth / 2, 0},
                                 {rewardWidth, innerHeight});
  info->rewardListTransform = rewards;
  info->sectionReward = RewardRowTemplate(kit.world(), layout.fontSize);
  // The column is made even when it is not shown, so rewardListTransform is set in either case;
  // here it has no width and is inactive.
  if (!layout.showRewards) rewards->SetActive(false);
  return info;
}

}  // namespace Valdrin::Prefabs
