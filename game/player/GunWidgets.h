#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Valdrin::Guns {

// The in-level gun widgets of the gameplay screen: bullets left, the gun's icon, the magazine
// fill and the reload indicator. The current gun writes them; they sit in the HUD, not on the gun.
class GunWidgets : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> bulletAmountTxt;
  engine::Ref<engine::Image> iconGun;
  engine::Ref<engine::Image> reloadBulletImage;
  // Shown while a reload runs; its fill shows how far the reload is.
  engine::Ref<engine::GameObject> reloadIndicator;
  engine::Ref<engine::Image> reloadProgress;

  void ShowMagazine(int bullets, int magazine);
  void ShowIcon(const std::string& spriteId);
  // The reload indicator's two triggers: "ReloadBullet" shows it, "ReloadEnd" hides it.
  void SetTrigger(std::string_view trigger);
  void ShowReloadProgress(float fraction);
  bool ReloadShown() const;
};

}  // namespace Valdrin::Guns
