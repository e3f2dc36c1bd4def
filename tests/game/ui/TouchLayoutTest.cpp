#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Haptics.h"
#include "engine/input/Input.h"
#include "engine/input/NavigationControls.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TouchControls.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/GameFixture.h"
#include "game/core/AudioManager.h"
#include "game/ui/GamePlay.h"
#include "game/ui/menus/PopupSetting.h"
#include "game/ui/touch/PopupControlLayout.h"
#include "game/ui/touch/TouchLayout.h"

// The control layout editor, the layout file and the touch switches, as a player meets them:
// through the settings popup, the editor's pieces and sliders, the gameplay screen, and a restart
// (a second World over the same data folder).
namespace {

namespace UI = Valdrin::UI;
namespace fs = std::filesystem;
using engine::ScreenOrientation;

constexpr int kMouse = 0;

glm::vec2 CenterOf(const engine::GameObject& object) {
  engine::UiNode node = engine::LayoutOf(object);
  return node.affine.Apply(node.LocalCenter());
}

struct Launch {
  explicit Launch(const fs::path& folder, glm::ivec2 screen = {1280, 720})
      : game(PrefsPath(folder)) {
    game.world->Get<engine::Display>().pixels = screen;
    store = &game.world->Provide(std::make_unique<UI::TouchLayoutStore>(
        *game.world, (folder / UI::TouchLayoutStore::kFileName).string()));
    game.SetUp();
    game.data->HasShowStory(true);
    game.data->HasShowUpgradeTutorial(true);
    game.world->RunFrames(2);
    game.ui->ClosePopUp(nullptr);
    game.world->RunFrames(1);
  }
  static std::string PrefsPath(const fs::path& folder) {
    return (folder / "prefs.sqlite3").string();
  }

  UI::PopupControlLayout* OpenEditor() {
    auto* setting = game.ui->ShowPopUp<UI::PopupSetting>(nullptr, true);
    game.Seconds(0.6f);
    setting->OnControlLayoutButtonClick();
    game.Seconds(0.6f);
    return game.ui->GetPopUp<UI::PopupControlLayout>();
  }
  engine::GameObject& Piece(UI::PopupControlLayout& editor, const std::string& control) {
    return editor.pieces.at(control)->gameObject();
  }
  // A mouse drag from the piece's centre by `by`, a step per frame.
  void DragPiece(UI::PopupControlLayout& editor, const std::string& control, glm::vec2 by) {
    auto& ui = game.world->Get<engine::UiSystem>();
    glm::vec2 from = CenterOf(Piece(editor, control));
    ui.PointerDown(kMouse, from);
    for (int i = 1; i <= 4; ++i) {
      ui.PointerMove(kMouse, from + by * (static_cast<float>(i) / 4));
      game.world->RunFrames(1);
    }
    ui.PointerUp(kMouse, from + by);
    game.world->RunFrames(1);
  }
  void Press(const engine::GameObject& control) {
    auto& ui = game.world->Get<engine::UiSystem>();
    ui.PointerDown(kMouse, CenterOf(control));
    game.world->RunFrames(1);
    ui.PointerUp(kMouse, CenterOf(control));
    game.world->RunFrames(1);
  }
  void Key(std::string_view control) {
    auto& input = game.world->Get<engine::Input>();
    input.SetButton(control, true);
    game.world->RunFrames(1);
    input.SetButton(control, false);
    game.world->RunFrames(1);
  }
  UI::GamePlay* Play() {
    game.gm->UpdateState(GameState::gamePlay);
    game.Seconds(0.7f);
    return game.ui->GetView<UI::GamePlay>();
  }

  GameWorld game;
  UI::TouchLayoutStore* store = nullptr;
};

struct TouchLayout : ::testing::Test {
  ScratchStore scratch;
  fs::path FilePath() const { return scratch.dir / UI::TouchLayoutStore::kFileName; }
  void WriteFile(const std::string& text) const { std::ofstream(FilePath()) << text; }
};

TEST_F(TouchLayout, MovedResizedMirroredLayoutIsSavedAndBackAfterARestart) {
  engine::ControlLayout saved;
  {
    Launch first(scratch.dir);
    int written = 0;
    first.store->afterWrite = [&written] { ++written; };
    UI::PopupControlLayout* editor = first.OpenEditor();
    ASSERT_TRUE(editor && editor->gameObject().activeInHierarchy());
    const engine::ControlLayout defaults = UI::DefaultTouchLayout();
    EXPECT_EQ(editor->Layout(), defaults);

    // The fire button dragged up past the gun change and skill buttons: it follows the pointer
    // and stays where it is dropped, clear of both.
    first.DragPiece(*editor, "Fire", {0, -480});
    EXPECT_EQ(editor->Selected(), "Fire");
    EXPECT_EQ(editor->Layout().places.at("Fire").center, glm::vec2(1710, 400));
    // Dragged off the right edge it stops with its whole rectangle on the screen.
    first.DragPiece(*editor, "Fire", {900, 0});
    EXPECT_EQ(editor->Layout().places.at("Fire").center, glm::vec2(1920 - 115, 400));
    // Dropped onto the jump button it goes back to the last place where it was clear of it.
    glm::vec2 before = editor->Layout().places.at("Fire").center;
    first.DragPiece(*editor, "Fire", editor->Layout().places.at("Jump").center - before);
    glm::vec2 after = editor->Layout().places.at("Fire").center;
    EXPECT_FALSE(UI::TouchLayoutRules().Covered(editor->Layout(), "Fire", {after, 1}));
    EXPECT_NE(after, editor->Layout().places.at("Jump").center);
    EXPECT_NE(editor->Status().find("cannot sit on top of Jump"), std::string::npos)
        << editor->Status();

    // The size slider acts on the selected control, within 60-160 %.
    editor->Select("Dash");
    editor->sizeSlider->SetValue(140);
    EXPECT_FLOAT_EQ(editor->Layout().places.at("Dash").scale, 1.4f);
    editor->sizeSlider->SetValue(20);
    EXPECT_FLOAT_EQ(editor->Layout().places.at("Dash").scale, 0.6f);
    // Moved up to 90 units from the shield slot, the health slot cannot grow to 160 % (it would
    // cover the shield's centre): refused, and the slider goes back. 140 % still fits.
    first.DragPiece(*editor, "ItemHealth", {50, 0});
    editor->sizeSlider->SetValue(160);
    EXPECT_FLOAT_EQ(editor->Layout().places.at("ItemHealth").scale, 1);
    EXPECT_FLOAT_EQ(editor->sizeSlider->value(), 100);
    EXPECT_NE(editor->Status().find("cannot grow over Shield item"), std::string::npos);
    editor->sizeSlider->SetValue(140);
    EXPECT_FLOAT_EQ(editor->Layout().places.at("ItemHealth").scale, 1.4f);
    editor->opacitySlider->SetValue(5);
    EXPECT_FLOAT_EQ(editor->Layout().opacity, 0.2f);
    editor->opacitySlider->SetValue(65);

    // Mirrored: the joystick goes right, the pause button keeps its corner.
    editor->OnMirrorClick();
    EXPECT_EQ(editor->Layout().places.at("Joystick").center, glm::vec2(1920 - 230, 850));
    EXPECT_EQ(editor->Layout().places.at("Pause").center, defaults.places.at("Pause").center);
    EXPECT_TRUE(UI::TouchLayoutRules().Problems(editor->Layout()).empty());
    saved = editor->Layout();
    editor->OnDoneClick();
    first.game.Seconds(0.6f);
    EXPECT_FALSE(editor->gameObject().activeInHierarchy());
    EXPECT_EQ(first.store->Layout(ScreenOrientation::landscape), saved);
    EXPECT_EQ(written, 1);
    // Nothing but the file itself is left in the folder.
    for (const auto& entry : fs::directory_iterator(scratch.dir))
      EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
  }
  Launch second(scratch.dir);
  EXPECT_TRUE(second.store->Message().empty()) << second.store->Message();
  EXPECT_EQ(second.store->Layout(ScreenOrientation::landscape), saved);
  // The level uses it at once: places, sizes, opacity and the side the stick floats on.
  UI::GamePlay* hud = second.Play();
  ASSERT_NE(hud, nullptr);
  engine::GameObject* fire = &hud->transform().Find("Fire")->gameObject();
  EXPECT_NEAR(CenterOf(*fire).x, saved.places.at("Fire").center.x, 0.5f);
  EXPECT_NEAR(CenterOf(*fire).y, saved.places.at("Fire").center.y, 0.5f);
  engine::GameObject& dash = hud->transform().Find("Dash")->gameObject();
  EXPECT_NEAR(engine::LayoutOf(dash).affine.x.x, 0.6f, 1e-4f);
  EXPECT_FLOAT_EQ(fire->GetComponent<engine::TouchControls>()->opacity, 0.65f);
  engine::GameObject& area = hud->transform().Find("JoystickArea")->gameObject();
  EXPECT_GT(CenterOf(area).x, 960);
}

TEST_F(TouchLayout, DamagedFileOrALayoutBreakingTheRulesGivesTheDefaultsAndSaysWhy) {
  const std::string good = R"({"opacity": 1, "controls": {}})";
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  auto withFire = [](const std::string& fire) {
    return R"({"landscape": {"opacity": 1, "controls": {"Fire": )" + fire + "}}}";
  };
  const Case cases[] = {
      {"not JSON", "{\"landscape\": {", "could not be read"},
      {"not an object", "[1, 2]", "damaged"},
      {"off the screen", withFire(R"({"x": 2100, "y": 880, "scale": 1})"),
       "Fire is off the screen"},
      {"on another control", withFire(R"({"x": 1470, "y": 780, "scale": 1})"), "on top of"},
      {"too big", withFire(R"({"x": 1710, "y": 880, "scale": 3})"), "Fire has the size 3"},
      {"not a number", withFire(R"({"x": "left", "y": 880, "scale": 1})"), "controls.Fire.x"},
      {"faint", R"({"landscape": {"opacity": 0.05, "controls": {}}})", "opacity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(c.text);
    Launch launch(scratch.dir);
    EXPECT_NE(launch.store->Message().find(c.says), std::string::npos) << launch.store->Message();
    EXPECT_EQ(launch.store->Layout(ScreenOrientation::landscape), UI::DefaultTouchLayout());
    // The editor shows the message; the level plays with the defaults.
    UI::PopupControlLayout* editor = launch.OpenEditor();
    EXPECT_EQ(editor->Status(), launch.store->Message());
    EXPECT_EQ(editor->Layout(), UI::DefaultTouchLayout());
  }
  // A good portrait layout survives a damaged landscape one, and a control this version does not
  // know is dropped without a fault.
  WriteFile(
      R"({"landscape": 7, "portrait": {"opacity": 0.5, "controls": {"Jetpack": {"x": 1, "y": 1, "scale": 1}}}})");
  Launch launch(scratch.dir);
  EXPECT_NE(launch.store->Message().find("landscape"), std::string::npos);
  EXPECT_FLOAT_EQ(launch.store->Layout(ScreenOrientation::portrait).opacity, 0.5f);
  EXPECT_FALSE(launch.store->Layout(ScreenOrientation::portrait).places.contains("Jetpack"));
}

TEST_F(TouchLayout, MirrorIsRefusedWhenAControlWouldLandOnThePauseButton) {
  Launch launch(scratch.dir);
  UI::PopupControlLayout* editor = launch.OpenEditor();
  // Beside the quest button it is clear; mirrored it would cover the pause button, which sits 10
  // units further in than the quest button's mirror image.
  glm::vec2 from = editor->Layout().places.at("ChangeGun").center;
  launch.DragPiece(*editor, "ChangeGun", glm::vec2(150, 90) - from);
  ASSERT_EQ(editor->Layout().places.at("ChangeGun").center, glm::vec2(150, 90));
  engine::ControlLayout before = editor->Layout();
  editor->OnMirrorClick();
  EXPECT_EQ(editor->Layout(), before);
  EXPECT_NE(editor->Status().find("Cannot mirror: ChangeGun is on top of Pause"), std::string::npos)
      << editor->Status();
}

TEST_F(TouchLayout, KeysReachTheEditorsButtonsAndSlidersAndBackKeepsTheLayout) {
  namespace Nav = engine::NavigationControls;
  {
    Launch launch(scratch.dir);
    UI::PopupControlLayout* editor = launch.OpenEditor();
    auto& ui = launch.game.world->Get<engine::UiSystem>();
    ASSERT_NE(ui.Focused(), nullptr);
    EXPECT_EQ(ui.Focused()->gameObject().name, "Done");
    // Up from Done is the opacity slider; left steps it down.
    launch.Key(Nav::kUp);
    launch.Key(Nav::kUp);
    EXPECT_EQ(ui.Focused()->gameObject().name, "Opacity");
    launch.Key(Nav::kLeft);
    EXPECT_LT(editor->Layout().opacity, 1);
    // Up again: the size slider, for the control picked with the arrows.
    launch.Key(Nav::kUp);
    EXPECT_EQ(ui.Focused()->gameObject().name, "Size");
    editor->OnNextClick();
    EXPECT_EQ(editor->Selected(), "Fire");
    launch.Key(Nav::kLeft);
    EXPECT_LT(editor->Layout().places.at("Fire").scale, 1);
    launch.Key(Nav::kCancel);
    launch.game.Seconds(0.6f);
    EXPECT_FALSE(editor->gameObject().activeInHierarchy());
  }
  Launch again(scratch.dir);
  EXPECT_LT(again.store->Layout(ScreenOrientation::landscape).places.at("Fire").scale, 1);
}

TEST_F(TouchLayout, PortraitAndLandscapeLayoutsAreKeptApart) {
  {
    Launch upright(scratch.dir, {720, 1280});
    UI::PopupControlLayout* editor = upright.OpenEditor();
    upright.DragPiece(*editor, "Joystick", {100, -150});
    editor->OnDoneClick();
    upright.game.Seconds(0.6f);
    EXPECT_EQ(upright.store->Layout(ScreenOrientation::landscape), UI::DefaultTouchLayout());
    // The gameplay screen follows a turn of the screen while it shows.
    UI::GamePlay* hud = upright.Play();
    engine::GameObject& stick = hud->transform().Find("Joystick")->gameObject();
    EXPECT_EQ(CenterOf(stick), glm::vec2(330, 700));
    upright.game.world->Get<engine::Display>().pixels = {1280, 720};
    upright.game.world->RunFrames(2);
    EXPECT_EQ(CenterOf(stick), glm::vec2(230, 850));
  }
  Launch wide(scratch.dir);
  EXPECT_EQ(wide.store->Layout(ScreenOrientation::landscape), UI::DefaultTouchLayout());
  EXPECT_EQ(wide.store->Layout(ScreenOrientation::portrait).places.at("Joystick").center,
            glm::vec2(330, 700));
  EXPECT_EQ(wide.OpenEditor()->Layout(), UI::DefaultTouchLayout());
}

TEST_F(TouchLayout, TouchSwitchesApplyAtOnceAndAreSaved) {
  {
    Launch first(scratch.dir);
    auto* setting = first.game.ui->ShowPopUp<UI::PopupSetting>(nullptr, true);
    first.game.Seconds(0.6f);
    // Without a touch screen the stick does not float until the switch says so.
    EXPECT_FALSE(setting->touchSwitches.floatingJoystick->isOn);
    EXPECT_FALSE(setting->touchSwitches.slideBetweenButtons->isOn);
    EXPECT_TRUE(setting->touchSwitches.vibrateOnPress->isOn);
    first.Press(setting->touchSwitches.floatingJoystick->gameObject());
    first.Press(setting->touchSwitches.slideBetweenButtons->gameObject());
    first.Press(setting->touchSwitches.vibrateOnPress->gameObject());
    EXPECT_TRUE(first.game.world->Get<engine::UiSystem>().slideBetweenButtons);
    EXPECT_EQ(first.store->Settings(),
              (UI::TouchSettings{
                  .floatingJoystick = true, .slideBetweenButtons = true, .vibrateOnPress = false}));
  }
  Launch second(scratch.dir);
  EXPECT_TRUE(second.game.world->Get<engine::UiSystem>().slideBetweenButtons);
  EXPECT_FALSE(second.store->Settings().vibrateOnPress);
  UI::GamePlay* hud = second.Play();
  EXPECT_TRUE(
      hud->transform().Find("Joystick")->gameObject().GetComponent<engine::Joystick>()->floating);
}

TEST_F(TouchLayout, PressesOfOnScreenButtonsVibrateOnlyWithBothSwitchesOn) {
  Launch launch(scratch.dir);
  UI::GamePlay* hud = launch.Play();
  auto& haptics = launch.game.world->Get<engine::Haptics>();
  engine::GameObject& jump = hud->transform().Find("Jump")->gameObject();
  engine::GameObject& stick = hud->transform().Find("Joystick")->gameObject();
  auto* audio = launch.game.gm->audioManager.Get();
  struct Case {
    bool vibration, onPress;
    int buzzes;
  };
  for (Case c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
    SCOPED_TRACE(testing::Message() << c.vibration << c.onPress);
    audio->EnableVibrate(c.vibration);
    UI::TouchSettings settings = launch.store->Settings();
    settings.vibrateOnPress = c.onPress;
    launch.store->SetSettings(settings);
    int before = haptics.requests;
    launch.Press(jump);
    // The joystick is no button: it never buzzes.
    launch.Press(stick);
    EXPECT_EQ(haptics.requests - before, c.buzzes);
  }
}

}  // namespace
