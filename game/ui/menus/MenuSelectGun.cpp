/*
 * Drives the gun catalogue: a row of toggles built from gunToggleAndDatas and a details area for
 * the gun selected. Opening it rebuilds the row with the shotgun selected, and a toggle switched
 * on reports its type to OnSelectGun, which redraws the details through SetGunInformation.
 * Selecting here is for viewing: it changes gunTypeSelected but does not equip or unlock the gun.
 * Records are looked up by type through GetGunData, which falls back to an empty one.
 */
#include "game/ui/menus/MenuSelectGun.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/config/StaticValue.h"
#include "game/core/GameManager.h"
#include "game/data/DataManager.h"
#include "game/ui/menus/GameMenus.h"
#include "game/ui/menus/GunSelectPanel.h"

namespace Valdrin::UI {

void GunSelectToggle::OnEnable() {
  if (gunToggle)
    gunToggle->onValueChanged.AddListener(
        engine::UiEvent<bool>::Listener::Bind(this, &GunSelectToggle::OnToggleValueChange));
}

// The listener is removed by binding the same object and method as in OnEnable; without this, each
// re-enabling would add another one.
void GunSelectToggle::OnDisable() {
  if (gunToggle)
    gunToggle->onValueChanged.RemoveListener(
        engine::UiEvent<bool>::Listener::Bind(this, &GunSelectToggle::OnToggleValueChange));
}

// A locked gun gets the lock icon but its toggle is left usable, unlike a hero card, so its
// details and piece count can still be viewed.
void GunSelectToggle::Init(GunType type, const Datas::GunSo& gunData, engine::ToggleGroup* group,
                           std::function<void(GunType)> select) {
  gunType = type;
  if (gunToggle) {
    // Reset without notifying, so setting up the row does not report a selection.
    gunToggle->SetIsOnWithoutNotify(false);
    gunToggle->SetGroup(group);
  }
  Tessary::Data::DataManager* data = GameManager::ExistingData();
  if (iconLock) iconLock->SetActive(!(data && data->HasUnlockGun(type)));
  if (icon) icon->spriteId = gunData.icon;
  onSelect = std::move(select);
}

void GunSelectToggle::OnToggleValueChange(bool isOn) {
  if (isOn && onSelect) onSelect(gunType);
}

void MenuSelectGun::OnEnable() {
  Init();
}

void MenuSelectGun::OnDisable() {
  if (Tessary::Data::DataManager* data = GameManager::ExistingData()) data->SavePlayerData();
}

void MenuSelectGun::OnClickBackButton() {
  RequestState(GameState::home);
}

void MenuSelectGun::Init() {
  // Set before the toggles are built, so switching the shotgun on finds the type unchanged in
  // OnSelectGun and returns. The details are then drawn once, by the explicit call below.
  gunTypeSelected = GunType::ShotGun;
  InitToggleSelectGun(GunType::ShotGun);
  SetGunInformation(GetGunData(GunType::ShotGun));
}

std::vector<GunSelectToggle*> MenuSelectGun::Toggles() const {
  std::vector<GunSelectToggle*> out;
  if (!gunrSelectToggleGroup) return out;
  for (engine::Transform* child : gunrSelectToggleGroup->transform().Children())
    if (child->gameObject().activeSelf())
      if (auto* t = child->gameObject().GetComponent<GunSelectToggle>()) out.push_back(t);
  return out;
}

// Rebuilds the row from scratch. Entries whose template yields no GunSelectToggle are skipped, and
// the toggle to select is switched on after its Init, which would otherwise clear it again.
void MenuSelectGun::InitToggleSelectGun(GunType gunType) {
  if (!gunrSelectToggleGroup) return;
  engine::GameObject& container = gunrSelectToggleGroup->gameObject();
  ClearChildren(container);
  auto& templates = world().Get<engine::Templates>();
  engine::Ref<MenuSelectGun> self = this;
  for (const GunToggleAndData& entry : gunToggleAndDatas) {
    engine::GameObject* copy = templates.Instantiate(toggleTemplate, {0, 0, 0}, 0, &container);
    auto* toggle = copy ? copy->GetComponent<GunSelectToggle>() : nullptr;
    if (!toggle) continue;
    // The callback holds a Ref and tests it, so a toggle that outlives the menu reports to nobody.
    toggle->Init(entry.gunType, entry.gunSo, gunrSelectToggleGroup.Get(), [self](GunType type) {
      if (self) self->OnSelectGun(type);
    });
    if (entry.gunType == gunType && toggle->gunToggle) {
      toggle->gunToggle->SetIsOn(true);
      // The catalogue has no main button: the gun shown takes the focus as it opens.
      firstSelected = toggle->gunToggle.Get();
    }
  }
  LayOutGrid(container, {190, 0}, 8);
}

void MenuSelectGun::OnSelectGun(GunType gunType) {
  if (gunType == gunTypeSelected) return;
  world().log().Debug("[MenuSelectGun] {}", EnumName(gunType));
  gunTypeSelected = gunType;
  SetGunInformation(GetGunData(gunType));
}

const Datas::GunSo& MenuSelectGun::GetGunData(GunType gunType) const {
  if (const GunToggleAndData* entry = GetGunUIData(gunType)) return entry->gunSo;
  // The catalogue lists every gun; a missing one shows as an empty record rather than a crash.
  static const Datas::GunSo kNone;
  world().log().Error("[MenuSelectGun] {} is not in the catalogue", EnumName(gunType));
  return kNone;
}

const GunToggleAndData* MenuSelectGun::GetGunUIData(GunType gunType) const {
  return FindGunEntry(gunToggleAndDatas, gunType);
}

// Fills the details for one gun. The stats are written for owned and locked guns alike; the piece
// counter and unlock button depend on the checks further down.
void MenuSelectGun::SetGunInformation(const Datas::GunSo& gun) {
  if (nameGunText) nameGunText->text = gun.gunName;
  if (strengthText) strengthText->text = TwoDecimals(gun.damage);
  if (speedShootTmp) speedShootTmp->text = TwoDecimals(gun.speedShoot);
  if (reloadText) reloadText->text = TwoDecimals(gun.reloadTime);
  if (amoutBulletText) amoutBulletText->text = std::to_string(gun.bulletAmount);
  if (iconGun) {
    iconGun->spriteId = gun.equipAsset;
    // Follows the sprite change, since the native size is that of the sprite now set.
    iconGun->SetNativeSize();
  }
  bool isDefault = StaticValue::IsGunDefault(gun.gunType);
  if (gunTypeTxt) gunTypeTxt->text = std::string(isDefault ? kDefaultGunText : kSecondGunText);
  if (gunNotice) gunNotice->SetActive(isDefault);
  Tessary::Data::DataManager* data = GameManager::ExistingData();
  bool owned = data && data->HasUnlockGun(gun.gunType);
  // Hidden just for a default gun that is owned. A default gun still locked shows its pieces, and
  // so does a second gun, whether owned or not.
  bool showPieces = !(isDefault && owned);
  if (pieceTxt) pieceTxt->gameObject().SetActive(showPieces);
  if (btnUnlock) btnUnlock->SetActive(showPieces);
  if (iconPiece) iconPiece->gameObject().SetActive(showPieces);
  if (!showPieces) return;
  int held = data ? data->GetCurrentPiece(gun.gunType) : 0;
  if (pieceTxt) pieceTxt->text = fmt::format("{}/{}", held, gun.pieceUnlock);
  if (iconPiece) iconPiece->spriteId = gun.iconPiece;
  // The bar is the held share of the required pieces, limited to 0..1: 5 of 20 fills 0.25, while
  // 30 of 20 gives 1.5 and is cut to 1.0, though the text still reads 30/20. A requirement of 0
  // gives an empty bar and avoids the division.
  if (pieceBar)
    pieceBar->fillAmount =
        gun.pieceUnlock > 0
            ? std::clamp(static_cast<float>(held) / static_cast<float>(gun.pieceUnlock), 0.0f, 1.0f)
            : 0.0f;
}

}  // namespace Valdrin::UI
