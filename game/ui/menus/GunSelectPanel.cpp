/*
 * Fills a panel with one toggle per gun and reports the gun switched on to the hero menu.
 * InitGunSelectPanel rebuilds the toggles from a template under the toggle group and has to run
 * before SetGunSelect, which opens the panel and switches on the hero's second gun. A toggle that
 * goes on calls back through OnToggleSelect to MenuSelectCharacter, while listToggle serves the
 * later lookups for selection and focus.
 */
#include "game/ui/menus/GunSelectPanel.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameManager.h"
#include "game/data/DataManager.h"
#include "game/ui/menus/MenuSelectCharacter.h"

namespace Valdrin::UI {

void ClearChildren(engine::GameObject& container) {
  // Gathered first, so that the loop below does not walk the child list while it deactivates and
  // destroys.
  std::vector<engine::GameObject*> children;
  for (engine::Transform* child : container.transform().Children())
    children.push_back(&child->gameObject());
  for (engine::GameObject* child : children) {
    // LayOutGrid counts only active children, so hiding the old toggles keeps them out of a grid
    // laid out in the same frame.
    child->SetActive(false);
    container.world().Destroy(child);
  }
}

void LayOutGrid(engine::GameObject& container, glm::vec2 step, int columns) {
  std::vector<engine::UiRect*> rects;
  for (engine::Transform* child : container.transform().Children())
    if (child->gameObject().activeSelf())
      if (auto* rect = child->gameObject().GetComponent<engine::UiRect>()) rects.push_back(rect);
  if (rects.empty() || columns < 1) return;
  int count = static_cast<int>(rects.size());
  int perRow = std::min(columns, count);
  // Rounds up: 5 children in 3 columns make 2 rows. With a step of 330 by 170 the first row sits
  // at x -330, 0 and 330, the second at -165 and 165, and the rows at y -85 and 85.
  int rows = (count + columns - 1) / columns;
  for (int i = 0; i < count; ++i) {
    int row = i / columns, column = i % columns;
    // The last row is centred on its own when it is shorter.
    int inRow = row == rows - 1 ? count - row * columns : perRow;
    glm::vec2 at{(static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * step.x,
                 (static_cast<float>(row) - static_cast<float>(rows - 1) / 2) * step.y};
    rects[static_cast<size_t>(i)]->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rects[static_cast<size_t>(i)]->anchoredPosition = at;
  }
}

void SetGunToggle::OnEnable() {
  if (gunToggle)
    gunToggle->onValueChanged.AddListener(
        engine::UiEvent<bool>::Listener::Bind(this, &SetGunToggle::OnToggleValueChange));
}

// Names the same object and method as OnEnable, so that the listener removed is the one added
// there.
void SetGunToggle::OnDisable() {
  if (gunToggle)
    gunToggle->onValueChanged.RemoveListener(
        engine::UiEvent<bool>::Listener::Bind(this, &SetGunToggle::OnToggleValueChange));
}

void SetGunToggle::Init(GunType type, const Datas::GunSo& gunData, engine::ToggleGroup* group,
                        std::function<void(GunType)> select) {
  gunType = type;
  if (nameGun) nameGun->text = gunData.gunName;
  if (gunToggle) {
    // Switched off without notifying, so building the list does not count as a choice.
    gunToggle->SetIsOnWithoutNotify(false);
    gunToggle->SetGroup(group);
  }
  if (icon) icon->spriteId = gunData.icon;
  Tessary::Data::DataManager* data = GameManager::ExistingData();
  // With no data manager the gun counts as not owned and stays locked.
  bool owned = data && data->HasUnlockGun(type);
  if (iconLock) iconLock->SetActive(!owned);
  // Only guns owned can be equipped.
  if (gunToggle) gunToggle->interactable = owned;
  onSelect = std::move(select);
}

void SetGunToggle::OnToggleValueChange(bool isOn) {
  // Going off is ignored, so moving from one gun to another reports only the new one.
  if (isOn && onSelect) onSelect(gunType);
}

void GunSelectPanel::RestoreValue() {
  listToggle.clear();
  if (selectToggleGroup) ClearChildren(selectToggleGroup->gameObject());
}

void GunSelectPanel::InitGunSelectPanel(const std::vector<GunToggleAndData>& list) {
  RestoreValue();
  if (!selectToggleGroup) return;
  engine::GameObject& container = selectToggleGroup->gameObject();
  auto& templates = world().Get<engine::Templates>();
  engine::Ref<GunSelectPanel> self = this;
  for (const GunToggleAndData& entry : list) {
    engine::GameObject* copy = templates.Instantiate(toggleTemplate, {0, 0, 0}, 0, &container);
    auto* toggle = copy ? copy->GetComponent<SetGunToggle>() : nullptr;
    if (!toggle) continue;
    // The toggle keeps this callback, so it holds the panel by Ref and tests it before the call.
    toggle->Init(entry.gunType, entry.gunSo, selectToggleGroup.Get(), [self](GunType type) {
      if (self) self->OnToggleSelect(type);
    });
    listToggle.emplace_back(toggle);
  }
  LayOutGrid(container, {330, 170}, 3);
}

void GunSelectPanel::SetGunSelect(CharacterType characterType) {
  // Comes first because it activates the panel, and a toggle listens for its value change only
  // between OnEnable and OnDisable.
  GoIn();
  Tessary::Data::DataManager* data = GameManager::ExistingData();
  Tessary::Data::CharacterData* hero = data ? data->GetCharacter(characterType) : nullptr;
  if (!hero || listToggle.empty()) return;
  for (auto& toggle : listToggle)
    if (toggle && toggle->gunType == hero->gunSecond && toggle->gunToggle)
      toggle->gunToggle->SetIsOn(true);
}

void GunSelectPanel::OnToggleSelect(GunType type) {
  if (menuSelectCharacter) menuSelectCharacter->OnChangeGun(type);
}

engine::Selectable* GunSelectPanel::FocusTarget() const {
  for (const auto& toggle : listToggle)
    if (toggle && toggle->gunToggle && toggle->gunToggle->isOn()) return toggle->gunToggle.Get();
  for (const auto& toggle : listToggle)
    if (toggle && toggle->gunToggle && toggle->gunToggle->interactable)
      return toggle->gunToggle.Get();
  return nullptr;
}

void GunSelectPanel::GoIn() {
  gameObject().SetActive(true);
  if (inOutUIAnimation) inOutUIAnimation->WindowIn(nullptr);
}

void GunSelectPanel::GoOut() {
  if (!inOutUIAnimation) {
    gameObject().SetActive(false);
    return;
  }
  engine::Ref<engine::GameObject> panel = &gameObject();
  // The panel is deactivated from the animation's callback, not at once, and it is held by Ref
  // because it may be gone by then.
  inOutUIAnimation->WindowOut([panel] {
    if (panel) panel->SetActive(false);
  });
}

}  // namespace Valdrin::UI
