/*
 * Dresses a test skeleton with gun sprites and tints another, reading the results straight from
 * the skeletons without drawing. In the fixture one EquipSystem serves two targets built on the
 * same skeleton data: Equip() changes the actor in the world and EquipUI() the portrait. The
 * colour test stands apart and looks at the override table that ChangeColorMaterial writes on its
 * SkeletonAnimation.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "game/animation/ChangeColorMaterial.h"
#include "game/animation/EquipSystem.h"
#include "tests/engine/animation/TestSkeleton.h"

using namespace engine;
using namespace Tessary::AnimationUtilities;

namespace {

// A hero-like actor: the probe skeleton, its equipment visuals, a UI portrait and the system.
class EquipTest : public ::testing::Test {
 protected:
  EquipTest() {
    world.time().deterministic = true;
    world.log().SetConsoleOutput(false);
    data = animtest::LoadTestSkeleton();
    GameObject* actor = world.CreateObject("hero");
    anim = actor->AddComponent<SkeletonAnimation>();
    anim->Initialize(data);
    visuals = actor->AddComponent<EquipsVisualsComponent>();
    visuals->skeletonAnimation = anim;
    visuals->templateSkinName() = "default";
    GameObject* portrait = world.CreateObject("portrait");
    graphic = portrait->AddComponent<SkeletonGraphic>();
    graphic->Initialize(data);
    visualsUI = portrait->AddComponent<EquipsVisualsUIComponent>();
    system = actor->AddComponent<EquipSystem>();
    system->skeletonData = data;
    // Ties the Gun type to the template attachment "gun" (the last name) in the default skin. A
    // new gun takes its width from that template, so the entry must name one that exists.
    system->equippables = {{EquipSystem::EquipType::Gun, "gun", "default", "gun"}};
    system->target = visuals;
    system->targetUI = visualsUI;
  }
  // What the gun slot shows now. The tests compare these pointers, so equality means the very same
  // attachment object and not merely one with the same sprite.
  const Attachment* Gun(Skeleton& s) { return s.FindSlot("gun")->attachment; }

  World world;
  std::shared_ptr<const SkeletonData> data;
  SkeletonAnimation* anim = nullptr;
  EquipsVisualsComponent* visuals = nullptr;
  SkeletonGraphic* graphic = nullptr;
  EquipsVisualsUIComponent* visualsUI = nullptr;
  EquipSystem* system = nullptr;
};

TEST_F(EquipTest, EquippingShowsOnlyTheLatestGunAndReusesAttachments) {
  world.Get<UiSystem>().RegisterSpriteSize("gun.shotGun", {128, 64});
  EquipSystem::EquipAsset shotgun{EquipSystem::EquipType::Gun, "gun.shotGun", "Shotgun"};
  EquipSystem::EquipAsset rifle{EquipSystem::EquipType::Gun, "gun.sniperRifle", "Sniper"};
  system->Equip(shotgun);
  const Attachment* first = Gun(*anim->skeleton());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->spriteId, "gun.shotGun");
  EXPECT_FLOAT_EQ(first->size.x, 0.5f) << "the template's width";
  // The registered sprite is 128 by 64, so the height is 0.5 * 64 / 128 = 0.25.
  EXPECT_FLOAT_EQ(first->size.y, 0.25f) << "the sprite's proportions";
  EXPECT_EQ(anim->skeleton()->CurrentSkin()->Name(), "Equips");

  system->Equip(rifle);
  EXPECT_EQ(Gun(*anim->skeleton())->spriteId, "gun.sniperRifle");
  EXPECT_EQ(anim->skeleton()->CurrentSkin()->Size(), visuals->equipsSkin()->Size());
  system->Equip(shotgun);
  EXPECT_EQ(Gun(*anim->skeleton()), first) << "the cached attachment";
  // Three Equip() calls with two different sprites leave two cache entries, as the second shotgun
  // call made no new one.
  EXPECT_EQ(system->CachedAttachmentCount(), 2u);

  system->EquipUI(rifle);
  EXPECT_EQ(Gun(*graphic->skeleton())->spriteId, "gun.sniperRifle");
  EXPECT_EQ(Gun(*anim->skeleton()), first) << "the UI skeleton is dressed apart";

  system->Done();
  EXPECT_EQ(anim->skeleton()->CurrentSkin()->Name(), "Repacked skin");
  EXPECT_EQ(Gun(*anim->skeleton()), first) << "collecting the skins keeps what shows";
}

TEST_F(EquipTest, MissingHookOrTemplateChangesNothing) {
  const Attachment* before = Gun(*anim->skeleton());
  system->equippables = {{EquipSystem::EquipType::Gun, "gun", "default", "missing"}};
  // Capturing starts after the setup, so the two lines counted below are one for the missing
  // template and one for the empty equippables list.
  LogCapture log(world.log());
  system->Equip({EquipSystem::EquipType::Gun, "gun.shotGun", ""});
  system->equippables.clear();
  system->Equip({EquipSystem::EquipType::Gun, "gun.shotGun", ""});
  EXPECT_EQ(Gun(*anim->skeleton()), before);
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(ChangeColorMaterial, OverridesAddUpAndResetRemovesThemAll) {
  World world;
  GameObject* go = world.CreateObject("hero");
  auto* anim = go->AddComponent<SkeletonAnimation>();
  anim->Initialize(animtest::LoadTestSkeleton());
  auto* colors = go->AddComponent<ChangeColorMaterial>();
  colors->targetColor = Color::Rgb(0x9BE7FF);
  Color c;

  // Opacity goes into the alpha of "_Color" and the flash into "_Black". As they are separate
  // properties, fade and flash can run together without overwriting each other.
  colors->ChangeOpacity(0.3f);  // the cloak
  colors->ChangeColorToWhite();  // a hit flash on top
  ASSERT_TRUE(anim->GetColorOverrides().TryGetColor("_Color", c));
  EXPECT_FLOAT_EQ(c.a, 0.3f);
  ASSERT_TRUE(anim->GetColorOverrides().TryGetColor("_Black", c));
  EXPECT_EQ(c, Color::White());

  // Full opacity is stored as an override with alpha 1, not taken out of the table; ResetColor()
  // is what empties it.
  colors->ChangeOpacity(1);
  ASSERT_TRUE(anim->GetColorOverrides().TryGetColor("_Color", c));
  EXPECT_FLOAT_EQ(c.a, 1);
  EXPECT_TRUE(anim->GetColorOverrides().TryGetColor("_Black", c)) << "white stays";

  colors->ResetColor();  // the end of a flash also ends a fade
  EXPECT_TRUE(anim->GetColorOverrides().Empty());

  colors->ChangeColor();
  ASSERT_TRUE(anim->GetColorOverrides().TryGetColor("_Color", c));
  EXPECT_EQ(c, Color::Rgb(0x9BE7FF));
}

}  // namespace
