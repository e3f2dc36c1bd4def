/*
 * Runs the campaign map from saved progress. Enabling the menu rebuilds the buttons of each act
 * page, selects the current level and, after a short wait, brings its page into view. A click on a
 * button goes first to OnSelectLevel, which stores the choice in the GameManager and shows or
 * hides Start, and then fills the information panel. Swiping only changes the title and the page
 * that takes focus, not the level selected. Two numberings are in use: level within an act, and
 * one index across the campaign.
 */
#include "game/ui/menus/MenuCampaign.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/config/StaticValue.h"
#include "game/core/GameManager.h"
#include "game/core/ui/InOutUIAnimation.h"
#include "game/core/ui/SwipeMenu.h"
#include "game/core/ui/UIManager.h"
#include "game/data/DataManager.h"
#include "game/ui/menus/GameMenus.h"

namespace Valdrin::UI {

namespace {

// The first level not passed; once the whole campaign is passed, one past the last level, so
// every level shows as passed and can be played again.
int CurrentLevelPass() {
  Tessary::Data::DataManager* data = GameManager::ExistingData();
  // Without data the campaign counts as just begun, with level 0 as the current one.
  if (!data) return 0;
  int p = data->GetCurrentLevelPass();
  return p >= 0 ? p : static_cast<int>(data->CampaignData.levelCampaignDatas.size());
}

}  // namespace

void LevelUI::InitLevelUI(int levelInAct, int actIndex, LevelState state, LevelType /*type*/,
                          int star, std::function<void(int, int)> onClick, LevelInformation* panel,
                          int globalIndex, int /*currentLevel*/) {
  level = levelInAct;
  act = actIndex;
  levelState = state;
  starCount = star;
  levelIndex = globalIndex;
  levelInformation = panel;
  if (levelName) levelName->text = std::to_string(levelInAct + 1);
  isLoocking = state == LevelState::locking;
  if (locking) locking->SetActive(isLoocking);
  if (current) current->SetActive(state == LevelState::current);
  if (pass) pass->SetActive(state == LevelState::pass);
  if (starRoot) starRoot->SetActive(!isLoocking);
  // A count of 2 lights stars 0 and 1. A locked level skips this, as its star root is hidden.
  if (!isLoocking)
    for (size_t k = 0; k < listStar.size(); ++k)
      if (listStar[k]) listStar[k]->SetActive(static_cast<int>(k) < star);
  onClickLevel = std::move(onClick);
}

void LevelUI::SetLevelInfomationValue(int levelToShow) {
  // The quest marks come from this button's own state and stars, so levelToShow has to be its own
  // levelIndex, as both callers see to.
  if (levelInformation) {
    levelInformation->SetLevelQuestValue(levelToShow, levelState == LevelState::pass, starCount,
                                         false);
    // Shows what the level can pay at best: 3 stars give the unscaled amounts, and a multiplier of
    // 1 makes the panel draw the rows at once.
    levelInformation->SetLevelRewardValue(levelToShow, true, 3, 1);
  }
  if (Tessary::Data::DataManager* data = GameManager::ExistingData())
    data->CurrentLevel = levelToShow;
}

void LevelUI::OnClickBtnLevel() {
  if (onClickLevel) onClickLevel(level, act);
  SetLevelInfomationValue(levelIndex);
}

void ActView::InitAct(const std::function<void(int, int)>& onSelectLevel, LevelInformation* panel) {
  int p = CurrentLevelPass();
  int n = static_cast<int>(levelUIs.size());
  Tessary::Data::DataManager* data = GameManager::ExistingData();
  for (int i = 0; i < n; ++i) {
    LevelUI* button = levelUIs[static_cast<size_t>(i)].Get();
    if (!button) continue;
    // Index across the campaign: on page 1 with 10 buttons, button 2 is level 12. MenuCampaign
    // does the same sum with StaticValue::levelAmountInAct, so each page needs exactly that many
    // entries in levelUIs, or the two disagree.
    int g = actIndex * n + i;
    LevelState state = g < p    ? LevelState::pass
                       : g == p ? LevelState::current
                                : LevelState::locking;
    int stars = 0;
    if (data && g < static_cast<int>(data->CampaignData.levelCampaignDatas.size()))
      stars = data->CampaignData.levelCampaignDatas[static_cast<size_t>(g)].starAmount;
    LevelType type = i < static_cast<int>(actSO.levels.size())
                         ? actSO.levels[static_cast<size_t>(i)].levelType
                         : LevelType::normal;
    button->InitLevelUI(i, actIndex, state, type, stars, onSelectLevel, panel, g, p);
  }
}

void MenuCampaign::OnEnable() {
  engine::Ref<MenuCampaign> self = this;
  if (swipeMenu)
    swipeMenu->onSwiped = [self](int index) {
      if (self) self->OnSwipedAct(index);
    };
  InitActs();
  StartRoutine(GoCurrentPageLater());
}

void MenuCampaign::OnDisable() {
  if (swipeMenu) swipeMenu->onSwiped = nullptr;
}

engine::Routine MenuCampaign::GoCurrentPageLater() {
  co_await engine::Wait{0.3f};
  GoCurrentPage();
}

void MenuCampaign::InitActs() {
  int p = CurrentLevelPass();
  // Three pages of 10 levels give 29. With no pages the result would be -1, so it is held at 0.
  int last = std::max(0, static_cast<int>(actViews.size()) * StaticValue::levelAmountInAct - 1);
  // Once every level is passed the last one stays selected.
  currentLevel = std::min(p, last);
  currentAct = currentLevel / StaticValue::levelAmountInAct;
  engine::Ref<MenuCampaign> self = this;
  auto select = [self](int levelInAct, int act) {
    if (self) self->OnSelectLevel(levelInAct, act);
  };
  for (auto& view : actViews)
    if (view) view->InitAct(select, levelInformation.Get());
  // The panel shows the current level with its own marks (not those of whichever button
  // happened to be built last).
  for (auto& view : actViews)
    if (view)
      for (auto& button : view->levelUIs)
        if (button && button->levelIndex == currentLevel)
          button->SetLevelInfomationValue(currentLevel);
  OnSelectLevel(currentLevel % StaticValue::levelAmountInAct, currentAct);
  // Put back only now, because the steps above need an index that a button has. With 30 levels all
  // passed, p is 30, level 29 is the one selected, and currentAct stays on the last page.
  if (p > last) currentLevel = p;
}

void MenuCampaign::GoCurrentPage() {
  if (swipeMenu) swipeMenu->GoPage(currentAct);
  // Called directly as well, so the title and the focus are set even without a swipe menu.
  OnSwipedAct(currentAct);
}

void MenuCampaign::OnSelectLevel(int levelInAct, int act) {
  if (GameManager* gm = GameManager::Existing()) {
    gm->LevelSelected = levelInAct;
    gm->ActSelected = act;
  }
  if (inforTab) inforTab->WindowIn(nullptr);
  // Start shows only for levels up to the current one. With 10 levels per act and current level
  // 11, level 1 of act 1 is 11 and can start, while level 2 is 12 and hides the button.
  if (btnStart)
    btnStart->SetActive(currentLevel >= levelInAct + act * StaticValue::levelAmountInAct);
  // A level chosen with the keyboard or a gamepad hands the focus to Start, so the same button
  // plays it next.
  auto& ui = world().Get<engine::UiSystem>();
  // Focus that is not on a level button is left where it is, so the selection made by InitActs
  // does not pull it away from elsewhere.
  if (btnStart && btnStart->activeSelf() && ui.Focused() && ui.Focused()->GetComponent<LevelUI>())
    if (auto* start = btnStart->GetComponent<engine::Selectable>())
      ui.SetFocus(start, ui.FocusVisible());
  SetChapterInfomation("", levelInAct + 1, {});
  SetCampaignReward({});
}

void MenuCampaign::OnSwipedAct(int index) {
  // An index without a page is ignored, and the title and focus stay with the page before.
  if (index < 0 || index >= static_cast<int>(actViews.size()) ||
      !actViews[static_cast<size_t>(index)])
    return;
  const ActView& view = *actViews[static_cast<size_t>(index)];
  SetCampaignTitle(view.actIndex, view.actSO.actName);
  FocusPage(index);
}

void MenuCampaign::FocusPage(int index) {
  // Pages out of view are switched off in the same pass, so stepping through the focus cannot land
  // on a hidden act. A page without a CanvasGroup is left as it is.
  for (size_t i = 0; i < actViews.size(); ++i)
    if (actViews[i])
      if (auto* group = actViews[i]->gameObject().GetComponent<engine::CanvasGroup>())
        group->interactable = static_cast<int>(i) == index;
}

void MenuCampaign::SetCampaignTitle(int actNumber, const std::string& actName) {
  if (campaignTitleText) campaignTitleText->text = fmt::format("ACT {}.{}", actNumber + 1, actName);
}

void MenuCampaign::SetChapterInfomation(const std::string& title, int chapterNumber,
                                        const std::vector<std::string>& quests) {
  if (chapterTitleText) chapterTitleText->text = title;
  if (chapterNumText) chapterNumText->text = std::to_string(chapterNumber);
  // Stops at the shorter list. Texts beyond the quests given keep what they showed, so an empty
  // list changes none.
  for (size_t k = 0; k < quests.size() && k < questsText.size(); ++k)
    if (questsText[k]) questsText[k]->text = quests[k];
}

void MenuCampaign::SetCampaignReward(const std::vector<RewardEntry>& list) {
  if (!rewardListTransform || !sectionReward) return;
  // Rows are added after those already there, so the numbering goes on from the child count.
  // Nothing is cleared here.
  int index = static_cast<int>(rewardListTransform->transform().Children().size());
  for (const RewardEntry& entry : list)
    if (SectionReward* row = sectionReward(*rewardListTransform, index++)) {
      row->gameObject().SetActive(true);
      row->InitializeReward(entry.icon, entry.amount);
    }
}

void MenuCampaign::OnClickStartButton() {
  // The request carries no level: OnSelectLevel has already stored the level and act in the
  // GameManager.
  RequestState(GameState::gamePlay);
}

void MenuCampaign::OnClickBackButton() {
  RequestState(GameState::home);
}

void SelectMap::OnClickStartBtn() {
  if (GameManager* gm = GameManager::Existing(); gm && gm->uiManager)
    gm->uiManager->Show<SelectCharacter>(true, nullptr, true);
}

}  // namespace Valdrin::UI
