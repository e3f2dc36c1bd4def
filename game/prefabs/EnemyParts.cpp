/*
 * Supplies the child objects that enemy templates have in common: a plain child, an animated
 * skeleton and a health bar. AddSkeleton hangs the animation and the components that work with it
 * on a single "Skeleton" child, while AddHealthBar makes a backing sprite with a fill sprite that
 * HealthBar drives. All of them work on a root that the caller has already created.
 */
#include "game/prefabs/EnemyParts.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/animation/AnimationSkeletonEvent.h"
#include "game/animation/ChangeColorMaterial.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/enemy/HealthBar.h"
#include "game/prefabs/EnemyTemplates.h"

namespace Valdrin::Prefabs::EnemyParts {

using engine::GameObject;

GameObject* Child(GameObject& parent, const char* name, glm::vec2 at) {
  GameObject* o = parent.world().CreateObject(name, &parent);
  o->transform().SetLocalPosition({at, 0});
  return o;
}

// Adds exactly one child to the root.
void AddSkeleton(GameObject& root, std::string_view skeletonId,
                 std::initializer_list<const char*> states) {
  engine::World& world = root.world();
  GameObject* body = Child(root, "Skeleton", {0, 0});
  auto& library = world.Get<engine::SkeletonLibrary>();
  // The default folder is set only if none has been chosen, so a root set earlier stays in force.
  if (library.Root().empty()) library.SetRoot(VALDRIN_ASSETS_DIR "/skeletons");
  // An unknown skeleton leaves out only the SkeletonAnimation. The handle, the event relay and the
  // tint are still added, so the template can be built without the art.
  if (auto data = library.TryGet(skeletonId)) {
    auto* skeleton = body->AddComponent<engine::SkeletonAnimation>();
    skeleton->Initialize(data);
    skeleton->sortingLayer = EnemyTemplates::kSortingLayer;
  }
  auto* handle = body->AddComponent<Tessary::AnimationUtilities::SkeletonAnimationHandle>();
  for (const char* state : states) handle->statesAndAnimations.push_back({state, state});
  body->AddComponent<Tessary::AnimationUtilities::AnimationSkeletonEvent>()->events = {
      {"blow", "Ondaming"}};
  // Ice: the tint of a slowing hit.
  body->AddComponent<Tessary::AnimationUtilities::ChangeColorMaterial>()->targetColor =
      engine::Color::Rgb(0x9BE7FF);
}

void AddHealthBar(GameObject& root, float height) {
  // The bar floats 0.9 above the given height: a body 3.4 tall has it at 4.3.
  GameObject* bar = Child(root, "HealthBar", {0, height + 0.9f});
  auto* back = bar->AddComponent<engine::SpriteRenderer>();
  back->spriteId = "hp.back";
  back->size = {2.8f, 0.55f};
  back->sortingLayer = EnemyTemplates::kBarSortingLayer;
  GameObject* fillObject = Child(*bar, "Fill", {0, 0});
  auto* fill = fillObject->AddComponent<engine::SpriteRenderer>();
  fill->spriteId = "hp.fill";
  fill->size = {2.5f, 0.3f};
  fill->sortingLayer = EnemyTemplates::kBarSortingLayer;
  // Both sprites share a sorting layer, so the order keeps the fill in front. The backing shows as
  // a rim of 0.15 at the ends and 0.125 above and below.
  fill->orderInLayer = 1;
  bar->AddComponent<HealthBar>()->fillImg = fill;
}

}  // namespace Valdrin::Prefabs::EnemyParts
