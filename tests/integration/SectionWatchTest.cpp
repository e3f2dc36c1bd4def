#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/level/LevelController.h"
#include "game/level/LevelHero.h"
#include "game/level/SectionWatch.h"
#include "game/wiring/GameApp.h"

// --watch on the sample level: a section file edited on disk rebuilds the section on screen in
// place; a broken edit keeps the old build and puts its problems on screen until it is mended.
namespace Valdrin {
namespace {

namespace fs = std::filesystem;

struct SectionWatchTest : ::testing::Test {
  SectionWatchTest() {
    root = fs::temp_directory_path() / ("valdrin-watch-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "assets");
    for (const char* part : {"records", "sections"})
      fs::copy(fs::path(VALDRIN_SOURCE_DIR) / "assets" / part, root / "assets" / part,
               fs::copy_options::recursive);
    RunOptions options;
    options.headless = true;
    options.dataDir = (root / "data").string();
    options.assetsDir = (root / "assets").string();
    options.level = std::pair{0, 0};
    options.watch = true;
    app = std::make_unique<GameApp>(options);
    app->world().log().SetConsoleOutput(false);
    app->StartUp();
  }
  ~SectionWatchTest() override {
    app.reset();
    fs::remove_all(root);
  }

  engine::World& world() { return app->world(); }
  Maps::SectionController* OnScreen() {
    auto* level = world().FindObjectOfType<Maps::LevelController>();
    return level ? level->currentSection.Get() : nullptr;
  }
  // Rewrites the file with a later time stamp, as an editor saving it would.
  void Write(const std::string& text) {
    fs::path file = root / "assets" / "sections" / "a0l0s0.json";
    auto before = fs::last_write_time(file);
    std::ofstream(file, std::ios::trunc) << text;
    fs::last_write_time(file, before + std::chrono::seconds(1));
  }
  std::string Original() {
    std::ifstream in(root / "assets" / "sections" / "a0l0s0.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path root;
  std::unique_ptr<GameApp> app;
};

TEST_F(SectionWatchTest, AnEditRebuildsTheSectionInPlaceAndABrokenOneKeepsTheOld) {
  // The hero has walked out of the start gate and stands on the map.
  for (int i = 0; i < 400; ++i) app->Frame(0);
  const std::string original = Original();
  Maps::SectionController* before = OnScreen();
  ASSERT_NE(before, nullptr);
  engine::GameObject* hero = Maps::CurrentHeroObject(world());
  ASSERT_NE(hero, nullptr);
  glm::vec3 heroAt = hero->transform().Position();
  auto& watch = world().Get<Maps::SectionWatch>();

  // A sound edit: one more enemy marker.
  std::string text = original;
  std::string marker = R"({"type": "enemy", "at": [22, 16], "enemyType": "enemyA1"},)";
  ASSERT_NE(text.find(marker), std::string::npos);
  text.replace(text.find(marker), 0,
               R"({"type": "enemy", "at": [60, 16], "enemyType": "melee3"},)");
  Write(text);
  watch.Poll();
  EXPECT_EQ(hero->transform().Position(), heroAt) << "the hero stays where it stood";
  app->Frame(0);
  Maps::SectionController* rebuilt = OnScreen();
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->gameObject().name, "a0l0s0");
  EXPECT_NE(rebuilt, before);
  ASSERT_NE(watch.Current("a0l0s0"), nullptr);
  EXPECT_EQ(watch.Current("a0l0s0")->enemies.size(), 6u);
  EXPECT_TRUE(watch.problems().empty());

  // A broken edit: the build on screen stays, its problems are listed and drawn.
  Write(R"({"map": ["#..", "#"]})");
  watch.Poll();
  app->Frame(0);
  EXPECT_EQ(OnScreen(), rebuilt);
  ASSERT_FALSE(watch.problems().empty());
  EXPECT_NE(watch.problems()[0].find("a0l0s0.json"), std::string::npos);
  bool drawn = false;
  for (auto& item : world().LastDrawList().canvas)
    if (auto* t = std::get_if<engine::TextDraw>(&item.data))
      drawn = drawn || t->text.find("a0l0s0.json") != std::string::npos;
  EXPECT_TRUE(drawn) << "the problems show on screen";

  // Mended: the panel goes and the section is rebuilt again.
  Write(original);
  watch.Poll();
  app->Frame(0);
  EXPECT_TRUE(watch.problems().empty());
  EXPECT_NE(OnScreen(), rebuilt);
  EXPECT_EQ(watch.Current("a0l0s0")->enemies.size(), 5u);
}

}  // namespace
}  // namespace Valdrin
