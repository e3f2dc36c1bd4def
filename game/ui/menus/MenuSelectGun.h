#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/config/HeroEnums.h"
#include "game/core/ui/Window.h"
#include "game/ui/menus/MenuRecords.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace Valdrin::UI {

// One gun of the catalogue; guns not owned show a lock but can still be inspected.
class GunSelectToggle : public engine::Behaviour {
 public:
  GunType gunType = GunType::None;
  engine::Ref<engine::Toggle> gunToggle;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::GameObject> iconLock;
  std::function<void(GunType)> onSelect;

  void Init(GunType type, const Datas::GunSo& gunData, engine::ToggleGroup* group,
            std::function<void(GunType)> select);
  void OnToggleValueChange(bool isOn);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The gun catalogue: every gun's figures, artwork, kind and the pieces held toward it.
class MenuSelectGun : public Tessary::UI::Window {
 public:
  static constexpr std::string_view kToggleTemplate = "menu.gunToggle";
  static constexpr std::string_view kDefaultGunText = "Default gun";
  static constexpr std::string_view kSecondGunText = "Second gun";

  engine::Ref<engine::Text> nameGunText;
  engine::Ref<engine::Text> strengthText;
  engine::Ref<engine::Text> speedShootTmp;
  engine::Ref<engine::Text> amoutBulletText;
  engine::Ref<engine::Text> reloadText;
  engine::Ref<engine::Text> pieceTxt;
  engine::Ref<engine::Text> gunTypeTxt;
  // The piece line's frame. Nothing turns pieces into a gun, so it is a gauge, not a button.
  engine::Ref<engine::GameObject> btnUnlock;
  engine::Ref<engine::Image> pieceBar;
  engine::Ref<engine::Image> iconPiece;
  engine::Ref<engine::Image> iconGun;
  engine::Ref<engine::GameObject> gunNotice;
  std::string toggleTemplate{kToggleTemplate};
  engine::Ref<engine::ToggleGroup> gunrSelectToggleGroup;
  std::vector<GunToggleAndData> gunToggleAndDatas;
  GunType gunTypeSelected = GunType::ShotGun;

  void OnClickBackButton();
  bool OnBack() override {
    OnClickBackButton();
    return true;
  }
  void Init();
  void InitToggleSelectGun(GunType gunType);
  void OnSelectGun(GunType gunType);
  // The first listed entry of that type; the catalogue lists every gun it is asked about.
  const Datas::GunSo& GetGunData(GunType gunType) const;
  void SetGunInformation(const Datas::GunSo& gun);
  const GunToggleAndData* GetGunUIData(GunType gunType) const;

  std::vector<GunSelectToggle*> Toggles() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Valdrin::UI
