/*
 * Starts a headless GameApp on temporary folders and checks the order of start-up: content records
 * are read first, and the DataManager and the saves follow once they have been accepted. One test
 * takes the good path to the wired event bus and the first-run save. The other breaks one content
 * file and expects an exception, with no manager and no save left behind.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/prefs/Preferences.h"
#include "game/core/EventDispatcher.h"
#include "game/wiring/GameApp.h"
#include "game/data/DataManager.h"

namespace fs = std::filesystem;

namespace {

// Declared before the GameApp that uses it, a Folder is destroyed after the app, so files are not
// deleted under a running game.
struct Folder {
  explicit Folder(const std::string& name)
      : path(fs::temp_directory_path() / (name + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  fs::path path;
};

TEST(StartUpRecords, LoadsContentAndSavesThenWiresTheEventBus) {
  Folder data("valdrin-startup-");
  Valdrin::RunOptions options;
  options.headless = true;
  options.dataDir = data.path.string();
  Valdrin::GameApp app(options);
  app.world().log().SetConsoleOutput(false);
  app.StartUp();
  auto* manager = app.dataManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->eventDispatcher.Get(), app.eventDispatcher());
  EXPECT_EQ(manager->actSOs.size(), 4u);
  EXPECT_EQ(manager->LevelQuests().size(), 20u);
  EXPECT_EQ(
      app.world().Get<engine::Preferences>().GetString("currencyDataKey"),
      R"({"coin":200,"mystic":0,"shotgunPiece":0,"sniperRiflePiece":0,"napalmLauncherPiece":0})");
}

TEST(StartUpRecords, BadContentStopsStartUpWithTheProblems) {
  Folder data("valdrin-startup-data-");
  Folder assets("valdrin-startup-assets-");
  fs::copy(fs::path(VALDRIN_ASSETS_DIR) / "records", assets.path / "records",
           fs::copy_options::recursive);
  // The temporary stream closes at the end of this statement, so the file is complete before
  // StartUp reads it.
  std::ofstream(assets.path / "records" / "guns.json") << "{\"guns\": 3}";
  Valdrin::RunOptions options;
  options.headless = true;
  options.dataDir = data.path.string();
  options.assetsDir = assets.path.string();
  Valdrin::GameApp app(options);
  app.world().log().SetConsoleOutput(false);
  try {
    app.StartUp();
    FAIL() << "start-up went on with broken records";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(
        std::string(e.what()).find("records/guns.json: /guns: expected a list, found a number"),
        std::string::npos)
        << e.what();
  }
  EXPECT_EQ(app.dataManager(), nullptr);
  EXPECT_FALSE(app.world().Get<engine::Preferences>().HasKey("currencyDataKey"))
      << "no save is touched";
}

}  // namespace
