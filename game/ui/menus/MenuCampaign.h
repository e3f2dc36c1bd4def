#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/config/GameFlowEnums.h"
#include "game/config/LevelSo.h"
#include "game/core/ui/Window.h"
#include "game/ui/menus/LevelInformation.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
namespace Tessary::UI {
class InOutUIAnimation;
class SwipeMenu;
}  // namespace Tessary::UI

namespace Valdrin::UI {

class LevelInformation;

// One level button of an act page: locked, current or passed, with the stars earned.
class LevelUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> levelName;
  engine::Ref<engine::GameObject> locking;
  engine::Ref<engine::GameObject> current;
  engine::Ref<engine::GameObject> pass;
  engine::Ref<engine::GameObject> starRoot;
  std::vector<engine::Ref<engine::GameObject>> listStar;

  int level = 0;
  int act = 0;
  LevelState levelState = LevelState::locking;
  bool isLoocking = true;
  int starCount = 0;
  int levelIndex = 0;
  engine::Ref<LevelInformation> levelInformation;
  std::function<void(int, int)> onClickLevel;

  void InitLevelUI(int levelInAct, int actIndex, LevelState state, LevelType type, int star,
                   std::function<void(int, int)> onClick, LevelInformation* panel, int globalIndex,
                   int currentLevel);
  void OnClickBtnLevel();
  void SetLevelInfomationValue(int levelToShow);
};

// One act page: its act and its level buttons, in order.
class ActView : public engine::Behaviour {
 public:
  Datas::ActSO actSO;
  // The page's place in the campaign (0 for the first act). The records number acts from 1, so
  // the level arithmetic uses this rather than actSO.actNumber.
  int actIndex = 0;
  std::vector<engine::Ref<LevelUI>> levelUIs;

  void InitAct(const std::function<void(int, int)>& onSelectLevel, LevelInformation* panel);
};

// The campaign map: one swiped page per act, a button per level, the information tab of the level
// selected and the start button that plays it.
class MenuCampaign : public Tessary::UI::Window {
 public:
  engine::Ref<engine::Text> campaignTitleText;
  engine::Ref<engine::Text> chapterNumText;
  engine::Ref<engine::Text> chapterTitleText;
  std::vector<engine::Ref<engine::Text>> questsText;
  RowTemplate<SectionReward> sectionReward;
  engine::Ref<engine::GameObject> rewardListTransform;
  engine::Ref<Tessary::UI::InOutUIAnimation> inforTab;
  engine::Ref<engine::GameObject> btnStart;
  std::vector<engine::Ref<ActView>> actViews;
  engine::Ref<Tessary::UI::SwipeMenu> swipeMenu;
  engine::Ref<LevelInformation> levelInformation;

  int currentLevel = 0;
  int currentAct = 0;

  void OnClickStartButton();
  void OnClickBackButton();
  bool OnBack() override {
    OnClickBackButton();
    return true;
  }
  void OnSelectLevel(int levelInAct, int act);
  void OnSwipedAct(int index);
  void GoCurrentPage();
  void SetCampaignTitle(int actNumber, const std::string& actName);
  void SetChapterInfomation(const std::string& title, int chapterNumber,
                            const std::vector<std::string>& quests);
  void SetCampaignReward(const std::vector<RewardEntry>& list);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void InitActs();
  // Only the page in view takes keyboard and gamepad focus.
  void FocusPage(int index);
  engine::Routine GoCurrentPageLater();
};

// The map selection kept in the scene: its start opens the hero choice.
class SelectMap : public Tessary::UI::Window {
 public:
  void OnClickStartBtn();
};

}  // namespace Valdrin::UI
