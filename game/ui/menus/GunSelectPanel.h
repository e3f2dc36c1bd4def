#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/config/HeroEnums.h"
#include "game/core/ui/InOutUIAnimation.h"
#include "game/ui/menus/MenuRecords.h"

namespace engine {
class GameObject;
class Image;
class Selectable;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace Valdrin::UI {

class MenuSelectCharacter;

// One gun of the second-gun panel; guns not owned are locked and cannot be switched on.
class SetGunToggle : public engine::Behaviour {
 public:
  GunType gunType = GunType::None;
  engine::Ref<engine::Toggle> gunToggle;
  engine::Ref<engine::Text> nameGun;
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

// The sliding panel of the hero screen where the current hero's second gun is chosen.
class GunSelectPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kToggleTemplate = "menu.secondGunToggle";

  engine::Ref<Tessary::UI::InOutUIAnimation> inOutUIAnimation;
  std::string toggleTemplate{kToggleTemplate};
  engine::Ref<engine::ToggleGroup> selectToggleGroup;
  engine::Ref<MenuSelectCharacter> menuSelectCharacter;
  std::vector<engine::Ref<SetGunToggle>> listToggle;

  void InitGunSelectPanel(const std::vector<GunToggleAndData>& list);
  void RestoreValue();
  void SetGunSelect(CharacterType characterType);
  void OnToggleSelect(GunType type);
  void GoIn();
  void GoOut();
  // Where keyboard and gamepad focus goes as the panel opens: the gun equipped, else the first
  // gun that can be equipped.
  engine::Selectable* FocusTarget() const;
};

// Deactivates and destroys every child of `container`: gone from view and from focus at once,
// freed at the end of the frame.
void ClearChildren(engine::GameObject& container);
// Places the active children of `container` in a centred grid of `columns` columns, `step` apart
// (one row when there are no more children than columns).
void LayOutGrid(engine::GameObject& container, glm::vec2 step, int columns);

}  // namespace Valdrin::UI
