/*
 * Lays out the windows shown at the end of a level attempt and wires them to their controllers.
 * Each builder makes a window on the given layer, puts a panel in it, fills the panel with labels,
 * sprites and buttons, and stores in the window's fields the pieces its code has to change later.
 * Button clicks go back to the window's own methods. Positions are offsets with y growing
 * downwards, so titles have negative y and buttons positive.
 */
#include "game/prefabs/EndLevelPrefabs.h"

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/prefabs/LevelInformationPrefab.h"
#include "game/prefabs/WindowFrame.h"
#include "game/ui/menus/MenuLose.h"
#include "game/ui/menus/MenuWin.h"
#include "game/ui/menus/PopupProcessReward.h"
#include "game/ui/menus/PopupRevive.h"
#include "game/ui/menus/PopupTry.h"

namespace Valdrin::Prefabs {

namespace {

using engine::GameObject;

// Gives the window its body and returns the object that the rest of the layout is parented to.
GameObject* PanelOf(const UiKit& kit, Tessary::UI::Window* window, glm::vec2 size) {
  return &kit.WindowBody(&window->gameObject(), size)->gameObject();
}

// A text button with a small ad mark on its corner: the reward costs a rewarded ad.
engine::Button* AdButton(const UiKit& kit, GameObject* parent, std::string name, std::string label,
                         glm::vec2 pos, std::function<void()> onClick, GameObject** adMark,
                         glm::vec2 size = {400, 110}, bool primary = true) {
  // The name and label are moved into the button here and must not be read afterwards. The size is
  // still needed below for the mark.
  engine::Button* button = kit.TextButton(parent, std::move(name), std::move(label), pos, primary,
                                          std::move(onClick), size);
  // Placed 10 units in from the upper left corner: for a button of 400 by 110 that is {-190, -45}.
  auto* mark = kit.Sprite(&button->gameObject(), "IconAds", "ui.button.ad",
                          {-size.x / 2 + 10, -size.y / 2 + 10}, {64, 64});
  // Callers that never touch the mark again pass null.
  if (adMark) *adMark = &mark->gameObject();
  return button;
}

void BuildWin(const UiKit& kit, GameObject* layer) {
  auto* win = MakeWindow<UI::MenuWin>(kit, layer, "MenuWin");
  GameObject* panel = PanelOf(kit, win, {1300, 900});
  kit.Label(panel, "Title", "Victory", {0, -380}, {800, 90}, Style::kTitleSize * 1.2f);
  GameObject* stars = kit.Node(panel, "Stars", {0, -250}, {600, 170});
  for (int i = 0; i < 3; ++i) {
    // The middle star sits a little higher and larger, as on a podium.
    float size = i == 1 ? 170.0f : 140.0f;
    // Stars are added from left to right at x = -190, 0 and 190, so the index in listStar is also
    // the place in the row. They all start with the unlit sprite.
    win->listStar.emplace_back(kit.Sprite(stars, "Star" + std::to_string(i), "ui.star.off",
                                          {(i - 1) * 190.0f, i == 1 ? -12.0f : 8.0f},
                                          {size, size}));
  }
  win->levelInformation = BuildLevelInformation(
      kit, panel, "LevelInformation", {.pos = {0, 20}, .size = {1140, 280}, .showRewards = true});
  GameObject* adMark = nullptr;
  // The two buttons stand at equal distances either side of the centre. The distance is MenuWin's
  // own constant, so the layout and the menu's code agree on it.
  engine::Button* x3 =
      AdButton(kit, panel, "X3Reward", "Reward x3", {-UI::MenuWin::kContinueAside, 320},
               Call(win, &UI::MenuWin::OnClickX3Reward), &adMark, {400, 110}, false);
  win->btnX3Reward = &x3->gameObject();
  // The window receives the rect here, not the object as for the other button, which gives it
  // direct access to the button's placement.
  win->btnContinue =
      kit.TextButton(panel, "Continue", "Continue", {UI::MenuWin::kContinueAside, 320}, true,
                     Call(win, &UI::MenuWin::OnContinueButtonClick), {400, 110})
          ->gameObject()
          .GetComponent<engine::UiRect>();
}

void BuildLose(const UiKit& kit, GameObject* layer) {
  auto* lose = MakeWindow<UI::MenuLose>(kit, layer, "MenuLose");
  GameObject* panel = PanelOf(kit, lose, {1300, 760});
  kit.Label(panel, "Title", "Defeat", {0, -300}, {800, 90}, Style::kTitleSize * 1.2f);
  lose->levelInformation = BuildLevelInformation(
      kit, panel, "LevelInformation", {.pos = {0, -20}, .size = {1140, 280}, .showRewards = true});
  kit.TextButton(panel, "Continue", "Continue", {0, 260}, true,
                 Call(lose, &UI::MenuLose::OnContinueButtonClick), {400, 110});
}

// The countdown and the free note are built over the same spot, both centred at {0, -70}. Neither
// is switched off here, so the popup has to choose which one is seen through timerRoot and
// freeNote.
void BuildRevive(const UiKit& kit, GameObject* layer) {
  auto* revive = MakeWindow<UI::PopupRevive>(kit, layer, "PopupRevive");
  GameObject* panel = PanelOf(kit, revive, {900, 760});
  kit.Label(panel, "Title", "Revive?", {0, -300}, {700, 90}, Style::kTitleSize * 1.2f);
  GameObject* timer = kit.Node(panel, "Timer", {0, -70}, {280, 280});
  kit.Sprite(timer, "Back", "ui.timer.back", {0, 0}, {280, 280});
  auto* fill = kit.Sprite(timer, "Fill", "ui.timer.ring", {0, 0}, {280, 280});
  // With a radial fill the popup can run the ring down by changing one fill amount. The back
  // sprite is a separate, full ring beneath it, so the track stays visible.
  fill->fillMethod = engine::FillMethod::Radial360;
  revive->fillCountTimer = fill;
  // The text is only a starting value, and timeText lets the popup rewrite it.
  revive->timeText = kit.Label(timer, "Seconds", "10", {0, 0}, {200, 140}, 110);
  revive->timerRoot = timer;
  GameObject* note = kit.Node(panel, "FreeNote", {0, -70}, {700, 280});
  kit.Sprite(note, "Heart", "ui.item.health", {0, -40}, {170, 170});
  kit.Label(note, "Text", "This one is free!", {0, 90}, {700, 70}, Style::kLabelSize);
  revive->freeNote = note;
  GameObject* adMark = nullptr;
  engine::Button* button = AdButton(kit, panel, "Revive", "Revive", {0, 170},
                                    Call(revive, &UI::PopupRevive::OnReviveButtonClick), &adMark);
  // The mark is handed over so that the popup can show or hide it apart from the button.
  revive->iconAds = adMark;
  // Parented to the button, so it moves and hides with it. On a button of 400 by 110 the offset
  // {170, 60} falls by the lower right corner.
  auto* finger = kit.Sprite(&button->gameObject(), "Finger", "ui.finger", {170, 60}, {120, 120});
  revive->finger = &finger->gameObject();
  revive->btnNothank =
      &kit.TextButton(panel, "NoThanks", "No thanks", {0, 300}, false,
                      Call(revive, &UI::PopupRevive::OnLeaveButtonClick), {300, 90})
           ->gameObject();
}

void BuildTry(const UiKit& kit, GameObject* layer) {
  auto* popup = MakeWindow<UI::PopupTry>(kit, layer, "PopupTry");
  GameObject* panel = PanelOf(kit, popup, {1000, 800});
  kit.Label(panel, "Title", "Try a new hero!", {0, -320}, {800, 90}, Style::kTitleSize * 1.1f);
  GameObject* timer = kit.Node(panel, "Timer", {0, -50}, {380, 380});
  kit.Sprite(timer, "Back", "ui.timer.back", {0, 0}, {380, 380});
  auto* fill = kit.Sprite(timer, "Fill", "ui.timer.ring", {0, 0}, {380, 380});
  fill->fillMethod = engine::FillMethod::Radial360;
  popup->fillCountTimer = fill;
  struct Hero {
    CharacterType type;
    const char* portrait;
    const char* name;
  };
  // Both heroes are built into the same place inside the timer ring and left inactive. Each goes
  // into listCharacterImages with its type, so the popup can find and activate the one on offer.
  // Another hero needs one more entry here.
  for (Hero hero :
       {Hero{CharacterType::Nova, "ui.portrait.nova", "Nova"},
        Hero{CharacterType::SergeantSteel, "ui.portrait.sergeantSteel", "Sergeant Steel"}}) {
    GameObject* image = kit.Node(timer, hero.name, {0, 0}, {380, 380});
    kit.Sprite(image, "Portrait", hero.portrait, {0, -10}, {240, 240});
    kit.Label(image, "Name", hero.name, {0, 230}, {600, 70}, Style::kLabelSize);
    image->SetActive(false);
    popup->listCharacterImages.push_back({hero.type, image});
  }
  AdButton(kit, panel, "Try", "Try", {-220, 310}, Call(popup, &UI::PopupTry::OnTry), nullptr,
           {360, 110});
  kit.TextButton(panel, "NoThanks", "No thanks", {220, 310}, false,
                 Call(popup, &UI::PopupTry::OnNoThank), {360, 110});
}

// The popup has two faces on one panel: the progress bar, which is visible from the start, and the
// reward, which starts hidden. The popup switches between them through processRoot and rewardItem.
void BuildProcessReward(const UiKit& kit, GameObject* layer) {
  auto* popup = MakeWindow<UI::PopupProcessReward>(kit, layer, "PopupProcessReward");
  GameObject* panel = PanelOf(kit, popup, {1100, 640});
  kit.Label(panel, "Title", "A new hero awaits", {0, -250}, {900, 90}, Style::kTitleSize);
  GameObject* process = kit.Node(panel, "Process", {0, -10}, {1000, 300});
  popup->processRoot = process;
  auto* goal = kit.Sprite(process, "Goal", "ui.portrait.nova", {0, -60}, {170, 170});
  goal->color = engine::Color::Rgb(0x7A86B8, 0.8f);  // not yet won: a shade of the hero
  kit.Sprite(process, "Frame", "ui.bar.frame", {0, 90}, {820, 70});
  auto* fill = kit.Sprite(process, "Fill", "ui.bar.progress", {0, 90}, {820, 70});
  fill->fillMethod = engine::FillMethod::Horizontal;
  // An empty bar matches the "0%" label until the popup sets both.
  fill->fillAmount = 0;
  popup->progess = fill;
  popup->percenText = kit.Label(process, "Percent", "0%", {0, 90}, {300, 70}, Style::kLabelSize);
  GameObject* reward = kit.Node(panel, "RewardItem", {0, -20}, {1000, 320});
  kit.Sprite(reward, "Hero", "ui.portrait.nova", {0, -30}, {240, 240});
  kit.Label(reward, "Name", "Nova joins you!", {0, 130}, {800, 70}, Style::kLabelSize);
  popup->rewardItem = reward;
  // Claim and TapToContinue share the position {0, 230} and the handler OnClickBackBtn, so at most
  // one should be active at a time, and the handler has to suit either.
  popup->claimBtn = &kit.TextButton(panel, "Claim", "Claim", {0, 230}, true,
                                    Call(popup, &UI::PopupProcessReward::OnClickBackBtn))
                         ->gameObject();
  popup->tapToContinue =
      &kit.TextButton(panel, "TapToContinue", "Tap to continue", {0, 230}, false,
                      Call(popup, &UI::PopupProcessReward::OnClickBackBtn), {460, 100})
           ->gameObject();
  // Hidden only after the children are built and the fields are set, so the popup holds usable
  // pointers to objects that are still inactive.
  reward->SetActive(false);
  popup->claimBtn->SetActive(false);
  popup->tapToContinue->SetActive(false);
}

}  // namespace

// Win and lose go on the menu layer, apart from the popups below, so the caller decides how the
// two groups are stacked.
void BuildEndLevelMenus(const UiKit& kit, GameObject* menuLayer) {
  BuildWin(kit, menuLayer);
  BuildLose(kit, menuLayer);
}

void BuildEndLevelPopups(const UiKit& kit, GameObject* popupLayer) {
  BuildRevive(kit, popupLayer);
  BuildTry(kit, popupLayer);
  BuildProcessReward(kit, popupLayer);
}

}  // namespace Valdrin::Prefabs
