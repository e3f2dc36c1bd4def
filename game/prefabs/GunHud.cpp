/*
 * Lays the gun controls over the gameplay screen and connects them to the components behind them.
 * Three buttons go to the bottom right, each with a component for firing or a gun action, then a
 * panel at the top right gets the icon, bullet count and magazine bar. One GunWidgets component on
 * that panel holds all the display parts, including the reload ring, which hangs on the reload
 * button instead.
 */
#include "game/prefabs/GunHud.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchControls.h"
#include "engine/ui/UiRect.h"
#include "game/player/GunWidgets.h"
#include "game/player/InputShoot.h"
#include "game/prefabs/UiKit.h"

namespace Valdrin::Prefabs {

namespace {

constexpr glm::vec2 kBottomRight{1, 1};
constexpr glm::vec2 kTopRight{1, 0};

// Both anchors are the same point, so the control keeps its size and its offset counts from that
// corner. With y growing downwards, -200 lifts the fire button off the bottom edge.
void Pin(engine::GameObject* o, glm::vec2 anchor) {
  o->GetComponent<engine::UiRect>()->SetAnchors(anchor, anchor);
}

}  // namespace

void BuildGunHud(const UiKit& kit, engine::GameObject* hud) {
  engine::GameObject* fire =
      &kit.IconButton(hud, "Fire", "ui.button.fire", {-210, -200}, {}, 230)->gameObject();
  Pin(fire, kBottomRight);
  fire->AddComponent<Player::InputShoot>();

  engine::GameObject* reload =
      &kit.IconButton(hud, "Reload", "ui.button.reload", {-420, -110}, {}, 130)->gameObject();
  Pin(reload, kBottomRight);
  reload->AddComponent<Player::GunActionBtn>()->action = Player::GunActionBtn::Action::reload;

  engine::GameObject* change =
      &kit.IconButton(hud, "ChangeGun", "ui.button.changeGun", {-120, -420}, {}, 130)->gameObject();
  Pin(change, kBottomRight);
  change->AddComponent<Player::GunActionBtn>()->action = Player::GunActionBtn::Action::changeGun;
  for (engine::GameObject* control : {fire, reload, change})
    engine::TouchControls::Attach(*control);

  // The gun's panel at the top right, left of the pause button: icon, bullets, magazine bar.
  engine::GameObject* panel = &kit.Panel(hud, "GunPanel", {-350, 100}, {330, 150})->gameObject();
  Pin(panel, kTopRight);
  auto* widgets = panel->AddComponent<Guns::GunWidgets>();
  widgets->iconGun = kit.Sprite(panel, "Icon", "ui.gun.assaultRifle", {-70, -15}, {170, 90});
  widgets->bulletAmountTxt = kit.Label(panel, "Bullets", "0", {95, -15}, {130, 70});
  engine::Image* bar = kit.Sprite(panel, "Magazine", "ui.bar.ammo", {0, 50}, {290, 26});
  bar->fillMethod = engine::FillMethod::Horizontal;
  widgets->reloadBulletImage = bar;

  // Over the reload button while a reload runs: a ring that fills up.
  engine::Image* ring = kit.Sprite(reload, "Reloading", "ui.reload.ring", {0, 0}, {160, 160});
  ring->fillMethod = engine::FillMethod::Radial360;
  ring->color = engine::Color::White();
  ring->gameObject().SetActive(false);
  widgets->reloadIndicator = &ring->gameObject();
  widgets->reloadProgress = ring;
  // These only show state. The ring, 160 wide over a button of 130, would otherwise lie in the way
  // of taps on it.
  for (engine::Image* i : {widgets->iconGun.Get(), bar, ring}) i->raycastTarget = false;
}

}  // namespace Valdrin::Prefabs
