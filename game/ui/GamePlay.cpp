/*
 * Runs the in-level screen: the clock, the quest line, the boss bar and the pause button. OnEnable
 * resets it for a new level, subscribes to questUpdate and puts this screen in the world's boss
 * bar slot, through which a boss fight can reach it; OnDisable undoes the last two. Update then
 * refreshes the clock and watches the pause key. The pause button, the key and the back action all
 * end in OnSettingButtonClick.
 */
#include "game/ui/GamePlay.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/NavigationControls.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/config/StaticValue.h"
#include "game/core/Controls.h"
#include "game/core/GameManager.h"
#include "game/core/ui/UIManager.h"
#include "game/data/DataManager.h"
#include "game/data/TimeUtil.h"
#include "game/level/LevelEvents.h"
#include "game/ui/menus/LevelInformation.h"
#include "game/ui/menus/PopupPause.h"

namespace Valdrin::UI {

namespace {

using Tessary::DesignPatterns::Observers::EventCallback;

Tessary::Data::DataManager* Data(engine::World& world) {
  return world.FindObjectOfType<Tessary::Data::DataManager>();
}

}  // namespace

void GamePlay::OnEnable() {
  startTime = static_cast<float>(world().time().TimeSinceStart());
  StaticValue::Run(world()).timeStartLevel = startTime;
  auto* data = Data(world());
  // Zero stars and zero progress, in step with the resets of currentQuestValue and the star count
  // below.
  if (levelInformation && data)
    levelInformation->SetLevelQuestValueInGameplay(data->CurrentLevel, true, 0, 0);
  if (auto* bus = Maps::LevelEvents(world()))
    bus->RegisterListener(EventID::questUpdate,
                          EventCallback::Bind(this, &GamePlay::OnQuestUpdate));
  DeactiveBossHpSlideBar();
  currentQuestValue = 0;
  if (GameManager* gm = GameManager::Existing()) gm->CurrentLevelStarCount = 0;
  // CanPause looks at this button, so hiding it also turns off pausing by key and by back.
  if (btnPause) btnPause->SetActive(data && data->HasShowUpgradeTutorial());
  // A description left open by an earlier level closes again.
  isQuestOpen = false;
  if (questBgMask) questBgMask->SetInsets(0, 0, kQuestPanelInset, 0);
  world().Get<Tessary::UI::BossHpBarSlot>().Set(this);
  UpdatePlayTime(0);
}

void GamePlay::OnDisable() {
  if (auto* bus = Maps::LevelEvents(world()))
    bus->RemoveListener(EventID::questUpdate, EventCallback::Bind(this, &GamePlay::OnQuestUpdate));
  auto& slot = world().Get<Tessary::UI::BossHpBarSlot>();
  // Clears the slot only while it still holds this screen; another one that has registered since
  // keeps its place.
  if (slot.Get() == this) slot.Clear();
}

// The payload must hold exactly an int; another type gives a null pointer and is ignored.
// LevelQuestManager stores the stars before it posts the event, so the count read here is already
// the new one.
void GamePlay::OnQuestUpdate(engine::Component*, const std::any& payload) {
  const int* value = std::any_cast<int>(&payload);
  if (!value) return;
  currentQuestValue = *value;
  GameManager* gm = GameManager::Existing();
  auto* data = Data(world());
  if (levelInformation && data)
    levelInformation->SetLevelQuestValueInGameplay(data->CurrentLevel, true,
                                                   gm ? gm->CurrentLevelStarCount : 0, *value);
}

void GamePlay::ActiveBossHpSlideBar(const std::string& bossName) {
  if (bossNameText) bossNameText->text = bossName;
  if (bossHpSlidebar) bossHpSlidebar->SetActive(true);
}

// Hides the lost share of the bar from the right: with 30 of 120 health and a width of 400, left
// is 0.25 and the inset 300. A maximum of 0 or less shows an empty bar.
void GamePlay::UpdateBossHpSlideBar(int currentHp, int maxHp) {
  if (!bossHpMask || !bossHpMaskTransform) return;
  float left =
      maxHp > 0 ? std::clamp(static_cast<float>(currentHp) / static_cast<float>(maxHp), 0.0f, 1.0f)
                : 0.0f;
  bossHpMask->SetInsets(0, 0, (1 - left) * bossHpMaskTransform->sizeDelta.x, 0);
}

void GamePlay::DeactiveBossHpSlideBar() {
  if (bossHpSlidebar) bossHpSlidebar->SetActive(false);
}

void GamePlay::UpdatePlayTime(float time) {
  if (timeText)
    timeText->text = Utilities::TimeUtil::ShowTimer(time, Utilities::ShowTimerType::withoutMs);
}

bool GamePlay::CanPause() const {
  return btnPause && btnPause->activeInHierarchy();
}

void GamePlay::OnSettingButtonClick() {
  GameManager* gm = GameManager::Existing();
  if (!gm || !gm->uiManager) return;
  if (auto* pause = gm->uiManager->ShowPopUp<PopupPause>(nullptr, true))
    pause->InitQuestValue(gm->CurrentLevelStarCount, currentQuestValue);
  world().time().timeScale = 0;
}

void GamePlay::OnQuestClick() {
  // One slide at a time: a second routine would fight the first over the same inset.
  if (isQuestOpen) return;
  StartRoutine(QuestDescription());
}

// Opens over a quarter of a second, since 4 * t reaches 1 at 0.25: at t = 0.1 the inset is 330 *
// 0.6 = 198. The panel then stays open for two seconds and shuts in one step.
engine::Routine GamePlay::QuestDescription() {
  isQuestOpen = true;
  float t = 0;
  while (true) {
    t += world().time().DeltaTime();
    if (questBgMask)
      questBgMask->SetInsets(0, 0, kQuestPanelInset * (1 - std::min(1.0f, 4 * t)), 0);
    if (t >= 0.25f) break;
    co_await engine::NextFrame{};
  }
  if (questBgMask) questBgMask->SetInsets(0, 0, 0, 0);
  co_await engine::Wait{2};
  if (questBgMask) questBgMask->SetInsets(0, 0, kQuestPanelInset, 0);
  isQuestOpen = false;
}

bool GamePlay::OnBack() {
  if (CanPause()) OnSettingButtonClick();
  // The back press counts as handled even where the level cannot be paused.
  return true;
}

void GamePlay::Update() {
  UpdatePlayTime(static_cast<float>(world().time().TimeSinceStart()) - startTime);
  auto* input = world().TryGet<engine::Input>();
  if (!input || !input->GetButtonDown(Controls::kPause)) return;
  // Keys bound to both Pause and Back reach OnBack through the window manager already.
  if (input->GetButtonDown(Controls::kBack) ||
      input->GetButtonDown(engine::NavigationControls::kCancel))
    return;
  GameManager* gm = GameManager::Existing();
  // With a popup already open the key does nothing, so pause windows do not stack up.
  if (CanPause() && gm && gm->uiManager && !gm->uiManager->AnyPopUpOpen()) OnSettingButtonClick();
}

}  // namespace Valdrin::UI
