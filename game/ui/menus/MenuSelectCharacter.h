#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/config/HeroEnums.h"
#include "game/core/ui/Window.h"
#include "game/ui/menus/MenuRecords.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Selectable;
class SkeletonGraphic;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace Valdrin::UI {

class CampaignRwPanel;
class GunSelectPanel;
class MenuSelectCharacter;
class MenuFx;
class TutorialUI;

// One hero of the hero screen's row: name, portrait, level and stars; locked when not owned.
class CharacterSelectToggle : public engine::Behaviour {
 public:
  CharacterType characterType = CharacterType::None;
  engine::Ref<engine::Toggle> characterToggle;
  engine::Ref<engine::Text> level;
  engine::Ref<engine::Text> nameChar;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::GameObject> iconLock;
  std::function<void(CharacterType)> onSelect;
  std::vector<engine::Ref<engine::GameObject>> listStar;
  engine::Ref<MenuSelectCharacter> menuSelectCharacter;

  void Init(CharacterType type, const Datas::CharacterUISo& characterData,
            engine::ToggleGroup* group, std::function<void(CharacterType)> select,
            MenuSelectCharacter* menu);
  void UpdateLevel(engine::Component* sender, const std::any& data);
  void OnToggleValueChange(bool isOn);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The hero screen: choose the current hero among those owned, buy its levels (coins; coins and
// scrolls every tenth level) and set its second gun.
class MenuSelectCharacter : public Tessary::UI::Window {
 public:
  static constexpr std::string_view kNotEnoughText = "Not enough currency";
  static constexpr std::string_view kToggleTemplate = "menu.characterToggle";

  engine::Ref<engine::Text> levelCharacterText;
  engine::Ref<engine::Text> nameCharacterText;
  engine::Ref<engine::Text> characterNameText;
  engine::Ref<engine::Text> characterDesText;
  engine::Ref<engine::Text> rarityCharaterText;
  engine::Ref<engine::Text> strengthText;
  engine::Ref<engine::Text> criticalTmp;
  engine::Ref<engine::Text> healthText;
  engine::Ref<engine::Text> coinPriceText;
  engine::Ref<engine::Text> mysticPriceText;
  engine::Ref<engine::SkeletonGraphic> skeletonCharacter;
  engine::Ref<engine::Image> gun2Icon;
  engine::Ref<engine::Image> gunDefaultIcon;
  engine::Ref<engine::Image> skillIcon;
  engine::Ref<engine::GameObject> plusGunIcon;
  engine::Ref<engine::GameObject> mysticPrice;
  engine::Ref<engine::GameObject> bgUprank;
  engine::Ref<MenuFx> fxUpgrade;
  engine::Ref<MenuFx> fxEvo;
  std::vector<CharacterToggleAndData> characterToggleAndDatas;
  std::string toggleTemplate{kToggleTemplate};
  engine::Ref<engine::ToggleGroup> characterSelectToggleGroup;
  engine::Ref<GunSelectPanel> gunSelectPanel;
  std::vector<GunToggleAndData> gunToggleAndDatas;
  engine::Ref<CampaignRwPanel> campaignRwPanel;
  std::vector<engine::Ref<engine::GameObject>> listStar;
  engine::Ref<TutorialUI> tutorialUI;
  // The details under the second-gun panel take no focus while it is open; the focus returns to
  // the second-gun slot when it closes.
  engine::Ref<engine::CanvasGroup> detailsGroup;
  engine::Ref<engine::Selectable> secondGunSlot;

  CharacterType characterTypeSelected = CharacterType::LunaShadow;
  int priceCoin = 0;
  int priceMystic = 0;
  bool isShowGunPanel = false;

  void OnClickUpgradeBtn();
  void OnClickBackButton();
  void OnClickAddGun();
  void OnClickHideGun();
  void OnSkillButtonClick();
  void OnChangeGunTutorial();
  void OnChangeGun(GunType type);
  bool OnBack() override;

  // The toggles built at the last opening, in display order.
  std::vector<CharacterSelectToggle*> Toggles() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Init();
  void InitToggleSelectCharacter(CharacterType currentSelect);
  void SetCharacter();
  void OnSelectCharacter(CharacterType type);
  void SetCharacterInformation(const std::string& name, const std::string& des, int level,
                               const std::string& rarity, float power, float critical, int health);
  void InitBtnUpgrade(int coin, int mystic);
  void OnTutorialComplete();
};

// The back-history window reached from the map selection; its start plays the chosen level.
class SelectCharacter : public Tessary::UI::Window {
 public:
  void OnClickBackBtn();
  void OnClickStarBtn();
  bool OnBack() override {
    OnClickBackBtn();
    return true;
  }
};

}  // namespace Valdrin::UI
