#pragma once

#include <any>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/ui/BossHpBar.h"
#include "game/core/ui/Window.h"

namespace engine {
class Component;
class GameObject;
class Mask;
class Text;
class UiRect;
}  // namespace engine

namespace Valdrin::UI {

class LevelInformation;

// The screen over a level in play: the time spent, the quest lines with live progress (a quest
// button slides them open for a moment), the boss bar during a boss fight and the pause button.
// The hero's own bars and buttons belong to the hero.
class GamePlay : public Tessary::UI::Window, public Tessary::UI::IBossHpBar {
 public:
  // The right inset that hides the quest description panel.
  static constexpr float kQuestPanelInset = 330;

  engine::Ref<engine::GameObject> bossHpSlidebar;
  engine::Ref<engine::Text> bossNameText;
  engine::Ref<engine::Mask> bossHpMask;
  engine::Ref<engine::UiRect> bossHpMaskTransform;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Mask> questBgMask;
  engine::Ref<LevelInformation> levelInformation;
  engine::Ref<engine::GameObject> btnPause;
  float startTime = 0;
  bool isQuestOpen = false;
  int currentQuestValue = 0;

  void ActiveBossHpSlideBar(const std::string& bossName) override;
  void UpdateBossHpSlideBar(int currentHp, int maxHp) override;
  void DeactiveBossHpSlideBar() override;
  void UpdatePlayTime(float time);

  void OnSettingButtonClick();
  void OnQuestClick();
  void OnMapButtonClick() {}
  // Escape or the phone's back button pauses, as the pause button does (only where the level has
  // one).
  bool OnBack() override;

  void OnQuestUpdate(engine::Component* sender, const std::any& payload);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Routine QuestDescription();
  bool CanPause() const;
};

}  // namespace Valdrin::UI
