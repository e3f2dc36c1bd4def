/*
 * Runs the home menu: it stages the current hero with the remaining starting heroes behind, and
 * turns button clicks into state requests or popups. OnEnable redraws the heroes first, then deals
 * with the upgrade tutorial. Start goes through a run-out animation, and the campaign is requested
 * from the tween's completion callback. isClickBtnStart ties these paths together: it is set by
 * the click and cleared on completion or at the next opening. ShowHeroOnGraphic is a free function
 * because the hero screen draws its skeleton with it too.
 */
#include "game/ui/menus/MenuHome.h"

#include <array>

#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonLibrary.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameManager.h"
#include "game/core/ui/UIManager.h"
#include "game/data/DataManager.h"
#include "game/ui/menus/CurrencyBar.h"
#include "game/ui/menus/GameMenus.h"
#include "game/ui/menus/PopupSetting.h"
#include "game/ui/menus/TutorialUI.h"

namespace Valdrin::UI {

// The result is also false when Initialize rejects the data and skin; that case writes no log line
// here.
bool ShowHeroOnGraphic(engine::SkeletonGraphic& graphic, const std::string& skeletonId,
                       const std::string& skinName, const std::string& animName) {
  auto& library = graphic.world().Get<engine::SkeletonLibrary>();
  // The root is filled in on first use and left alone if one is already set, so TryGet below has a
  // folder to look under.
  if (library.Root().empty()) library.SetRoot(VALDRIN_ASSETS_DIR "/skeletons");
  // An empty id skips the lookup and ends in the same warning as an unknown one.
  auto data = skeletonId.empty() ? nullptr : library.TryGet(skeletonId);
  if (!data) {
    graphic.world().log().Warning("[Menus] no skeleton '{}' for a hero graphic", skeletonId);
    return false;
  }
  if (!graphic.Initialize(data, skinName)) return false;
  if (engine::Skeleton* skeleton = graphic.skeleton()) {
    skeleton->SetSkin(skinName);
    skeleton->SetSlotsToSetupPose();
  }
  if (engine::AnimationState* state = graphic.state()) state->SetAnimation(0, animName, true);
  return true;
}

void MenuHome::Awake() {
  Window::Awake();
  currencyBar_ = gameObject().GetComponentInChildren<CurrencyBar>(true);
}

void MenuHome::OnEnable() {
  // If the menu closed before the run-out finished, its callback may not have cleared the flag,
  // and Start would ignore clicks on this visit.
  isClickBtnStart = false;
  SetCharacter();
  GameManager* gm = GameManager::Existing();
  if (!gm || !gm->dataManager) return;
  Tessary::Data::DataManager& data = *gm->dataManager;
  if (!data.HasShowStory()) data.HasShowStory(true);
  if (data.HasShowUpgradeTutorial()) {
    if (tutorialUI) tutorialUI->Hide();
    return;
  }
  if (!data.HasUnlockGun(GunType::ShotGun)) data.UnlockGun(GunType::ShotGun);
  // The hero screen completes this tutorial.
  if (tutorialUI) tutorialUI->Show(nullptr);
  // A frame later, once the menu has taken the focus, so the announcement on top keeps it.
  StartRoutine(AnnounceShotGun());
}

// The manager is looked up again after the wait, since a frame has passed and the one OnEnable saw
// may be gone.
engine::Routine MenuHome::AnnounceShotGun() {
  co_await engine::NextFrame{};
  if (GameManager* gm = GameManager::Existing(); gm && gm->uiManager)
    if (auto* unlock = gm->uiManager->ShowPopUp<PopupUnlock>(nullptr, true))
      unlock->InitializeUnlockPopupValue(shotGunData.icon, shotGunData.gunName,
                                         std::string(kNewGunText));
}

const CharacterToggleAndData* MenuHome::GetCharacterUIData(CharacterType type) const {
  return FindCharacterEntry(characterToggleAndDatas, type);
}

void MenuHome::SetCharacterAnimamation(const CharacterToggleAndData& data,
                                       const std::string& animName, const std::string& skinName,
                                       engine::SkeletonGraphic& graphic) {
  ShowHeroOnGraphic(graphic, data.characterUISo.skeletonData, skinName, animName);
}

// Puts the current hero in slot 0 and deals the remaining starting heroes to the later slots in
// list order. With Nova current, others is {LunaShadow, SergeantSteel}: slot 1 gets LunaShadow,
// slot 2 gets SergeantSteel, and a slot 3 would be hidden because 3 > 2. Without a current hero,
// LunaShadow stands in front.
void MenuHome::SetCharacter() {
  GameManager* gm = GameManager::Existing();
  if (!gm || !gm->dataManager || skeletonCharacters.empty()) return;
  const Tessary::Data::CharacterData* current = gm->dataManager->GetCurrentCharacter();
  CharacterType c = current ? current->charcterType : CharacterType::LunaShadow;
  auto show = [this](CharacterType type, engine::SkeletonGraphic* graphic) {
    if (!graphic) return;
    const CharacterToggleAndData* data = GetCharacterUIData(type);
    // A hero without a skeleton yet stays off the stage rather than showing the last one.
    graphic->gameObject().SetActive(data && !data->characterUISo.skeletonData.empty());
    if (data && graphic->gameObject().activeSelf())
      SetCharacterAnimamation(*data, data->characterUISo.idleGun, data->characterUISo.skinDefault,
                              *graphic);
  };
  engine::SkeletonGraphic* front = skeletonCharacters[0].Get();
  show(c, front);
  // The run-out leaves the front hero at posOut, so each redraw brings it back to its starting
  // place.
  if (front && posStart)
    front->gameObject().GetComponent<engine::UiRect>()->anchoredPosition =
        posStart->anchoredPosition;
  std::vector<CharacterType> others;
  for (CharacterType t :
       {CharacterType::LunaShadow, CharacterType::Nova, CharacterType::SergeantSteel})
    if (t != c) others.push_back(t);
  for (size_t i = 1; i < skeletonCharacters.size(); ++i) {
    engine::SkeletonGraphic* graphic = skeletonCharacters[i].Get();
    if (!graphic) continue;
    // Slot i reads others[i - 1], so a slot beyond the list has no hero to show and the index
    // would run past the end.
    if (i > others.size()) {
      graphic->gameObject().SetActive(false);
      continue;
    }
    show(others[i - 1], graphic);
  }
}

void MenuHome::OnClickStartButton() {
  // A second click during the run would start another tween and request the campaign twice.
  if (isClickBtnStart) return;
  isClickBtnStart = true;
  MoveToCampain();
}

void MenuHome::MoveToCampain() {
  // The callback may fire after this menu is gone, so it holds a Ref and tests it instead of
  // capturing this.
  engine::Ref<MenuHome> self = this;
  auto done = [self] {
    if (!self) return;
    self->isClickBtnStart = false;
    RequestState(GameState::campaign);
  };
  engine::SkeletonGraphic* front =
      skeletonCharacters.empty() ? nullptr : skeletonCharacters[0].Get();
  auto* rect = front ? front->gameObject().GetComponent<engine::UiRect>() : nullptr;
  // Without a front hero or either marker there is nothing to animate, and the campaign is
  // requested at once.
  if (!rect || !posStart || !posOut) {
    done();
    return;
  }
  if (engine::AnimationState* state = front->state())
    state->SetAnimation(0, std::string(kRunAnimation), true);
  rect->anchoredPosition = posStart->anchoredPosition;
  world()
      .Get<engine::Tweens>()
      .AnchorPos(*rect, posOut->anchoredPosition, 1.0f)
      .SetEase(engine::Ease::Linear)
      .SetLink(*this)
      .OnComplete(done);
}

void MenuHome::OnSelectCharacterMenu() {
  RequestState(GameState::selectCharacter);
}
void MenuHome::OnSelectGunMenu() {
  RequestState(GameState::selectGun);
}
void MenuHome::OnClickShop() {
  RequestState(GameState::shop);
}

void MenuHome::OnClickSetting() {
  if (GameManager* gm = GameManager::Existing(); gm && gm->uiManager)
    gm->uiManager->ShowPopUp<PopupSetting>(nullptr, true);
}

}  // namespace Valdrin::UI
