/*
 * Builds heroes from content records and follows them through the fixture's world: registering
 * templates, instantiating one, running frames and reading state from the hero that results. The
 * cases cover content that is complete, content that lacks a menu entry, and a scene that already
 * holds a jump button. The fixture's helpers act on its `hero` pointer, so a test that
 * instantiates a template itself has to set that pointer before it calls them.
 */
#include <algorithm>

#include "HeroFixture.h"
#include "engine/core/Templates.h"
#include "engine/physics/CharacterController.h"
#include "game/config/ContentLoader.h"
#include "game/level/LevelHero.h"
#include "game/player/SkillBtn.h"

namespace hero_test {
namespace {

using Valdrin::Prefabs::HeroTemplates;

TEST_F(HeroTest, EachPlayableHeroIsATemplateBuiltFromItsRecord) {
  auto content = Valdrin::Content::LoadContent(VALDRIN_ASSETS_DIR);
  ASSERT_TRUE(content.Ok());
  auto pairs = HeroTemplates::Register(world, content.content);
  ASSERT_EQ(pairs.size(), 3u);
  auto& templates = world.Get<engine::Templates>();
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.characterTemplate);
    const auto* record = content.content.FindCharacter(pair.characterType);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(pair.characterTemplate,
              content.content.FindCharacterMenu(pair.characterType)->skeletonData);
    engine::GameObject* root = templates.Instantiate(pair.characterTemplate, {0, 4.3f, 0});
    ASSERT_NE(root, nullptr);
    hero = root->GetComponent<CharacterBase>();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(root->tag, "Player");
    EXPECT_EQ(CharacterBase::instance(), hero);
    EXPECT_EQ(Valdrin::Maps::CurrentHero(world), hero);
    ASSERT_NE(Skeleton(), nullptr);
    EXPECT_TRUE(Skeleton()->IsValid());
    Frames(5);
    EXPECT_FLOAT_EQ(hero->RunSpeed, record->runSpeed);
    EXPECT_EQ(hero->characterData.jumpSpeed, record->jumpSpeed);
    Press(Valdrin::Controls::kJump);
    // The wait stops on the first frame that shows Rise, so the speed read next is still the full
    // jumpSpeed; a frame later gravity would have reduced it.
    ASSERT_GT(FramesUntil([&] { return hero->currentState == CharacterState::Rise; }, 10), 0);
    EXPECT_FLOAT_EQ(hero->velocity.y, record->jumpSpeed);
    // The hero has to be gone at once, because the next pass expects instance() and CurrentHero()
    // to name its own hero.
    world.DestroyImmediate(root);
    EXPECT_EQ(CharacterBase::instance(), nullptr);
    EXPECT_EQ(Valdrin::Maps::CurrentHero(world), nullptr);
  }
  EXPECT_FALSE(templates.Has("hero.baronVerdehile"));
}

TEST_F(HeroTest, AHeroWithoutAMenuEntryGetsNoTemplateAndAnErrorLine) {
  Valdrin::Content::GameContent content;
  content.characters.push_back({});  // Luna Shadow's record, but no menu entry naming a skeleton
  engine::LogCapture log(world.log());
  EXPECT_TRUE(HeroTemplates::Register(world, content).empty());
  EXPECT_TRUE(world.Get<engine::Templates>().Names().empty());
  EXPECT_GE(log.Lines().size(), 3u);
}

TEST_F(HeroTest, OnScreenActionButtonsOfTheSceneAreWiredAndForwardPointerPresses) {
  // The HUD button exists before the hero is spawned, so the hero can adopt it instead of making
  // its own.
  engine::GameObject* hud = world.CreateObject("Hud");
  auto* jump = world.CreateObject("Jump", hud)->AddComponent<Valdrin::Player::SkillBtn>();
  jump->type = SkillType::jump;
  jump->control = "NoSuchControl";  // only the pointer presses it
  SpawnStanding(0);
  EXPECT_EQ(hero->skillJump.Get(), jump);
  // The hero made its own dash and skill buttons, listening to their Input controls.
  ASSERT_TRUE(hero->skillBtn1);
  EXPECT_EQ(hero->skillBtn1->type, SkillType::dash);
  EXPECT_EQ(hero->skillBtn2->type, SkillType::skill);

  Press(Valdrin::Controls::kJump);
  Frames(3);
  EXPECT_LT(Feet(), 0.2f) << "the Input button is not this button's control";

  jump->OnPointerDown({});
  Frames(2);  // the jump leaves the ground on the first, shows as a rise on the next
  EXPECT_EQ(hero->currentState, CharacterState::Rise);
  ASSERT_GT(FramesUntil([&] { return Grounded(); }), 0);

  hero->DisablePlayerControl();
  jump->OnPointerDown({});
  // Read with no frame in between: the pointer press itself must leave inputJump unset while
  // control is disabled.
  EXPECT_FALSE(hero->inputJump);
}

}  // namespace
}  // namespace hero_test
