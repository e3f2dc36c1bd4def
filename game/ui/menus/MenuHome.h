#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/config/GunSo.h"
#include "game/config/HeroEnums.h"
#include "game/core/ui/Window.h"
#include "game/ui/menus/MenuRecords.h"

namespace engine {
class GameObject;
class SkeletonGraphic;
class Text;
class UiRect;
}  // namespace engine

namespace Valdrin::UI {

class CurrencyBar;
class TutorialUI;

// The hub between levels: the current hero in front of the two other starting heroes, and the way
// to the campaign, the hero screen, the gun catalogue, the shop and the settings. Until the
// upgrade tutorial is done each opening grants the shotgun, announces it and starts the tutorial.
class MenuHome : public Tessary::UI::Window {
 public:
  static constexpr std::string_view kNewGunText = "New gun unlocked!";
  static constexpr std::string_view kRunAnimation = "run";

  // Index 0 is the front hero.
  std::vector<engine::Ref<engine::SkeletonGraphic>> skeletonCharacters;
  std::vector<CharacterToggleAndData> characterToggleAndDatas;
  engine::Ref<engine::UiRect> posStart;
  engine::Ref<engine::UiRect> posOut;
  engine::Ref<TutorialUI> tutorialUI;
  Datas::GunSo shotGunData;
  bool isClickBtnStart = false;

  CurrencyBar* currencyBar() const { return currencyBar_.Get(); }

  void OnClickStartButton();
  void OnSelectCharacterMenu();
  void OnSelectGunMenu();
  void OnClickShop();
  void OnClickSetting();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void SetCharacter();
  void SetCharacterAnimamation(const CharacterToggleAndData& data, const std::string& animName,
                               const std::string& skinName, engine::SkeletonGraphic& graphic);
  const CharacterToggleAndData* GetCharacterUIData(CharacterType type) const;
  void MoveToCampain();
  engine::Routine AnnounceShotGun();

  engine::Ref<CurrencyBar> currencyBar_;
};

// Gives a UI skeleton a hero's animation data (loaded by id), re-initialises it with the skin,
// resets the slots and loops the animation on track 0. False (after a log line) when the data
// cannot be loaded.
bool ShowHeroOnGraphic(engine::SkeletonGraphic& graphic, const std::string& skeletonId,
                       const std::string& skinName, const std::string& animName);

}  // namespace Valdrin::UI
