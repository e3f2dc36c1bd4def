#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/CharacterSo.h"
#include "game/config/TemplatePairs.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Valdrin::Content {
struct GameContent;
}

namespace Valdrin::Prefabs {

// The playable heroes as templates, built from their records: the root (tag "Player", layer
// Player) carries the character controller, the sound source and the CharacterBase; the child
// "Skeleton" (feet at the capsule's bottom) carries the skeleton, its animation handle and event
// relay; "fxRun" is the running dust.
struct HeroTemplates {
  // The capsule: 8 units tall like the skeletons, centred on the root.
  static constexpr float kRadius = 1.2f;
  static constexpr float kHeight = 8;
  // The skeleton object's place under the root: the feet.
  static constexpr float kFeet = -4;
  static constexpr int kSortingLayer = 20;

  // The heroes that can be played; the others have records but no skeleton yet.
  static bool IsPlayable(CharacterType type);

  // Registers one template per playable hero under its skeleton's id ("hero.nova"), which is what
  // the menu record names. Heroes whose record or menu entry is missing are skipped with an error
  // line. Returns the pairs the DataManager looks heroes up by.
  static std::vector<Tessary::Data::CharacterTypeToTemplate> Register(
      engine::World& world, const Content::GameContent& content);
  // Fills `root` as the hero of `record` with the skeleton `skeletonId` (from the World's skeleton
  // library; without it the hero plays but draws nothing, after an error line).
  static void Build(engine::GameObject& root, const Datas::CharacterSo& record,
                    std::string_view skeletonId);
};

}  // namespace Valdrin::Prefabs
