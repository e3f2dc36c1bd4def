/*
 * Drives the hero screen and the cards in its row. Opening it rebuilds the cards from
 * characterToggleAndDatas, and a card switched on reports its hero to OnSelectCharacter, which
 * stores the choice and calls SetCharacter. SetCharacter redraws the details and refreshes
 * priceCoin and priceMystic, which the upgrade button then charges, so it has to run after a
 * change of hero or level. Upgrades are announced through the event dispatcher, and the cards
 * listen for that to refresh their own level. Changes stay in the DataManager's records until
 * OnDisable saves them.
 */
#include "game/ui/menus/MenuSelectCharacter.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/ui/PopUpNotice.h"
#include "game/core/ui/UIManager.h"
#include "game/data/DataManager.h"
#include "game/services/AnalyticsService.h"
#include "game/ui/menus/CampaignRwPanel.h"
#include "game/ui/menus/GameMenus.h"
#include "game/ui/menus/GunSelectPanel.h"
#include "game/ui/menus/MenuFx.h"
#include "game/ui/menus/MenuHome.h"
#include "game/ui/menus/TutorialUI.h"

namespace Valdrin::UI {

namespace {

using Tessary::DesignPatterns::Observers::EventCallback;

GameManager* Game() {
  return GameManager::Existing();
}
// Does nothing when there is no manager or dispatcher, so callers need no check of their own.
void Post(EventID id) {
  if (GameManager* gm = Game(); gm && gm->eventDispatcher) gm->eventDispatcher->PostEvent(id);
}
// One star lights per ten full levels, by integer division: level 9 lights none, level 25 gives 25
// / 10 = 2 and lights indexes 0 and 1. Stars past that count are switched off, so the same row can
// be reused for a lower-level hero.
void ShowStars(const std::vector<engine::Ref<engine::GameObject>>& stars, int level) {
  for (size_t k = 0; k < stars.size(); ++k)
    if (stars[k]) stars[k]->SetActive(static_cast<int>(k) < level / 10);
}

}  // namespace

// Both listeners are removed in OnDisable by binding the same object and method again, so a change
// to either Bind here must be made there as well.
void CharacterSelectToggle::OnEnable() {
  if (characterToggle)
    characterToggle->onValueChanged.AddListener(
        engine::UiEvent<bool>::Listener::Bind(this, &CharacterSelectToggle::OnToggleValueChange));
  if (GameManager* gm = Game(); gm && gm->eventDispatcher)
    gm->eventDispatcher->RegisterListener(
        EventID::upgradeCharacter, EventCallback::Bind(this, &CharacterSelectToggle::UpdateLevel));
}

void CharacterSelectToggle::OnDisable() {
  if (characterToggle)
    characterToggle->onValueChanged.RemoveListener(
        engine::UiEvent<bool>::Listener::Bind(this, &CharacterSelectToggle::OnToggleValueChange));
  if (GameManager* gm = Game(); gm && gm->eventDispatcher)
    gm->eventDispatcher->RemoveListener(
        EventID::upgradeCharacter, EventCallback::Bind(this, &CharacterSelectToggle::UpdateLevel));
}

// Prepares a freshly made card. A hero that is not owned shows the lock, hides its level and
// cannot be switched on; missing player data counts as not owned.
void CharacterSelectToggle::Init(CharacterType type, const Datas::CharacterUISo& characterData,
                                 engine::ToggleGroup* group,
                                 std::function<void(CharacterType)> select,
                                 MenuSelectCharacter* menu) {
  characterType = type;
  menuSelectCharacter = menu;
  if (nameChar) nameChar->text = characterData.characterName;
  if (icon) icon->spriteId = characterData.icon;
  if (characterToggle) {
    // Cleared without notifying, so resetting the card does not run OnToggleValueChange and close
    // the gun panel.
    characterToggle->SetIsOnWithoutNotify(false);
    characterToggle->SetGroup(group);
  }
  Tessary::Data::DataManager* data = GameManager::ExistingData();
  bool owned = data && data->HasUnlockCharacter(type);
  if (iconLock) iconLock->SetActive(!owned);
  if (characterToggle) characterToggle->interactable = owned;
  if (level) level->gameObject().SetActive(owned);
  onSelect = std::move(select);
  // Called directly for the first fill; the null sender and empty payload are fine because
  // UpdateLevel ignores both.
  UpdateLevel(nullptr, {});
}

// Has the dispatcher's callback signature. The event does not say which hero was upgraded, so each
// card reads its own level again from the player data.
void CharacterSelectToggle::UpdateLevel(engine::Component*, const std::any&) {
  Tessary::Data::DataManager* data = GameManager::ExistingData();
  int lv = data ? data->GetCharacterLevel(characterType) : 0;
  if (level) level->text = "Lv " + std::to_string(lv);
  ShowStars(listStar, lv);
}

// Runs for the card going off as well as the one going on. Either closes the second-gun panel, but
// just the one going on reports its hero.
void CharacterSelectToggle::OnToggleValueChange(bool isOn) {
  if (menuSelectCharacter) menuSelectCharacter->OnClickHideGun();
  if (isOn && onSelect) onSelect(characterType);
}

// The screen is filled before the tutorial is shown over it. Without player data the tutorial
// stays hidden, as it does once completed.
void MenuSelectCharacter::OnEnable() {
  Init();
  Tessary::Data::DataManager* data = GameManager::ExistingData();
  if (!tutorialUI) return;
  if (!data || data->HasShowUpgradeTutorial()) {
    tutorialUI->Hide();
    return;
  }
  engine::Ref<MenuSelectCharacter> self = this;
  tutorialUI->Show([self] {
    if (self) self->OnTutorialComplete();
  });
}

void MenuSelectCharacter::OnDisable() {
  // Level rises, coins spent and second guns chosen here reach storage now.
  if (Tessary::Data::DataManager* data = GameManager::ExistingData()) {
    data->SavePlayerData();
    data->SaveCurrencyData();
  }
}

// Setting this flag also ends the home menu's part: its OnEnable then hides the tutorial and no
// longer announces the shotgun.
void MenuSelectCharacter::OnTutorialComplete() {
  if (tutorialUI) tutorialUI->Hide();
  if (Tessary::Data::DataManager* data = GameManager::ExistingData())
    data->HasShowUpgradeTutorial(true);
  world().Get<ThirdPartySDK::AnalyticsService>().SendAttributionEvent(
      "af_tutorial_completion", {{"af_success", "True"}, {"af_tutorial_id", "2"}});
}

void MenuSelectCharacter::Init() {
  Tessary::Data::DataManager* data = GameManager::ExistingData();
  const Tessary::Data::CharacterData* current = data ? data->GetCurrentCharacter() : nullptr;
  // Set before the cards are built: when the current hero's card is switched on, OnSelectCharacter
  // finds the type unchanged and returns, so opening the screen does not count as a choice. That
  // is why SetCharacter is called explicitly below.
  characterTypeSelected = current ? current->charcterType : CharacterType::LunaShadow;
  InitToggleSelectCharacter(characterTypeSelected);
  SetCharacter();
  if (gunSelectPanel) gunSelectPanel->InitGunSelectPanel(gunToggleAndDatas);
  // Starts closed whatever the last visit left.
  isShowGunPanel = true;
  OnClickHideGun();
}

std::vector<CharacterSelectToggle*> MenuSelectCharacter::Toggles() const {
  std::vector<CharacterSelectToggle*> out;
  if (!characterSelectToggleGroup) return out;
  for (engine::Transform* child : characterSelectToggleGroup->transform().Children())
    if (child->gameObject().activeSelf())
      if (auto* t = child->gameObject().GetComponent<CharacterSelectToggle>()) out.push_back(t);
  return out;
}

// Replaces the whole row. An entry whose template cannot be instantiated, or lacks the card
// component, is skipped and the others are still built.
void MenuSelectCharacter::InitToggleSelectCharacter(CharacterType currentSelect) {
  if (!characterSelectToggleGroup) return;
  engine::GameObject& container = characterSelectToggleGroup->gameObject();
  ClearChildren(container);
  auto& templates = world().Get<engine::Templates>();
  engine::Ref<MenuSelectCharacter> self = this;
  CharacterSelectToggle* on = nullptr;
  for (const CharacterToggleAndData& entry : characterToggleAndDatas) {
    engine::GameObject* copy = templates.Instantiate(toggleTemplate, {0, 0, 0}, 0, &container);
    auto* toggle = copy ? copy->GetComponent<CharacterSelectToggle>() : nullptr;
    if (!toggle) continue;
    toggle->Init(
        entry.characterType, entry.characterUISo, characterSelectToggleGroup.Get(),
        [self](CharacterType type) {
          if (self) self->OnSelectCharacter(type);
        },
        this);
    if (entry.characterType == currentSelect) on = toggle;
  }
  LayOutGrid(container, {250, 0}, 8);
  // Switched on after the loop, once the cards exist and are laid out. If the current hero has no
  // entry, no card is turned on.
  if (on && on->characterToggle) on->characterToggle->SetIsOn(true);
}

void MenuSelectCharacter::OnSelectCharacter(CharacterType type) {
  // Choosing the hero already shown would otherwise write the choice again and replay the panel's
  // GoIn.
  if (type == characterTypeSelected) return;
  world().log().Debug("[MenuSelectCharacter] {}", EnumName(type));
  characterTypeSelected = type;
  if (Tessary::Data::DataManager* data = GameManager::ExistingData())
    data->SetCurrentCharacter(type);
  if (campaignRwPanel) campaignRwPanel->GoIn();
  SetCharacter();
}

// Redraws everything that depends on the chosen hero. With no entry for the hero, or no player
// data, it leaves the previous texts and prices as they were.
void MenuSelectCharacter::SetCharacter() {
  const CharacterToggleAndData* entry =
      FindCharacterEntry(characterToggleAndDatas, characterTypeSelected);
  Tessary::Data::DataManager* data = GameManager::ExistingData();
  if (!entry || !data) return;
  const Datas::CharacterUISo& ui = entry->characterUISo;
  const Datas::CharacterSo& so = entry->characterSo;
  int level = data->GetCharacterLevel(characterTypeSelected);
  if (gunDefaultIcon) gunDefaultIcon->spriteId = ui.iconGunDefault;
  if (skillIcon) skillIcon->spriteId = ui.iconSkill;
  float power = 0, critical = 0;
  int health = 0;
  // The last five arguments receive the results. The two prices go straight into the members, so
  // the amount shown and the amount charged by OnClickUpgradeBtn are the same.
  Tessary::Data::DataManager::GetStatsUpgradeCharacter(level, so.baseDamage, so.baseCrit, so.baseHp,
                                                       so.baseCoin, so.baseMystic, power, critical,
                                                       health, priceCoin, priceMystic);
  SetCharacterInformation(ui.characterName, ui.characterDes, level, ui.rarity, power, critical,
                          health);
  if (skeletonCharacter) {
    skeletonCharacter->gameObject().SetActive(!ui.skeletonData.empty());
    if (!ui.skeletonData.empty())
      ShowHeroOnGraphic(*skeletonCharacter, ui.skeletonData, ui.skinDefault, ui.idleGun);
  }
  InitBtnUpgrade(priceCoin, priceMystic);
  const Tessary::Data::CharacterData* hero = data->GetCharacter(characterTypeSelected);
  GunType second = hero ? hero->gunSecond : GunType::None;
  // The second-gun slot shows either the gun's icon or the plus sign, depending on whether the
  // hero has a second gun.
  if (gun2Icon) gun2Icon->gameObject().SetActive(second != GunType::None);
  if (plusGunIcon) plusGunIcon->SetActive(second == GunType::None);
  if (const GunToggleAndData* gun = FindGunEntry(gunToggleAndDatas, second); gun && gun2Icon)
    gun2Icon->spriteId = gun->gunSo.icon;
}

void MenuSelectCharacter::SetCharacterInformation(const std::string& name, const std::string& des,
                                                  int level, const std::string& rarity, float power,
                                                  float critical, int health) {
  if (levelCharacterText) levelCharacterText->text = std::to_string(level);
  if (nameCharacterText) nameCharacterText->text = name;
  if (characterNameText) characterNameText->text = name;
  if (characterDesText) characterDesText->text = des;
  if (rarityCharaterText) rarityCharaterText->text = rarity;
  if (strengthText) strengthText->text = TwoDecimals(power);
  if (criticalTmp) criticalTmp->text = TwoDecimals(critical);
  if (healthText) healthText->text = std::to_string(health);
  ShowStars(listStar, level);
}

// A scroll price of 0 marks a plain level: the scroll price and the rank-up background are hidden
// and just the coin price remains.
void MenuSelectCharacter::InitBtnUpgrade(int coin, int mystic) {
  if (coinPriceText) coinPriceText->text = std::to_string(coin);
  if (mysticPrice) mysticPrice->SetActive(mystic > 0);
  if (bgUprank) bgUprank->SetActive(mystic > 0);
  if (mysticPriceText) mysticPriceText->text = std::to_string(mystic);
}

// Pays for one level and refreshes the screen. When the payment does not go through, a notice is
// shown and neither the level nor the effects change.
void MenuSelectCharacter::OnClickUpgradeBtn() {
  Tessary::Data::DataManager* data = GameManager::ExistingData();
  if (!data) return;
  bool bought = false;
  bool scrolls = priceMystic > 0;
  if (!scrolls) {
    bought = data->SpendCoin(priceCoin, "upgradeCharacter");
  } else if (data->CurrencyData.coin >= priceCoin && data->CurrencyData.mystic >= priceMystic) {
    bought = data->SpendCoin(priceCoin, "upgradeCharacter") && data->SpendMystic(priceMystic);
  }
  if (!bought) {
    if (GameManager* gm = Game(); gm && gm->uiManager)
      if (auto* notice = gm->uiManager->ShowPopUp<Tessary::UI::PopUpNotice>(nullptr, true))
        notice->InitContentNotice(std::string(kNotEnoughText));
    return;
  }
  if (scrolls) {
    Post(EventID::changeMystic);
    if (fxEvo) fxEvo->Play();
  } else if (fxUpgrade) {
    fxUpgrade->Play();
  }
  // The level rises before SetCharacter, so the stats and the next prices are worked out for the
  // new level. The upgrade event goes out last, because the cards read the level from the player
  // data when they hear it.
  if (Tessary::Data::CharacterData* hero = data->GetCharacter(characterTypeSelected)) ++hero->level;
  SetCharacter();
  Post(EventID::changeCoin);
  Post(EventID::upgradeCharacter);
}

void MenuSelectCharacter::OnClickBackButton() {
  RequestState(GameState::home);
}

bool MenuSelectCharacter::OnBack() {
  // Back closes the second-gun panel first, then leaves the screen.
  if (isShowGunPanel) {
    OnClickHideGun();
    return true;
  }
  OnClickBackButton();
  return true;
}

// Opens the second-gun panel for the chosen hero. The details stop being interactable before the
// focus moves into the panel, and FocusVisible is passed on so the highlight stays as it was.
void MenuSelectCharacter::OnClickAddGun() {
  if (isShowGunPanel) return;
  isShowGunPanel = true;
  if (gunSelectPanel) gunSelectPanel->SetGunSelect(characterTypeSelected);
  if (detailsGroup) detailsGroup->interactable = false;
  auto& ui = world().Get<engine::UiSystem>();
  if (engine::Selectable* target = gunSelectPanel ? gunSelectPanel->FocusTarget() : nullptr)
    ui.SetFocus(target, ui.FocusVisible());
}

// Card changes call this too, so it must do nothing when the panel is already closed.
void MenuSelectCharacter::OnClickHideGun() {
  if (!isShowGunPanel) return;
  isShowGunPanel = false;
  if (gunSelectPanel) gunSelectPanel->GoOut();
  if (detailsGroup) detailsGroup->interactable = true;
  auto& ui = world().Get<engine::UiSystem>();
  // Only when the focus was in the panel: a hero card keeps the focus it was given.
  engine::Selectable* focused = ui.Focused();
  // Having no focus at all also counts, so closing the panel does not leave the player without a
  // focused control. The details were made interactable again above, before the focus is handed
  // back.
  if (secondGunSlot && (!focused || (gunSelectPanel &&
                                     focused->transform().IsChildOf(&gunSelectPanel->transform()))))
    ui.SetFocus(secondGunSlot.Get(), ui.FocusVisible());
}

void MenuSelectCharacter::OnSkillButtonClick() {
  const CharacterToggleAndData* entry =
      FindCharacterEntry(characterToggleAndDatas, characterTypeSelected);
  // Takes the place of the hero's description until SetCharacter next writes it.
  if (entry && characterDesText) characterDesText->text = entry->characterUISo.characterSkillDes;
}

void MenuSelectCharacter::OnChangeGunTutorial() {
  OnChangeGun(GunType::ShotGun);
}

// Updates the slot at once and writes the gun into the current hero's record, the same field
// SetCharacter reads later. A gun missing from the list is still recorded, but the icon keeps its
// old sprite.
void MenuSelectCharacter::OnChangeGun(GunType type) {
  if (gun2Icon) gun2Icon->gameObject().SetActive(true);
  if (plusGunIcon) plusGunIcon->SetActive(false);
  if (const GunToggleAndData* gun = FindGunEntry(gunToggleAndDatas, type); gun && gun2Icon)
    gun2Icon->spriteId = gun->gunSo.icon;
  if (Tessary::Data::DataManager* data = GameManager::ExistingData())
    if (Tessary::Data::CharacterData* hero = data->GetCurrentCharacter()) hero->gunSecond = type;
}

void SelectCharacter::OnClickBackBtn() {
  // Steps back through the window history, unlike the hero screen, whose back button requests the
  // home state.
  if (GameManager* gm = Game(); gm && gm->uiManager) gm->uiManager->GoBack();
}

void SelectCharacter::OnClickStarBtn() {
  RequestState(GameState::gamePlay);
}

}  // namespace Valdrin::UI
