// Layouts of the menus: full-screen windows over the menu backdrop (the gameplay screen over the
// level, without it).
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "game/core/ui/FrameworkWindows.h"
#include "game/prefabs/BoosterPrefabs.h"
#include "game/prefabs/EndLevelPrefabs.h"
#include "game/prefabs/GunHud.h"
#include "game/prefabs/JoystickHud.h"
#include "game/prefabs/LevelInformationPrefab.h"
#include "game/prefabs/MetaMenus.h"
#include "game/prefabs/SkillHud.h"
#include "game/prefabs/TutorialPrefabs.h"
#include "game/prefabs/WindowFrame.h"
#include "game/ui/GamePlay.h"
#include "game/ui/menus/GameMenus.h"

namespace Valdrin::Prefabs {

namespace {

using engine::GameObject;
using engine::Ref;

// Pins a control to a corner (or edge) of its parent instead of its centre.
void AnchorTo(engine::Component* control, glm::vec2 anchor) {
  control->gameObject().GetComponent<engine::UiRect>()->SetAnchors(anchor, anchor);
}

constexpr glm::vec2 kTopLeft{0, 0};
constexpr glm::vec2 kTopRight{1, 0};

void BuildGamePlay(const UiKit& kit, GameObject* layer) {
  auto* hud = MakeWindow<UI::GamePlay>(kit, layer, "GamePlay");
  GameObject* root = &hud->gameObject();
  // The screen shows over the level and must not slide in from off-screen.
  root->GetComponent<Tessary::UI::InOutUIAnimation>()->useMove = false;
  BuildJoystickHud(kit, root);
  // Only the buttons catch the pointer; the rest of the screen belongs to the hero's controls.
  auto* pause = kit.IconButton(root, "Pause", "ui.button.pause", {-90, 90},
                               Call(hud, &UI::GamePlay::OnSettingButtonClick), 110);
  AnchorTo(pause, kTopRight);
  hud->btnPause = &pause->gameObject();

  GameObject* clock = kit.Node(root, "Clock", {0, 50}, {220, 70}, {0.5f, 0});
  auto* clockBg = clock->AddComponent<engine::Image>();
  clockBg->color = engine::Color::Rgb(Style::kPanel, Style::kPanelAlpha);
  clockBg->cornerRadius = 20;
  clockBg->raycastTarget = false;
  hud->timeText = kit.Label(clock, "Time", "0:00", {0, 0}, {220, 70}, 44);

  // The quest button slides the live quest lines out to its right.
  AnchorTo(kit.IconButton(root, "Quest", "ui.button.quest", {80, 90},
                          Call(hud, &UI::GamePlay::OnQuestClick), 110),
           kTopLeft);
  GameObject* questPanel = kit.Node(root, "QuestDescription", {150 + 165, 90},
                                    {UI::GamePlay::kQuestPanelInset, 190}, kTopLeft);
  auto* mask = questPanel->AddComponent<engine::Mask>();
  mask->SetInsets(0, 0, UI::GamePlay::kQuestPanelInset, 0);
  hud->questBgMask = mask;
  hud->levelInformation = BuildLevelInformation(kit, questPanel, "LevelInformation",
                                                {.pos = {0, 0},
                                                 .size = {UI::GamePlay::kQuestPanelInset, 190},
                                                 .showRewards = false,
                                                 .fontSize = 24});

  // The boss bar: the name over a fill that the mask cuts from the right.
  GameObject* boss = kit.Node(root, "BossHpSlidebar", {0, 160}, {900, 110}, {0.5f, 0});
  hud->bossNameText = kit.Label(boss, "BossName", "", {0, -30}, {900, 50}, 40);
  kit.Sprite(boss, "Frame", "ui.bar.frame", {0, 25}, {900, 60});
  GameObject* fillMask = kit.Node(boss, "FillMask", {0, 25}, {900, 60});
  hud->bossHpMask = fillMask->AddComponent<engine::Mask>();
  hud->bossHpMaskTransform = fillMask->GetComponent<engine::UiRect>();
  kit.Sprite(fillMask, "Fill", "ui.bar.boss", {0, 0}, {900, 60});
  hud->bossHpSlidebar = boss;
  boss->SetActive(false);
  BuildGunHud(kit, &hud->gameObject());
  BuildSkillHud(kit, &hud->gameObject());
  BuildBoosterClaimed(kit, root);
  // Last, so the tutorial's finger and panel draw over every control of the HUD.
  BuildTutorialView(kit, &hud->gameObject());
}

// The framework's own simple win and lucky-spin lose windows.
void BuildFrameworkMenus(const UiKit& kit, GameObject* layer) {
  auto* win = MakeWindow<Tessary::UI::Win>(kit, layer, "Win");
  GameObject* winPanel = &kit.Panel(&win->gameObject(), "Panel", {0, 0}, {900, 520})->gameObject();
  kit.Label(winPanel, "Title", "You win", {0, -160}, {600, 90}, Style::kTitleSize);
  kit.TextButton(winPanel, "Home", "Home", {0, 160}, true,
                 Call(win, &Tessary::UI::Win::OnHomeButtonClick));

  auto* lose = MakeWindow<Tessary::UI::Lose>(kit, layer, "Lose");
  GameObject* panel = &kit.Panel(&lose->gameObject(), "Panel", {0, 0}, {1000, 760})->gameObject();
  kit.Sprite(panel, "Wheel", "ui.panel", {0, -90}, {420, 420});
  auto* arrow = kit.Node(panel, "Arrow", {0, -90}, {24, 360});
  auto* needle = arrow->AddComponent<engine::Image>();
  needle->color = engine::Color::Rgb(Style::kGold);
  needle->raycastTarget = false;
  lose->arrow = arrow;
  lose->prizeText = kit.Label(panel, "Prize", "", {0, 170}, {600, 80}, Style::kTitleSize);
  kit.TextButton(panel, "No", "No thanks", {-210, 290}, false,
                 Call(lose, &Tessary::UI::Lose::OnDeclineButtonClick));
  kit.TextButton(panel, "Spin", "Stop", {210, 290}, true, Call(lose, &Tessary::UI::Lose::StopSpin));
}

}  // namespace

void BuildMenus(const UiKit& kit, GameObject* layer) {
  BuildMenuHome(kit, layer);
  BuildMenuCampaign(kit, layer);
  BuildSelectMap(kit, layer);
  BuildMenuSelectCharacter(kit, layer);
  BuildMenuSelectGun(kit, layer);
  BuildMenuShop(kit, layer);
  BuildSelectCharacter(kit, layer);
  BuildEndLevelMenus(kit, layer);
  BuildGamePlay(kit, layer);
  BuildFrameworkMenus(kit, layer);
}

}  // namespace Valdrin::Prefabs
