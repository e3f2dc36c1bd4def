#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/animation/EquipSystem.h"
#include "game/player/CharacterBase.h"
#include "game/player/GunBase.h"
#include "game/player/InputShoot.h"

namespace Valdrin::Player::Controller {

void CharacterBase::SetGun(GunType gunType) {
  for (auto& gun : listGun)
    if (gun) gun->gameObject().SetActive(false);
  CurrentGun.Reset();
  for (auto& gun : listGun) {
    if (!gun || gun->gunType != gunType) continue;
    gun->gameObject().SetActive(true);
    if (equipSystem)
      equipSystem->Equip({Tessary::AnimationUtilities::EquipSystem::EquipType::Gun,
                          gun->gunData.equipAsset, gun->gunData.gunName});
    CurrentGun = gun;
    return;
  }
  world().log().Error("No {} in player", EnumName(gunType));
}

void CharacterBase::ChangeGun() {
  if (!Alive()) return;
  if ((CurrentGun && CurrentGun->IsReloading) || gunSecond == GunType::None) return;
  if (usingDefaultGun) {
    SetGun(gunSecond);
    usingDefaultGun = false;
  } else {
    SetGun(characterData.gunDefault);
    usingDefaultGun = true;
  }
}

void CharacterBase::ReloadBullet() {
  if (disableControl || IsClinging || !CurrentGun) return;
  CurrentGun->ReloadBullet();
}

void CharacterBase::WireGunButtons() {
  if (!inputShoot) inputShoot = world().FindObjectOfType<InputShoot>(true);
  if (!inputShoot) {
    // No on-screen fire button (a level without its HUD, a test map): one of the hero's own that
    // listens to the Fire control, so keyboard, gamepad and scripts still fire.
    inputShoot = world().CreateObject("InputShoot", &gameObject())->AddComponent<InputShoot>();
  }
  bool haveReload = false, haveChange = false;
  for (GunActionBtn* b : world().FindObjectsOfType<GunActionBtn>(true)) {
    haveReload = haveReload || b->action == GunActionBtn::Action::reload;
    if (b->action != GunActionBtn::Action::changeGun) continue;
    haveChange = true;
    // The on-screen change-gun button shows only for a hero with a second gun.
    if (!changunIconObj) changunIconObj = &b->gameObject();
  }
  for (auto [have, action, name] :
       {std::tuple{haveReload, GunActionBtn::Action::reload, "ReloadBtn"},
        {haveChange, GunActionBtn::Action::changeGun, "ChangeGunBtn"}}) {
    if (have) continue;
    world().CreateObject(name, &gameObject())->AddComponent<GunActionBtn>()->action = action;
  }
}

}  // namespace Valdrin::Player::Controller
