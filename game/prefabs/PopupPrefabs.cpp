// Layouts of the popups. Each popup is a centred panel over the dimmed popup backdrop.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/ui/FrameworkWindows.h"
#include "game/core/ui/PopUpNotice.h"
#include "game/prefabs/BoosterPrefabs.h"
#include "game/prefabs/ControlLayoutPrefab.h"
#include "game/prefabs/EndLevelPrefabs.h"
#include "game/prefabs/LevelInformationPrefab.h"
#include "game/prefabs/MetaMenus.h"
#include "game/prefabs/StoryPrefabs.h"
#include "game/prefabs/WindowFrame.h"
#include "game/ui/menus/GameMenus.h"
#include "game/ui/menus/PopupPause.h"
#include "game/ui/menus/PopupRewards.h"
#include "game/ui/menus/PopupSetting.h"
#include "game/ui/menus/PopupTransition.h"
#include "game/ui/menus/PopupWarning.h"
#include "game/ui/menus/ToggleSwitch.h"

namespace Valdrin::Prefabs {

namespace {

using engine::GameObject;
using engine::Ref;

// Adds the window's centred panel in the given size. The builders below hang their controls on the
// returned image's object, so control positions are measured from the panel's centre, with y
// growing downwards.
engine::Image* Body(const UiKit& kit, Tessary::UI::Window* window, glm::vec2 size) {
  return kit.WindowBody(&window->gameObject(), size);
}

// The text starts empty and is reached through `content`. It wraps within 820 of the panel's 900
// width, so longer messages run over several lines instead of past the sides.
void BuildNotice(const UiKit& kit, GameObject* layer) {
  auto* notice = MakeWindow<Tessary::UI::PopUpNotice>(kit, layer, "PopUpNotice");
  GameObject* panel = &Body(kit, notice, {900, 420})->gameObject();
  notice->content = kit.Label(panel, "Content", "", {0, -60}, {820, 160});
  notice->content->wrap = true;
  kit.TextButton(panel, "Ok", "OK", {0, 120}, true,
                 Call(notice, &Tessary::UI::PopUpNotice::BackBtn));
}

// A touch switch: its label is longer than the sound ones', in a smaller font over two lines.
UI::ToggleSwitch* TouchSwitch(const UiKit& kit, GameObject* parent, std::string name,
                              std::string icon, std::string label, glm::vec2 pos) {
  UI::ToggleSwitch* toggle = kit.Switch(parent, name, std::move(icon), std::move(label), pos);
  // The label is not below the toggle but beside it, so the search goes through the toggle's
  // parent. If no label is found, the switch keeps its standard look.
  if (engine::Transform* text = toggle->transform().Parent()->Find("Label")) {
    auto* rect = text->gameObject().GetComponent<engine::UiRect>();
    // Just the width changes here; the height and position that the kit chose stay as they are.
    rect->sizeDelta.x = 330;
    auto* words = text->gameObject().GetComponent<engine::Text>();
    words->fontSize = 32;
    words->wrap = true;
  }
  return toggle;
}

// Lays out two mirrored columns 370 to either side of the centre, sound and touch, with a row
// below them for the supply chest and one for the control layout. Each switch is stored in the
// popup's own field, through which the popup reads and sets it, so a switch added here needs a
// field there as well.
void BuildSetting(const UiKit& kit, GameObject* layer) {
  auto* setting = MakeWindow<UI::PopupSetting>(kit, layer, "PopupSetting");
  GameObject* panel = &Body(kit, setting, {1500, 760})->gameObject();
  kit.Label(panel, "Title", "Settings", {0, -310}, {600, 80}, Style::kTitleSize);
  UiKit::MainAction(kit.IconButton(panel, "Close", "ui.button.close", {690, -320},
                                   Call(setting, &UI::PopupSetting::OnExitButtonClick), 110));
  // The switches slide in with their own content animation: sound on the left, touch on the right.
  GameObject* content = kit.Node(panel, "Content", {0, -15}, {1400, 420});
  // Gives the switches a group of their own while leaving the groups above them in effect, so they
  // still follow the window as a whole.
  content->AddComponent<engine::CanvasGroup>()->ignoreParentGroups = false;
  auto* contentAnim = content->AddComponent<Tessary::UI::InOutUIAnimation>();
  contentAnim->useMove = false;
  setting->rightContent = contentAnim;
  kit.Label(content, "SoundTitle", "Sound", {-370, -210}, {400, 60});
  // The rows are 115 apart, at -115, 0 and 115, and the touch column uses the same heights so that
  // the two line up.
  setting->musicToggle = kit.Switch(content, "Music", "ui.icon.music", "Music", {-370, -115});
  setting->sfxToggle = kit.Switch(content, "Sound", "ui.icon.sfx", "Sound", {-370, 0});
  setting->vibrateToggle =
      kit.Switch(content, "Vibrate", "ui.icon.vibrate", "Vibration", {-370, 115});
  kit.Label(content, "TouchTitle", "Touch", {370, -210}, {400, 60});
  setting->touchSwitches.floatingJoystick = TouchSwitch(
      kit, content, "FloatingJoystick", "ui.icon.floatingStick", "Floating joystick", {370, -115});
  setting->touchSwitches.slideBetweenButtons = TouchSwitch(
      kit, content, "SlideBetweenButtons", "ui.icon.slidePress", "Slide between buttons", {370, 0});
  setting->touchSwitches.vibrateOnPress = TouchSwitch(
      kit, content, "VibrateOnPress", "ui.icon.pressBuzz", "Vibrate on press", {370, 115});
  // A lone wide "Shop" button read as a second copy of the home menu's own.
  GameObject* chest = kit.Node(panel, "SupplyChest", {-370, 250}, {640, 110});
  // The popup gets the whole row, so icon, label and button can be shown or hidden together.
  setting->supplyChestObj = chest;
  kit.Sprite(chest, "Icon", "ui.item.booster", {-260, 0}, {88, 88});
  kit.Label(chest, "Label", "Supply chest", {-40, 0}, {330, 80})->alignment =
      engine::TextAlign::Left;
  // The explicit size keeps the button inside the row: centred at 240 and 200 wide, it ends at
  // 340, past the row's own edge at 320 but well within the panel.
  kit.TextButton(chest, "Shop", "Open", {240, 0}, false,
                 Call(setting, &UI::PopupSetting::OnGoToShopButtonClick), {200, 90});
  GameObject* layout = kit.Node(panel, "ControlLayout", {370, 250}, {640, 110});
  kit.Sprite(layout, "Icon", "ui.icon.controlLayout", {-260, 0}, {88, 88});
  engine::Text* layoutLabel = kit.Label(layout, "Label", "Control layout", {-40, 0}, {330, 80}, 34);
  layoutLabel->alignment = engine::TextAlign::Left;
  kit.TextButton(layout, "Edit", "Edit", {240, 0}, false,
                 Call(setting, &UI::PopupSetting::OnControlLayoutButtonClick), {200, 90});
}

// Stacks the chapter line, the quest lines, three switches and two buttons from top to bottom. The
// chapter texts start empty and are filled through the popup's fields. The switches are separate
// objects from those in the settings popup, so each popup has to show the current settings by
// itself.
void BuildPause(const UiKit& kit, GameObject* layer) {
  auto* pause = MakeWindow<UI::PopupPause>(kit, layer, "PopupPause");
  GameObject* panel = &Body(kit, pause, {1000, 960})->gameObject();
  kit.Label(panel, "Title", "Paused", {0, -410}, {600, 80}, Style::kTitleSize);
  pause->chapterNumText = kit.Label(panel, "ChapterNumber", "", {-300, -340}, {200, 60});
  pause->chapterNameText = kit.Label(panel, "ChapterName", "", {100, -340}, {600, 60});
  // The block is 200 high and centred at -200, so it ends at -100 and leaves room above the first
  // switch at -10.
  pause->levelInformation = BuildLevelInformation(
      kit, panel, "LevelInformation",
      {.pos = {0, -200}, .size = {860, 200}, .showRewards = false, .fontSize = 32});
  pause->musicToggle = kit.Switch(panel, "Music", "ui.icon.music", "Music", {0, -10});
  pause->sfxToggle = kit.Switch(panel, "Sound", "ui.icon.sfx", "Sound", {0, 105});
  pause->vibrateToggle = kit.Switch(panel, "Vibrate", "ui.icon.vibrate", "Vibration", {0, 220});
  kit.TextButton(panel, "Home", "Home", {-210, 370}, false,
                 Call(pause, &UI::PopupPause::OnHomeButtonClick));
  kit.TextButton(panel, "Continue", "Continue", {210, 370}, true,
                 Call(pause, &UI::PopupPause::OnContinueButtonClick));
}

void BuildTransition(const UiKit& kit, GameObject* layer) {
  auto* transition = MakeWindow<UI::PopupTransition>(kit, layer, "PopupTransition");
  // The fade is the whole effect; no slide on top of it.
  transition->useAnimInOut = false;
  // The image takes its starting colour from the popup's own fadeInColor, so a change of that
  // default carries over without an edit here.
  transition->darkScreenImage =
      kit.Backdrop(&transition->gameObject(), "DarkScreen", transition->fadeInColor);
}

void BuildWarning(const UiKit& kit, GameObject* layer) {
  auto* warning = MakeWindow<UI::PopupWarning>(kit, layer, "PopupWarning");
  GameObject* root = &warning->gameObject();
  // Warnings never take the pointer: play goes on under them.
  root->GetComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  // Both banners have the same place and size, so two shown at once would overlap. The popup
  // receives them as separate objects to switch one by one.
  warning->bossWarningImageObj =
      &kit.Sprite(root, "BossWarning", "ui.warning.boss", {0, -200}, {900, 220})->gameObject();
  warning->hugeWaveWarningImageObj =
      &kit.Sprite(root, "HugeWaveWarning", "ui.warning.hugeWave", {0, -200}, {900, 220})
           ->gameObject();
}

// Needs no window body: a wide banner above the centre holds the name, in a font 1.4 times the
// title size.
void BuildAct(const UiKit& kit, GameObject* layer) {
  auto* act = MakeWindow<UI::PopupAct>(kit, layer, "PopupAct");
  GameObject* banner =
      &kit.Panel(&act->gameObject(), "Banner", {0, -260}, {1100, 200})->gameObject();
  act->textName = kit.Label(banner, "Name", "", {0, 0}, {1000, 120}, Style::kTitleSize * 1.4f);
}

void BuildRewards(const UiKit& kit, GameObject* layer) {
  auto* rewards = MakeWindow<UI::PopupRewards>(kit, layer, "PopupRewards");
  GameObject* panel = &Body(kit, rewards, {1000, 620})->gameObject();
  kit.Label(panel, "Title", "Rewards", {0, -230}, {600, 80}, Style::kTitleSize);
  // An empty node that marks where the reward rows go; the rows themselves are not made here.
  rewards->rewardListTransform = kit.Node(panel, "Rewards", {0, -10}, {300, 300});
  // The row is a template created from the world rather than under this panel, so it is not itself
  // one of the rewards on show.
  rewards->sectionReward = RewardRowTemplate(kit.world(), 48);
  kit.TextButton(panel, "Continue", "Continue", {0, 220}, true,
                 Call(rewards, &UI::PopupRewards::OnContinueButtonClick));
}

void BuildRate(const UiKit& kit, GameObject* layer) {
  auto* rate = MakeWindow<Tessary::UI::PopUpRate>(kit, layer, "PopUpRate");
  GameObject* panel = &Body(kit, rate, {1000, 560})->gameObject();
  kit.Label(panel, "Title", "Rate us", {0, -200}, {600, 80}, Style::kTitleSize);
  for (int i = 0; i < 5; ++i) {
    // Centres the five stars on the panel: indices 0 to 4 land at -300, -150, 0, 150 and 300,
    // which leaves 20 between pictures 130 wide.
    auto* star = kit.Sprite(panel, "Star" + std::to_string(i), "ui.star.off",
                            {(i - 2) * 150.0f, -30}, {130, 130});
    // The picture itself is what the player presses, so it has to catch the pointer.
    star->raycastTarget = true;
    auto* button = star->gameObject().AddComponent<Tessary::UI::StarBtn>();
    button->starImage = star;
    button->index = i;
    // Stars are added in index order, so a star's place in the list equals its `index`. Keep the
    // two in step when changing the loop.
    rate->stars.emplace_back(button);
  }
  kit.TextButton(panel, "Back", "Later", {-210, 180}, false,
                 Call(rate, &Tessary::UI::PopUpRate::OnBackButtonClick));
  kit.TextButton(panel, "Rate", "Rate", {210, 180}, true,
                 Call(rate, &Tessary::UI::PopUpRate::OnRateButtonClick));
}

}  // namespace

// Siblings created later draw over earlier ones, so unless something reorders them this is also
// the stacking order. The transition's dark screen comes after the story, pause, settings and
// reward popups and covers them, while warnings, the notice and the rating popup lie above it.
void BuildPopups(const UiKit& kit, GameObject* layer) {
  BuildStory(kit, layer);
  BuildPause(kit, layer);
  BuildSetting(kit, layer);
  BuildControlLayoutEditor(kit, layer);
  BuildEndLevelPopups(kit, layer);
  BuildRewards(kit, layer);
  BuildPopUpSelectBooster(kit, layer);
  BuildAct(kit, layer);
  BuildPopupUnlock(kit, layer);
  BuildTransition(kit, layer);
  BuildWarning(kit, layer);
  BuildNotice(kit, layer);
  BuildRate(kit, layer);
}

}  // namespace Valdrin::Prefabs
