#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/NavigationControls.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/bot/AutoPlayer.h"
#include "game/player/BoosterManager.h"
#include "game/player/CharacterBase.h"
#include "game/player/GunBase.h"
#include "game/prefabs/CombatTemplates.h"
#include "game/prefabs/HeroTemplates.h"
#include "game/ui/GamePlay.h"
#include "game/ui/menus/BoosterClaimedRoot.h"
#include "game/ui/menus/MenuFixture.h"
#include "game/ui/menus/PopUpSelectBooster.h"
#include "game/wiring/BotEyes.h"

namespace {

namespace UI = Valdrin::UI;
using Valdrin::Player::Controller::BoosterManager;
using Valdrin::Player::Controller::CharacterBase;

// A level in play as far as the booster choice cares: the game's windows, the level's booster
// manager and a hero with its guns standing on a floor.
struct BoosterPopup : ::testing::Test {
  BoosterPopup() {
    for (const char* clip : {"booster.offer", "booster.choose", "booster.claim"})
      game.world->Get<engine::Audio>().RegisterClip(clip, 0.3);
    game.Start();
    engine::World& w = *game.world;
    const auto& content = w.Get<Valdrin::Content::LoadedContent>().content;
    Valdrin::Prefabs::CombatTemplates::Register(w, content);
    engine::GameObject* floor = w.CreateObject("Floor");
    floor->layer = 8;
    floor->transform().SetPosition({0, -1, 0});
    floor->AddComponent<engine::BoxCollider>()->size = {200, 2};
    manager = w.CreateObject("BoosterManager")->AddComponent<BoosterManager>();
    Valdrin::Datas::CharacterSo record = *content.FindCharacter(CharacterType::LunaShadow);
    record.gunDefault = GunType::AssaultRifle;
    engine::GameObject* root = w.CreateObject("Hero", nullptr, false);
    root->transform().SetPosition({0, 0.2f - Valdrin::Prefabs::HeroTemplates::kFeet, 0});
    Valdrin::Prefabs::HeroTemplates::Build(*root, record, "hero.lunaShadow");
    root->SetActive(true);
    hero = root->GetComponent<CharacterBase>();
    game.Seconds(0.3f);
  }

  UI::PopUpSelectBooster* Open() {
    // As the level host opens it for a booster pickup.
    auto* popup = game.ui->ShowPopUp<UI::PopUpSelectBooster>(nullptr, true);
    game.Seconds(0.7f);
    return popup;
  }
  std::vector<UI::BoosterSelectView*> Cards(UI::PopUpSelectBooster* popup) {
    std::vector<UI::BoosterSelectView*> shown;
    for (auto& card : popup->boosterSelectViews)
      if (card->gameObject().activeInHierarchy()) shown.push_back(card.Get());
    return shown;
  }
  bool ContinueShown(UI::PopUpSelectBooster* popup) {
    return popup->continueButton->gameObject().activeInHierarchy();
  }
  static glm::vec2 Centre(engine::Component* c) {
    glm::vec2 min, max;
    c->gameObject().GetComponent<engine::UiRect>()->CanvasRect(min, max);
    return (min + max) / 2.0f;
  }
  void Tap(int pointer, engine::Component* c) {
    auto& ui = game.world->Get<engine::UiSystem>();
    ui.PointerDown(pointer, Centre(c));
    game.world->RunFrames(1);
    ui.PointerUp(pointer, Centre(c));
    game.world->RunFrames(1);
  }
  void Key(std::string_view control) {
    auto& input = game.world->Get<engine::Input>();
    input.SetButton(control, true);
    game.world->RunFrames(1);
    input.SetButton(control, false);
    game.world->RunFrames(1);
  }
  int Claimed() const { return manager->ClaimCount(); }

  MenuWorld game;
  BoosterManager* manager = nullptr;
  CharacterBase* hero = nullptr;
};

TEST_F(BoosterPopup, EachOpeningOffersDifferentBoostersHidesSpareCardsAndStopsThePlay) {
  const auto all = game.world->Get<Valdrin::Content::LoadedContent>().content.boosters;
  // The full list first, so the shorter offers after it find cards with an old booster on them.
  for (size_t types : {all.boosters.size(), size_t{3}, size_t{2}, size_t{1}}) {
    SCOPED_TRACE(types);
    auto* popup = game.ui->GetPopUp<UI::PopUpSelectBooster>();
    if (popup)
      popup->boostersData.boosters.assign(all.boosters.begin(), all.boosters.begin() + types);
    popup = Open();
    std::vector<UI::BoosterSelectView*> cards = Cards(popup);
    ASSERT_EQ(cards.size(), std::min<size_t>(3, types));
    std::set<BoosterType> offered;
    for (auto* card : cards) {
      offered.insert(card->type);
      EXPECT_FALSE(card->toggle->isOn());
      EXPECT_EQ(card->boosterName->text, all.Find(card->type)->boosterName);
    }
    EXPECT_EQ(offered.size(), cards.size()) << "no booster offered twice";
    EXPECT_FALSE(ContinueShown(popup));
    EXPECT_EQ(game.world->time().timeScale, 0);
    EXPECT_TRUE(hero->disableControl);

    // Back does not throw the pickup away; closed some other way without a choice, nothing is
    // claimed and the play goes on.
    Key("Back");
    EXPECT_TRUE(popup->gameObject().activeSelf());
    game.ui->ClosePopUp(nullptr);
    game.Seconds(0.7f);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_EQ(Claimed(), 0);
    EXPECT_EQ(game.world->time().timeScale, 1);
    EXPECT_FALSE(hero->disableControl);
  }
}

// Mouse and touch are both pointers (the mouse is pointer 0, fingers have their own ids); the
// keyboard's arrows and Enter and the gamepad's d-pad and A are the same navigation controls.
TEST_F(BoosterPopup, ACardIsChosenAndClaimedFromThePointerAndFromTheNavigationKeys) {
  struct Case {
    const char* how;
    std::function<void(BoosterPopup&, UI::PopUpSelectBooster*)> choose;
    size_t card;
  };
  const Case cases[] = {
      {"mouse",
       [](BoosterPopup& t, UI::PopUpSelectBooster* p) {
         t.Tap(0, t.Cards(p)[2]->toggle.Get());
         t.Tap(0, p->continueButton.Get());
       },
       2},
      {"touch",
       [](BoosterPopup& t, UI::PopUpSelectBooster* p) {
         t.Tap(3, t.Cards(p)[0]->toggle.Get());
         t.Tap(3, p->continueButton.Get());
       },
       0},
      {"keys",
       [](BoosterPopup& t, UI::PopUpSelectBooster*) {
         // The first press shows where the focus is: on the first card.
         t.Key(engine::NavigationControls::kRight);
         t.Key(engine::NavigationControls::kRight);
         t.Key(engine::NavigationControls::kSubmit);
         t.Key(engine::NavigationControls::kDown);
         t.Key(engine::NavigationControls::kSubmit);
       },
       1},
  };
  int claims = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    UI::PopUpSelectBooster* popup = Open();
    BoosterType offered = Cards(popup)[c.card]->type;
    int before = manager->Amount(offered);
    c.choose(*this, popup);
    game.Seconds(0.7f);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_EQ(Claimed(), ++claims);
    EXPECT_EQ(manager->Amount(offered), std::min(before + 1, BoosterManager::kMaxStack));
    EXPECT_EQ(game.world->time().timeScale, 1);
    EXPECT_FALSE(hero->disableControl);
  }
  EXPECT_EQ(game.HeardCount("booster.offer"), 3);
  EXPECT_EQ(game.HeardCount("booster.choose"), 3);
  EXPECT_EQ(game.HeardCount("booster.claim"), 3);
}

// The autoplay bot answers the choice as a keyboard player does: it switches the focused card on,
// moves down to "Continue" and presses it (it once toggled the first card on and off for ever).
TEST_F(BoosterPopup, TheBotChoosesTheFocusedCardAndContinuesThroughTheNavigationKeys) {
  UI::PopUpSelectBooster* popup = Open();
  BoosterType first = Cards(popup)[0]->type;
  auto& bot = game.world->Get<Valdrin::Bot::AutoPlayer>();
  bot.eyes = [popup](engine::World& w) {
    Valdrin::Bot::BotView view;
    if (popup->gameObject().activeSelf()) Valdrin::SeeBoosterChoice(w, *popup, view);
    return view;
  };
  game.Seconds(3);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(Claimed(), 1);
  EXPECT_EQ(manager->Amount(first), 1);
  EXPECT_EQ(game.world->time().timeScale, 1);
  EXPECT_FALSE(hero->disableControl);
}

TEST_F(BoosterPopup, SwitchingToAnotherCardClaimsOnlyTheLastOneAndKeepsContinueShown) {
  UI::PopUpSelectBooster* popup = Open();
  std::vector<UI::BoosterSelectView*> cards = Cards(popup);
  Tap(0, cards[0]->toggle.Get());
  EXPECT_TRUE(ContinueShown(popup));
  Tap(0, cards[2]->toggle.Get());
  EXPECT_FALSE(cards[0]->toggle->isOn());
  EXPECT_TRUE(ContinueShown(popup));
  // Switching the chosen card off again leaves nothing to continue with.
  Tap(0, cards[2]->toggle.Get());
  EXPECT_FALSE(ContinueShown(popup));
  Tap(0, cards[2]->toggle.Get());
  Tap(0, popup->continueButton.Get());
  game.Seconds(0.7f);
  ASSERT_EQ(manager->boosterHasClaim.size(), 1u);
  EXPECT_EQ(manager->boosterHasClaim[0].type, cards[2]->type);
}

TEST_F(BoosterPopup, AReloadStandsStillWhileThePopupIsOpenAndEndsOnTimeAfterIt) {
  Valdrin::Guns::GunBase* gun = hero->CurrentGun.Get();
  ASSERT_NE(gun, nullptr);
  gun->bulletAmount = 1;
  hero->ReloadBullet();
  ASSERT_TRUE(gun->IsReloading);
  game.Seconds(1);
  UI::PopUpSelectBooster* popup = Open();
  game.Seconds(gun->reloadTime + 1);
  EXPECT_TRUE(gun->IsReloading) << "game time stands still";
  Tap(0, Cards(popup)[1]->toggle.Get());
  Tap(0, popup->continueButton.Get());
  // Time runs again once the popup has gone (its out-animation takes under 0.7 s); the reload
  // had reloadTime - 1 left.
  game.Seconds(0.7f);
  EXPECT_EQ(game.world->time().timeScale, 1);
  game.Seconds(gun->reloadTime - 1 - 0.8f);
  EXPECT_TRUE(gun->IsReloading);
  game.Seconds(1.2f);
  EXPECT_FALSE(gun->IsReloading);
  EXPECT_EQ(gun->bulletAmount, gun->gunData.bulletAmount);
}

// The gameplay screen lists the claims in the order of first claim, with one star per stack
// for the shot patterns only.
TEST_F(BoosterPopup, TheGameplayScreenListsTheClaimedBoostersWithTheirStacks) {
  game.gm->UpdateState(GameState::gamePlay);
  game.Seconds(0.7f);
  auto* hud = game.ui->GetView<UI::GamePlay>();
  ASSERT_NE(hud, nullptr);
  auto* root = hud->GetComponentInChildren<UI::BoosterClaimedRoot>();
  ASSERT_NE(root, nullptr);
  // The level scene came with its own manager.
  manager = BoosterManager::Instance();
  ASSERT_NE(manager, nullptr);
  auto rows = [&] {
    std::vector<UI::BoosterClaimedView*> out;
    for (auto* t : root->rootBoosterClaimed->transform().Children())
      if (!t->gameObject().IsDestroying())
        out.push_back(t->gameObject().GetComponent<UI::BoosterClaimedView>());
    return out;
  };
  EXPECT_TRUE(rows().empty());
  manager->AddBooster(BoosterType::Multishot);
  manager->AddBooster(BoosterType::HpPlus);
  manager->AddBooster(BoosterType::Multishot);
  game.world->RunFrames(2);
  std::vector<UI::BoosterClaimedView*> shown = rows();
  ASSERT_EQ(shown.size(), 2u);
  auto stars = [](UI::BoosterClaimedView* row) {
    int on = 0;
    for (auto& s : row->listStar) on += s->activeInHierarchy();
    return on;
  };
  EXPECT_EQ(shown[0]->iconBooster->spriteId, "ui.booster.multishot");
  EXPECT_EQ(stars(shown[0]), 2);
  EXPECT_EQ(shown[1]->iconBooster->spriteId, "ui.booster.hpPlus");
  EXPECT_EQ(stars(shown[1]), 0);
  EXPECT_FALSE(shown[1]->starRow->activeSelf());
}

}  // namespace
