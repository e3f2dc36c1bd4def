/*
 * Builds the playable heroes from their character and menu records. Register checks that a hero
 * has both records and a skeleton id, then stores a closure under that id, and the closure calls
 * Build with the root object it is given. Build puts the capsule, skeleton, dust, controller and
 * weapons on that root in an order that matters, since later steps use objects made by earlier
 * ones. The returned pairs tie each registered hero type to its template id.
 */
#include "game/prefabs/HeroTemplates.h"

#include <string>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "game/animation/AnimationSkeletonEvent.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/config/ContentLoader.h"
#include "game/config/Layers.h"
#include "game/player/ActiveEnemy.h"
#include "game/player/CharacterBase.h"
#include "game/prefabs/CombatTemplates.h"
#include "game/prefabs/EffectTemplates.h"
#include "game/prefabs/SkillTemplates.h"

namespace Valdrin::Prefabs {

namespace {

using Tessary::Audio::SoundID;

struct HeroSounds {
  SoundID skill;
  SoundID die;
};

// LunaShadow has no case of its own and takes the default, as does a type that is not playable, so
// a valid pair of sounds comes back for any input.
HeroSounds SoundsOf(CharacterType type) {
  switch (type) {
    case CharacterType::Nova:
      return {SoundID::PlayerChar2Skill, SoundID::PlayerChar2Die};
    case CharacterType::SergeantSteel:
      return {SoundID::PlayerChar3Skill, SoundID::PlayerChar3Die};
    default:
      return {SoundID::PlayerChar1Skill, SoundID::PlayerChar1Die};
  }
}

// The state names of the record, each played by the skeleton's animation of the same name, plus
// the overlays that guns, items and the death use.
void FillStateTable(Tessary::AnimationUtilities::SkeletonAnimationHandle& handle,
                    const Datas::CharacterSo& c) {
  // The list holds pointers into the record, which avoids copying the strings. Names are not
  // filtered, so an empty or repeated one in the record becomes an entry too.
  for (const std::string* name : {&c.idle, &c.walk, &c.run, &c.runback, &c.crouch, &c.raise,
                                  &c.fall, &c.dash, &c.slide, &c.dead, &c.shoot, &c.animAimName})
    handle.statesAndAnimations.push_back({*name, *name});
  for (const char* name : {"reload", "throw_bomb"})
    handle.statesAndAnimations.push_back({name, name});
}

}  // namespace

// Register loops over its own list of the same three types, so a new playable hero has to be added
// in both places.
bool HeroTemplates::IsPlayable(CharacterType type) {
  return type == CharacterType::LunaShadow || type == CharacterType::Nova ||
         type == CharacterType::SergeantSteel;
}

void HeroTemplates::Build(engine::GameObject& root, const Datas::CharacterSo& record,
                          std::string_view skeletonId) {
  engine::World& world = root.world();
  root.tag = "Player";
  root.layer = Valdrin::Layers::Player;
  auto* controller = root.AddComponent<engine::CharacterController>();
  controller->radius = kRadius;
  controller->height = kHeight;
  root.AddComponent<engine::AudioSource>();

  engine::GameObject* body = world.CreateObject("Skeleton", &root);
  // The capsule is 8 tall and centred on the root, so it reaches from -4 to 4. Putting the
  // skeleton's origin at -4 stands it on the capsule's bottom.
  body->transform().SetLocalPosition({0, kFeet, 0});
  auto& library = world.Get<engine::SkeletonLibrary>();
  // A root set earlier stays in force. This has to come before the lookup, which needs to know
  // where the skeletons are.
  if (library.Root().empty()) library.SetRoot(VALDRIN_ASSETS_DIR "/skeletons");
  // Only the drawing component depends on the data. The handle and the relay below are added
  // either way.
  if (auto data = library.TryGet(skeletonId)) {
    auto* skeleton = body->AddComponent<engine::SkeletonAnimation>();
    skeleton->Initialize(data, "basic");
    skeleton->sortingLayer = kSortingLayer;
  }
  auto* handle = body->AddComponent<Tessary::AnimationUtilities::SkeletonAnimationHandle>();
  FillStateTable(*handle, record);
  auto* relay = body->AddComponent<Tessary::AnimationUtilities::AnimationSkeletonEvent>();
  relay->events = {{"shot", "Ondaming"}, {"throw", "throw_bomb"}};

  engine::GameObject* fxRun = world.CreateObject("fxRun", &root, false);
  fxRun->transform().SetLocalPosition({0, kFeet, 0});
  EffectTemplates::AddRunDust(*fxRun);

  auto* hero = SkillTemplates::AddHeroController(root, record.characterType);
  hero->feetOffset = {0, kFeet, 0};
  hero->characterData = record;
  hero->fxRun = fxRun;
  hero->charSkill = SoundsOf(record.characterType).skill;
  hero->charDie = SoundsOf(record.characterType).die;
  // ArmHero gets nothing but the root, so whatever it needs of the hero has to be on it by now.
  CombatTemplates::ArmHero(root);
  root.AddComponent<Player::Controller::ActiveEnemy>()->hitLayers = engine::LayerBit(Layers::EnemyMarker);
}

std::vector<Tessary::Data::CharacterTypeToTemplate> HeroTemplates::Register(
    engine::World& world, const Content::GameContent& content) {
  std::vector<Tessary::Data::CharacterTypeToTemplate> pairs;
  auto& templates = world.Get<engine::Templates>();
  for (CharacterType type :
       {CharacterType::LunaShadow, CharacterType::Nova, CharacterType::SergeantSteel}) {
    const Datas::CharacterSo* record = content.FindCharacter(type);
    const Datas::CharacterUISo* menu = content.FindCharacterMenu(type);
    // The order of the tests matters: `menu` is read only once it is known not to be null. A hero
    // who fails is left out while the others go on, so without Nova's menu entry the result holds
    // two pairs.
    if (!record || !menu || menu->skeletonData.empty()) {
      world.log().Error(
          "No hero template for {}: its record or its menu entry with a skeleton is missing",
          EnumName(type));
      continue;
    }
    // The closure runs later than this loop, so it keeps its own copies of the record and the
    // skeleton id instead of pointers into `content`.
    templates.Register(menu->skeletonData,
                       [record = *record, skeleton = menu->skeletonData](engine::GameObject& root) {
                         Build(root, record, skeleton);
                       });
    // Reached only after the registration above, so a pair never names a hero template that was
    // skipped.
    pairs.push_back({type, menu->skeletonData});
  }
  return pairs;
}

}  // namespace Valdrin::Prefabs
