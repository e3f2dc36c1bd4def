#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Valdrin::Maps {
struct SectionData;
}

namespace Valdrin::Prefabs {

// The level scene's speech bubble (its own canvas, under the HUD and the popups).
void BuildDialogueManager(engine::World& world);
// The section's dialogue areas and the speakers standing by them.
void BuildSectionDialogues(engine::GameObject& root, const Maps::SectionData& section);

}  // namespace Valdrin::Prefabs
