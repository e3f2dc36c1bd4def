#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/config/EnumNames.h"
#include "game/core/Controls.h"
#include "game/core/GameManager.h"
#include "game/core/ui/UIManager.h"
#include "game/data/DataManager.h"
#include "game/level/LevelEvents.h"
#include "game/player/CharacterBase.h"
#include "game/ui/menus/PopupRevive.h"
#include "game/ui/tutorial/TutorialSteps.h"
#include "game/ui/tutorial/TutorialsController.h"
#include "game/ui/tutorial/TutorialsView.h"
#include "game/wiring/GameApp.h"

// The first level's tutorial across a death: a step showing when the hero dies is still there
// after the revive, and the control it names completes it as before.
namespace Valdrin {
namespace {

namespace fs = std::filesystem;
using Player::Controller::CharacterBase;
using Tutorials::PlayerControl::TutorialsController;
using Type = StepTutorialPlayerControlType;

struct TutorialRevive : ::testing::Test {
  TutorialRevive() {
    dir = fs::temp_directory_path() /
          ("valdrin-tutorial-revive-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  // The first level on a fresh data folder: its tutorial has not been seen.
  void Restart() {
    log.reset();
    app.reset();
    fs::remove_all(dir);
    RunOptions options;
    options.headless = true;
    options.dataDir = dir.string();
    options.level = std::pair{0, 0};
    app = std::make_unique<GameApp>(options);
    app->world().log().SetConsoleOutput(false);
    log = std::make_unique<engine::LogCapture>(app->world().log());
    app->StartUp();
  }
  ~TutorialRevive() override {
    log.reset();
    app.reset();
    fs::remove_all(dir);
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) app->Frame(0);
  }
  void Press(std::string_view control) {
    auto& input = app->world().Get<engine::Input>();
    input.SetButton(control, true);
    Seconds(0.1f);
    input.SetButton(control, false);
    Seconds(0.1f);
  }
  // Presses a button or holds an axis for half a second.
  void Use(std::string_view control) {
    auto& input = app->world().Get<engine::Input>();
    if (control == Controls::kHorizontal) {
      input.SetAxis(control, 1);
      Seconds(0.5f);
      input.SetAxis(control, 0);
      Seconds(0.1f);
    } else {
      Press(control);
    }
  }
  // Kills the hero and takes the free first revive once the revive popup is up.
  void DieAndRevive(std::string_view underOffer) {
    CharacterBase* hero = CharacterBase::instance();
    ASSERT_NE(hero, nullptr);
    hero->GetHit(hero->CurrentHp + 1, nullptr, "test");
    ASSERT_FALSE(hero->Alive());
    auto* ui = GameManager::Existing()->uiManager.Get();
    auto* revive = ui->GetPopUp<UI::PopupRevive>();
    for (int i = 0; i < 300 && !revive->gameObject().activeSelf(); ++i) app->Frame(0);
    ASSERT_TRUE(revive->gameObject().activeSelf()) << "the death opens the revive offer";
    Seconds(1);
    // The step's control pressed while the hero lies dead under the offer does not count.
    if (!underOffer.empty()) Use(underOffer);
    revive->OnReviveButtonClick();
    Seconds(1);
    ASSERT_TRUE(hero->Alive());
    ASSERT_FALSE(ui->AnyPopUpOpen());
  }

  fs::path dir;
  std::unique_ptr<GameApp> app;
  std::unique_ptr<engine::LogCapture> log;
};

TEST_F(TutorialRevive, AStepShownAtTheHerosDeathGoesOnAfterTheReviveAndItsControlEndsIt) {
  struct Case {
    const char* name;
    EventID trigger;          // none: the move step of the level's start
    std::string_view before;  // pressed before the death: the shoot step's fire leads to the skill
    Type step;
    std::string_view control;
  };
  const Case cases[] = {
      {"move", EventID::none, {}, Type::joystick, Controls::kHorizontal},
      {"jump", EventID::jumpTutorialTrigger, {}, Type::jump, Controls::kJump},
      {"shoot", EventID::shootAndSkillTutorialTrigger, {}, Type::shoot, Controls::kFire},
      {"skill", EventID::shootAndSkillTutorialTrigger, Controls::kFire, Type::skill,
       Controls::kSkill},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Through the opening transition, with the hero in the level and the move step up.
    Seconds(4);
    auto* controller = app->world().FindObjectOfType<TutorialsController>();
    ASSERT_NE(controller, nullptr);
    if (c.trigger != EventID::none) Maps::PostLevelEvent(app->world(), c.trigger);
    Seconds(1.5f);  // the sentence is typed
    if (!c.before.empty()) {
      Press(c.before);
      Seconds(1.5f);
    }
    ASSERT_EQ(controller->CurrentStep()->stepType, c.step);
    DieAndRevive(c.control);
    if (HasFailure()) return;
    Tutorials::PlayerControl::TutorialStep* step = controller->CurrentStep();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->stepType, c.step);
    EXPECT_TRUE(step->IsShowing());
    EXPECT_TRUE(controller->tutorialsView->tutorialPanel->activeSelf());
    EXPECT_FALSE(log->Contains(fmt::format("Tutorial step {} done", EnumName(c.step))))
        << "the press under the revive offer did not count";
    Use(c.control);
    EXPECT_FALSE(step->IsShowing()) << "the control ended the step";
    EXPECT_TRUE(log->Contains(fmt::format("Tutorial step {} done", EnumName(c.step))))
        << "it was completed, not replaced";
    EXPECT_EQ(app->dataManager()->HasShowTutorialGamePlay(), c.step == Type::jump);
  }
}

}  // namespace
}  // namespace Valdrin
