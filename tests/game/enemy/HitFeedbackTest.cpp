/*
 * Checks what the player sees when something is hit: the health bar's fill and label, the white
 * flash and the floating damage number. The bar is built by hand from bare renderers, while the
 * flash comes from a real bullet hitting a spawned beetle. The number's test reuses one pooled
 * object to show that a life cut short leaves nothing behind.
 */
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "game/animation/ChangeColorMaterial.h"
#include "game/enemy/DamageText.h"
#include "game/enemy/HealthBar.h"
#include "tests/game/enemy/GroundEnemyFixture.h"

namespace enemy_test {
namespace {

using Tessary::Utilities::Extentions;
using Valdrin::DamageText;
using Valdrin::HealthBar;
using Valdrin::SpriteNumber;

TEST_F(GroundEnemyTest, TheHealthBarSlidesToTheShareLeftAndItsLabelSaysImmortalAtZeroOrBelow) {
  engine::GameObject* o = world.CreateObject("Bar");
  auto* fill = o->AddComponent<engine::SpriteRenderer>();
  auto* label = o->AddComponent<engine::TextRenderer>();
  auto* bar = o->AddComponent<HealthBar>();
  bar->fillImg = fill;
  bar->currentHpTxt = label;
  struct Case {
    int hp;
    const char* text;
    float fill;
  };
  // The share is hp / 100 and is not clamped, so -5 gives -0.05 while the label already reads as
  // it does for 0.
  for (Case c : {Case{42, "42", 0.42f}, Case{0, "Immortal!", 0}, Case{-5, "Immortal!", -0.05f}}) {
    SCOPED_TRACE(c.hp);
    bar->UpdateHpBar(c.hp, 100);
    EXPECT_EQ(label->text, c.text);
    // The label is checked at once, but the fill slides to its target and is compared only after
    // the slide has ended.
    Seconds(HealthBar::kFillSeconds + 0.05f);
    EXPECT_NEAR(fill->fillAmount, c.fill, 1e-4);
  }
}

TEST_F(GroundEnemyTest, AHitFlashesWhiteShowsItsDamageAndTheFlashEnds) {
  EnemyBase* e = SpawnEnemy("enemy.thornBeetle", {-40, 0});
  Seconds(1.2f);
  // The flash is recognised by the material having a "_Black" override at all; the colour read
  // into dark is ignored.
  auto White = [&] {
    engine::Color dark;
    return e->changeColorMaterial->Overrides().TryGetColor("_Black", dark);
  };
  Fire("bullet.assaultRifle", {-46, 1.7f}, {-40, 1.7f}, 7);
  ASSERT_GT(FramesUntil([&] { return e->currentHp < e->hp; }, 60), 0);
  EXPECT_TRUE(White());
  bool shown = false;
  for (SpriteNumber* n : world.FindObjectsOfType<SpriteNumber>()) shown = shown || n->text == "7";
  EXPECT_TRUE(shown) << "the damage number";
  Seconds(0.25f);
  EXPECT_FALSE(White());
}

TEST_F(GroundEnemyTest, ADamageNumberCutShortByAnEmptiedPoolDoesNotDespawnItsNextLife) {
  engine::GameObject* first = Extentions::SpawnText({0, 0, 0});
  first->GetComponent<DamageText>()->ShowDamage(12, false);
  Seconds(0.5f);
  Pool().DespawnAll(Extentions::kSpawnPool);
  engine::GameObject* next = Extentions::SpawnText({5, 0, 0});
  ASSERT_EQ(next, first) << "the same copy, reused";
  next->GetComponent<DamageText>()->ShowDamage(99, true);
  // A life lasts between 0.7 and 1.1 s, as the checks here show. The first began 0.5 s before this
  // one, so a leftover timer would fire 0.2 to 0.6 s into the new life, before this check.
  Seconds(0.7f);
  EXPECT_TRUE(next->activeSelf()) << "the old shake would have ended here";
  EXPECT_FLOAT_EQ(next->GetComponentInChildren<SpriteNumber>()->transform().LocalScale().x, 1.5f);
  Seconds(0.4f);
  EXPECT_FALSE(next->activeSelf()) << "gone after its own life";
}

}  // namespace
}  // namespace enemy_test
