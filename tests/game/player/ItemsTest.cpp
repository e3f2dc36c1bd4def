/*
 * Plays item pickups and item keys against a hero on the combat map and checks the effect, the
 * button's visibility and the run report together. A pickup goes through OnGotActiveSkill, which
 * shows the item's button; a key press then spends a use, and the button hides when the uses run
 * out. The HUD is built in the fixture's constructor, so it is there before a test spawns its
 * hero.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/enemy/EnemyBase.h"
#include "game/player/FreezeBomb.h"
#include "game/player/MolotovBullet.h"
#include "game/prefabs/SkillHud.h"
#include "game/prefabs/UiKit.h"
#include "tests/game/player/SkillFixture.h"

namespace hero_test {
namespace {

using Valdrin::ItemType;
using Valdrin::Controls::kItems;
using Valdrin::Player::ItemSkillBtn;

// The gameplay screen's item row over the combat map: the hero takes its buttons.
class ItemTest : public SkillTest {
 protected:
  ItemTest() {
    engine::GameObject* canvas = world.CreateObject("Hud");
    canvas->AddComponent<engine::Canvas>();
    Valdrin::Prefabs::BuildSkillHud(Valdrin::Prefabs::UiKit(world), canvas);
  }

  template <class T>
  int Active() {
    // The sum counts objects active in the hierarchy, so a projectile that exists but is switched
    // off does not count as thrown.
    int n = 0;
    for (T* t : world.FindObjectsOfType<T>()) n += t->gameObject().activeInHierarchy();
    return n;
  }
  std::string AmountText(ItemSkillBtn* b) { return b->amountText->text; }
};

TEST_F(ItemTest, AnItemKeyPressedWithNoneOfThatItemLeftDoesNothing) {
  SpawnHero(CharacterType::LunaShadow);
  ASSERT_NE(hero->healthItemSkill->amountText.Get(), nullptr) << "the screen's buttons are used";
  // Lowered by hand so that an unwanted heal would show as a change from 50.
  hero->CurrentHp = 50;
  for (std::string_view key : kItems) {
    SCOPED_TRACE(key);
    Press(key);
    Frames(40);
  }
  EXPECT_EQ(Report("itemsUsed"), 0);
  EXPECT_EQ(hero->CurrentHp, 50);
  EXPECT_FALSE(hero->isImmortal);
  EXPECT_FALSE(hero->IsInvisible);
  EXPECT_EQ(Active<Valdrin::MolotovBullet>() + Active<Valdrin::Player::FreezeBomb>(), 0);

  // A molotov serves two throws, then its button goes and the next item can be taken.
  ASSERT_TRUE(hero->CanGetItem());
  hero->OnGotActiveSkill(ItemType::molotov);
  ItemSkillBtn* molotov = hero->molotovItemSkill.Get();
  ASSERT_TRUE(molotov->gameObject().activeSelf());
  EXPECT_EQ(AmountText(molotov), "x2");
  EXPECT_FALSE(hero->CanGetItem());
  hero->OnGotActiveSkill(ItemType::health);
  EXPECT_FALSE(hero->healthItemSkill->gameObject().activeSelf()) << "one kind at a time";
  // The label is read after each throw: x2 becomes x1, then x0, and the button is hidden after the
  // second.
  for (const char* shown : {"x1", "x0"}) {
    Press(kItems[3]);
    ASSERT_GT(FramesUntil([&] { return Active<Valdrin::MolotovBullet>() > 0; }, 60), 0) << shown;
    EXPECT_EQ(AmountText(molotov), shown);
    // Gives the bullet time to go; one that was still active would satisfy the next pass's wait
    // without a new throw.
    Frames(60);
  }
  EXPECT_FALSE(molotov->gameObject().activeSelf());
  EXPECT_TRUE(hero->CanGetItem());
  Press(kItems[3]);
  Frames(60);
  EXPECT_EQ(UsedOf("molotov"), 2);
  EXPECT_EQ(Report("itemsUsed"), 2);

  // One health item, one click: it heals once and goes; a second pickup shows it again.
  for (int pickup = 1; pickup <= 2; ++pickup) {
    hero->OnGotActiveSkill(ItemType::health);
    ASSERT_TRUE(hero->healthItemSkill->gameObject().activeSelf());
    int before = hero->CurrentHp;
    Press(kItems[0]);
    Frames(2);
    // The heal is a tenth of Hp in whole numbers. With an Hp of 100 that is 10, so 50 becomes 60
    // on the first pass and 70 on the second.
    EXPECT_EQ(hero->CurrentHp, before + hero->Hp / 10);
    EXPECT_FALSE(hero->healthItemSkill->gameObject().activeSelf());
  }
  EXPECT_EQ(UsedOf("health"), 2);
}

TEST_F(ItemTest, AnItemUsedByADeadHeroDoesNothing) {
  SpawnHero(CharacterType::Nova);
  hero->OnGotActiveSkill(ItemType::shield);
  Kill();
  Press(kItems[1]);
  Frames(2);
  EXPECT_FALSE(hero->isImmortal);
  // The item is kept, not spent: the button stays although its key was pressed.
  EXPECT_TRUE(hero->shieldItemSkill->gameObject().activeSelf());
  EXPECT_EQ(Report("itemsUsed"), 0);
}

TEST_F(ItemTest, TheFreezeBombFreezesTheFirstEnemyItTouchesForThreeSeconds) {
  SpawnHero(CharacterType::SergeantSteel);
  // Created inactive so that the layer, collider and speed are all set before the enemy becomes
  // active.
  engine::GameObject* o = world.CreateObject("Enemy", nullptr, false);
  o->layer = Valdrin::Layers::Enemy;
  o->transform().SetPosition({-12, 2, 0});
  o->AddComponent<engine::BoxCollider>()->size = {2, 4};
  auto* enemy = o->AddComponent<Valdrin::Enemy::EnemyBase>();
  enemy->moveSpeed = 5;
  o->SetActive(true);

  hero->OnGotActiveSkill(ItemType::freezeBomb);
  Press(kItems[4]);
  ASSERT_GT(FramesUntil([&] { return enemy->IsFrozen(); }, 120), 0);
  EXPECT_EQ(enemy->moveSpeed, 0);
  Frames(1);
  EXPECT_EQ(Active<Valdrin::Player::FreezeBomb>(), 0) << "one enemy per bomb";
  // Three seconds at 60 frames each are 180; the margin of 3 covers the frame already run since
  // the freeze was seen.
  int frames = FramesUntil([&] { return !enemy->IsFrozen(); }, 400);
  EXPECT_NEAR(frames, 180, 3);
  EXPECT_EQ(enemy->moveSpeed, 5);

  // The second throw meets nobody and goes off after its lifetime, freezing nothing.
  o->transform().SetPosition({-100, 40, 0});
  Press(kItems[4]);
  // The bomb must be seen active first, otherwise the wait for none would succeed before the throw
  // had happened.
  ASSERT_GT(FramesUntil([&] { return Active<Valdrin::Player::FreezeBomb>() > 0; }, 60), 0);
  ASSERT_GT(FramesUntil([&] { return Active<Valdrin::Player::FreezeBomb>() == 0; }, 300), 0);
  EXPECT_FALSE(enemy->IsFrozen());
  EXPECT_FALSE(hero->freezeBombItemSkill->gameObject().activeSelf());
  EXPECT_EQ(UsedOf("freezeBomb"), 2);
}

}  // namespace
}  // namespace hero_test
