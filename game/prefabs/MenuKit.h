#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "game/prefabs/UiKit.h"
#include "game/ui/menus/MenuRecords.h"

namespace engine {
class GameObject;
class SkeletonGraphic;
class Toggle;
}  // namespace engine

namespace Valdrin::UI {
class CurrencyBar;
class MenuFx;
}  // namespace Valdrin::UI

// Pieces the meta-game menus share: the currency bar, the back button, card toggles, captioned
// values and the hero stage.
namespace Valdrin::Prefabs::MenuKit {

inline constexpr glm::vec2 kTopLeft{0, 0};
inline constexpr glm::vec2 kTopRight{1, 0};
inline constexpr glm::vec2 kTopCentre{0.5f, 0};

// Pins a control to a point of its parent instead of its centre.
void AnchorTo(engine::GameObject* control, glm::vec2 anchor);
void Title(const UiKit& kit, engine::GameObject* root, std::string text);
// The currency bar at the top right, `rightInset` from the right edge to its right side.
UI::CurrencyBar* AddCurrencyBar(const UiKit& kit, engine::GameObject* root, float rightInset = 50);
// The painted backdrop every meta-game menu stands on.
void Backdrop(const UiKit& kit, engine::GameObject* root);
// A card that is a toggle: a background, a gold frame shown while on. The card's contents go on
// the returned toggle's object; a lock goes on `root`, over it.
engine::Toggle* CardToggle(const UiKit& kit, engine::GameObject* root, glm::vec2 size);
// A caption over a value; returns the value's label.
engine::Text* Stat(const UiKit& kit, engine::GameObject* parent, std::string name,
                   std::string caption, glm::vec2 pos, glm::vec2 size);
// A UI skeleton in a box whose centre is the hero's feet.
engine::SkeletonGraphic* HeroGraphic(const UiKit& kit, engine::GameObject* parent, std::string name,
                                     glm::vec2 feet, float scale);
// A burst image that plays over something.
UI::MenuFx* Fx(const UiKit& kit, engine::GameObject* parent, std::string name, std::string spriteId,
               glm::vec2 pos, glm::vec2 size);
// A row of small star images (off under on), returned as the "on" objects.
std::vector<engine::GameObject*> Stars(const UiKit& kit, engine::GameObject* parent, glm::vec2 pos,
                                       int count, float size);

// The records of the run's content, in display order.
std::vector<UI::CharacterToggleAndData> CharacterEntries(engine::World& world);
std::vector<UI::GunToggleAndData> GunEntries(engine::World& world);

}  // namespace Valdrin::Prefabs::MenuKit
