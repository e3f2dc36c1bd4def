#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "game/prefabs/UiKit.h"
#include "game/ui/menus/LevelInformation.h"

namespace engine {
class GameObject;
}

// The level information panel and its two row templates, for every window that shows a level's
// quests and rewards (HUD, pause, win, lose, campaign).
namespace Valdrin::Prefabs {

struct LevelInformationLayout {
  glm::vec2 pos{0, 0};
  glm::vec2 size{900, 300};
  // Without rewards the quest lines take the whole width (the HUD).
  bool showRewards = true;
  float fontSize = 34;
  // A dark panel behind the lines; off where the host window already draws one.
  bool background = true;
};

// A quest line: state mark and left-aligned text, `width` wide, rows stacked down from the top.
UI::RowTemplate<UI::LevelQuestUI> QuestRowTemplate(engine::World& world, float width,
                                                   float fontSize);
// A reward row: icon and amount, rows stacked down from the top.
UI::RowTemplate<UI::SectionReward> RewardRowTemplate(engine::World& world, float fontSize);

// The panel: quest lines on the left, reward column on the right. Returns the panel's behaviour
// (on an object named `name` under `parent`).
UI::LevelInformation* BuildLevelInformation(const UiKit& kit, engine::GameObject* parent,
                                            std::string name, const LevelInformationLayout& layout);

}  // namespace Valdrin::Prefabs
