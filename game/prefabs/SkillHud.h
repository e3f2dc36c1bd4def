#pragma once

namespace engine {
class GameObject;
}

namespace Valdrin::Prefabs {

class UiKit;

// The gameplay screen's action and item buttons. Bottom right, around the fire button: jump,
// dash and skill (SkillBtn), each with its cooldown fill and seconds. Bottom middle: the row of
// the five item slots (health, shield, cloak, molotov, freeze bomb, as keys 1 to 5); an empty
// slot shows its frame, a held item its button and, for bombs, the throws left.
void BuildSkillHud(const UiKit& kit, engine::GameObject* hud);

}  // namespace Valdrin::Prefabs
