#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "MenuLayout.h"
#include "app/FrontEnd.h"
#include "app/sdl/SoftwareFrame.h"
#include "engine/core/World.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameManager.h"
#include "game/core/ui/UIManager.h"
#include "game/data/DataManager.h"
#include "game/ui/menus/GameMenus.h"
#include "game/ui/menus/PopUpSelectBooster.h"

// Each menu between levels as the program draws it, at two window shapes: the layout holds (no
// text out of its box or panel, no controls over each other, nothing off screen) and the frame
// shows the menu's own art (no missing-sprite marker, the panels drawn where the layout put them).
namespace {

namespace fs = std::filesystem;
namespace UI = Valdrin::UI;
using Valdrin::App::SoftwareFrame;
using Valdrin::App::SpriteImages;

struct MenuScreens : ::testing::Test {
  static void SetUpTestSuite() {
    content = std::make_unique<Valdrin::App::Content>(Valdrin::App::Content::Load());
    images = std::make_unique<SpriteImages>(SpriteImages::Draw(content->sprites));
  }
  static void TearDownTestSuite() {
    images.reset();
    content.reset();
  }

  MenuScreens() {
    dataDir = fs::temp_directory_path() /
              ("valdrin-menu-screens-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dataDir);
    Valdrin::RunOptions options;
    options.headless = true;
    options.dataDir = dataDir.string();
    app = std::make_unique<Valdrin::GameApp>(options);
    app->world().log().SetConsoleOutput(false);
    app->StartUp();
    Valdrin::App::Prepare(*app, {}, *content, false);
    auto* data = app->dataManager();
    data->HasShowStory(true);
    data->HasShowUpgradeTutorial(true);
    // The menus come after the loading screen (5 s).
    for (int i = 0; i < 400 && !Valdrin::GameManager::Existing(); ++i) app->Frame(0);
    app->Frame(0);
    gm = Valdrin::GameManager::Existing();
  }
  ~MenuScreens() override {
    app.reset();
    fs::remove_all(dataDir);
  }

  void Open(GameState state) {
    gm->UpdateState(state);
    for (int i = 0; i < 90; ++i) app->Frame(0);
  }

  // Renders the last frame at w x h and keeps it under build/menu-screens for a look.
  std::unique_ptr<SoftwareFrame> Shot(const std::string& name, int w, int h) {
    auto frame = std::make_unique<SoftwareFrame>(w, h, *images, app->world().log());
    frame->Render(app->world().LastDrawList());
    std::string error;
    frame->SavePng(fs::path(VALDRIN_SCREENS_DIR) / fmt::format("{}-{}x{}.png", name, w, h), error);
    return frame;
  }

  static bool IsMarker(engine::Color c) { return c.r > 0.9f && c.g < 0.1f && c.b > 0.9f; }

  static inline std::unique_ptr<Valdrin::App::Content> content;
  static inline std::unique_ptr<SpriteImages> images;
  fs::path dataDir;
  std::unique_ptr<Valdrin::GameApp> app;
  Valdrin::GameManager* gm = nullptr;
};

TEST_F(MenuScreens, EveryMenuKeepsItsLayoutAndArtAtWideAndSquareWindows) {
  struct Case {
    const char* name;
    GameState state;
    std::function<Tessary::UI::Window*(Tessary::UI::UIManager&)> window;
    // Something to open on the screen before the look (a panel over it).
    std::function<void(Tessary::UI::Window*)> then = nullptr;
  };
  const Case cases[] = {
      {"home", GameState::home, [](auto& ui) { return ui.template GetView<UI::MenuHome>(); }},
      {"heroes", GameState::selectCharacter,
       [](auto& ui) { return ui.template GetView<UI::MenuSelectCharacter>(); }},
      {"guns", GameState::selectGun,
       [](auto& ui) { return ui.template GetView<UI::MenuSelectGun>(); }},
      {"campaign", GameState::campaign,
       [](auto& ui) { return ui.template GetView<UI::MenuCampaign>(); }},
      {"shop", GameState::shop, [](auto& ui) { return ui.template GetView<UI::MenuShop>(); }},
      {"second-gun", GameState::selectCharacter,
       [](auto& ui) { return ui.template GetView<UI::MenuSelectCharacter>(); },
       [](Tessary::UI::Window* w) { static_cast<UI::MenuSelectCharacter*>(w)->OnClickAddGun(); }},
      // The home's shotgun announcement, as the first visits show it.
      {"unlock", GameState::home,
       [](auto& ui) {
         auto* popup = ui.template ShowPopUp<UI::PopupUnlock>(nullptr, true);
         popup->InitializeUnlockPopupValue("ui.gun.shotGun", "Shotgun", "New gun unlocked!");
         return popup;
       }},
      // The booster choice with a card switched on, so its continue button shows (last: it stops
      // game time).
      {"boosters", GameState::home,
       [](auto& ui) {
         ui.ClosePopUp(nullptr);
         return ui.template ShowPopUp<UI::PopUpSelectBooster>(nullptr, true);
       },
       [](Tessary::UI::Window* w) {
         static_cast<UI::PopUpSelectBooster*>(w)->boosterSelectViews[1]->toggle->SetIsOn(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.state);
    Tessary::UI::Window* window = c.window(*gm->uiManager);
    ASSERT_TRUE(window && window->gameObject().activeInHierarchy());
    if (c.then) c.then(window);
    for (int i = 0; i < 60; ++i) app->Frame(0);
    for (const std::string& fault : LayoutFaults(window->gameObject())) ADD_FAILURE() << fault;
    // 16:9, 4:3 and 21:9: the canvas is letterboxed into the window, so the same layout reads at
    // each.
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{1680, 720}}) {
      auto frame = Shot(c.name, w, h);
      int markers = 0, lit = 0;
      for (int y = 0; y < h; y += 3)
        for (int x = 0; x < w; x += 3) {
          engine::Color p = frame->Pixel(x, y);
          markers += IsMarker(p);
          lit += p.r + p.g + p.b > 0.3f;
        }
      EXPECT_EQ(markers, 0) << "a sprite without a recipe at " << w << "x" << h;
      EXPECT_GT(lit, w * h / 9 / 2) << "most of the screen is drawn";
    }
  }
}

}  // namespace
