#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "MenuLayout.h"
#include "app/FrontEnd.h"
#include "app/sdl/SoftwareFrame.h"
#include "engine/core/World.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameManager.h"
#include "game/core/ui/UIManager.h"
#include "game/data/DataManager.h"
#include "game/ui/GamePlay.h"
#include "game/ui/menus/PopupSetting.h"
#include "game/ui/touch/PopupControlLayout.h"
#include "game/ui/touch/TouchLayout.h"

// The settings popup and the control layout editor as the program draws them, with the default
// and the mirrored layout, and the level played with the mirrored one: the layouts hold (no text
// out of its box, nothing off screen), every control's picture shows where the layout puts it and
// nothing shows where it does not.
namespace {

namespace fs = std::filesystem;
namespace UI = Valdrin::UI;
using Valdrin::App::SoftwareFrame;
using Valdrin::App::SpriteImages;

constexpr int kW = 1280, kH = 720;

struct ControlLayoutScreens : ::testing::Test {
  ControlLayoutScreens() {
    dataDir = fs::temp_directory_path() / ("valdrin-control-layout-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    Valdrin::RunOptions options;
    options.headless = true;
    options.dataDir = dataDir.string();
    app = std::make_unique<Valdrin::GameApp>(options);
    app->world().log().SetConsoleOutput(false);
    app->StartUp();
    content = std::make_unique<Valdrin::App::Content>(Valdrin::App::Content::Load());
    Valdrin::App::Prepare(*app, {}, *content, false);
    images = std::make_unique<SpriteImages>(SpriteImages::Draw(content->sprites));
    app->dataManager()->HasShowStory(true);
    app->dataManager()->HasShowUpgradeTutorial(true);
    for (int i = 0; i < 400 && !Valdrin::GameManager::Existing(); ++i) app->Frame(0);
    Frames(90);
    gm = Valdrin::GameManager::Existing();
  }
  ~ControlLayoutScreens() override {
    app.reset();
    fs::remove_all(dataDir);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Frame(0);
  }
  std::unique_ptr<SoftwareFrame> Shot(const std::string& name) {
    auto frame = std::make_unique<SoftwareFrame>(kW, kH, *images, app->world().log());
    frame->Render(app->world().LastDrawList());
    std::string error;
    frame->SavePng(fs::path(VALDRIN_SCREENS_DIR) / (name + ".png"), error);
    return frame;
  }
  // Share of the pixels within `radius` canvas units of `center` that differ from the empty
  // screen of their row (the backdrop, or the ground band near the bottom), read at the left edge
  // where no control of these layouts reaches.
  static float Drawn(const SoftwareFrame& frame, glm::vec2 center, float radius) {
    float scale = static_cast<float>(kW) / 1920;
    int drawn = 0, all = 0;
    for (float dy = -radius; dy <= radius; dy += 6)
      for (float dx = -radius; dx <= radius; dx += 6) {
        int x = static_cast<int>((center.x + dx) * scale);
        int y = static_cast<int>((center.y + dy) * scale);
        engine::Color c = frame.Pixel(x, y), empty = frame.Pixel(0, y);
        ++all;
        drawn +=
            std::abs(c.r - empty.r) + std::abs(c.g - empty.g) + std::abs(c.b - empty.b) > 0.08f;
      }
    return static_cast<float>(drawn) / static_cast<float>(all);
  }

  fs::path dataDir;
  std::unique_ptr<Valdrin::GameApp> app;
  std::unique_ptr<Valdrin::App::Content> content;
  std::unique_ptr<SpriteImages> images;
  Valdrin::GameManager* gm = nullptr;
};

TEST_F(ControlLayoutScreens, EditorShowsTheDefaultAndTheMirroredLayoutAndTheLevelPlaysWithIt) {
  auto* setting = gm->uiManager->ShowPopUp<UI::PopupSetting>(nullptr, true);
  Frames(60);
  for (const std::string& fault : LayoutFaults(setting->gameObject())) ADD_FAILURE() << fault;
  Shot("settings-touch");
  setting->OnControlLayoutButtonClick();
  Frames(60);
  auto* editor = gm->uiManager->GetPopUp<UI::PopupControlLayout>();
  ASSERT_TRUE(editor && editor->gameObject().activeInHierarchy());

  auto check = [&](const char* name) {
    SCOPED_TRACE(name);
    for (const std::string& fault : LayoutFaults(editor->gameObject())) ADD_FAILURE() << fault;
    auto frame = Shot(name);
    engine::ControlLayout mirrored = editor->Layout();
    UI::MirrorTouchLayout(mirrored);
    for (const UI::TouchControlInfo& info : UI::TouchControlInfos()) {
      SCOPED_TRACE(info.id);
      glm::vec2 at = editor->Layout().places.at(std::string(info.id)).center;
      glm::vec2 across = mirrored.places.at(std::string(info.id)).center;
      // The item slots are drawn faint (their buttons show only with an item); the others solid.
      float inside = info.size.x * 0.3f;
      EXPECT_GT(Drawn(*frame, at, inside), 0.6f);
      // Its place for the other hand is empty, unless another control sits there.
      bool taken = false;
      for (const UI::TouchControlInfo& other : UI::TouchControlInfos()) {
        glm::vec2 there = editor->Layout().places.at(std::string(other.id)).center;
        taken |= std::abs(there.x - across.x) < (info.size.x + other.size.x) * 0.5f &&
                 std::abs(there.y - across.y) < (info.size.y + other.size.y) * 0.5f;
      }
      if (!taken && across.y > 420) {
        EXPECT_LT(Drawn(*frame, across, inside), 0.1f);
      }
    }
  };
  check("control-layout-default");
  editor->OnMirrorClick();
  Frames(2);
  check("control-layout-mirrored");
  engine::ControlLayout chosen = editor->Layout();
  editor->OnDoneClick();
  Frames(60);

  gm->uiManager->ClosePopUp(nullptr);
  gm->UpdateState(GameState::gamePlay);
  Frames(240);
  auto* hud = gm->uiManager->GetView<UI::GamePlay>();
  ASSERT_TRUE(hud && hud->gameObject().activeInHierarchy());
  Shot("level-mirrored-layout");
  for (const char* control : {"Joystick", "Fire", "Jump", "Pause"}) {
    SCOPED_TRACE(control);
    engine::UiNode node = engine::LayoutOf(hud->transform().Find(control)->gameObject());
    glm::vec2 center = node.affine.Apply(node.LocalCenter());
    EXPECT_NEAR(center.x, chosen.places.at(control).center.x, 0.5f);
    EXPECT_NEAR(center.y, chosen.places.at(control).center.y, 0.5f);
  }
}

}  // namespace
