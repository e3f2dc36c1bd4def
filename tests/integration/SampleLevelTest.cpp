#include <gtest/gtest.h>
#include <unistd.h>

#include <any>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/NavigationControls.h"
#include "game/core/Controls.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/RunReport.h"
#include "game/core/ui/UIManager.h"
#include "game/level/LevelController.h"
#include "game/level/SectionController.h"
#include "game/level/SectionParser.h"
#include "game/player/CharacterBase.h"
#include "game/ui/menus/PopupRevive.h"
#include "game/wiring/GameApp.h"

namespace Valdrin {
namespace {

namespace fs = std::filesystem;
using Tessary::DesignPatterns::Observers::EventCallback;

const std::string kScript = std::string(VALDRIN_SOURCE_DIR) + "/tests/scripts/sample-level.input";
const std::string kIdleScript =
    std::string(VALDRIN_SOURCE_DIR) + "/tests/scripts/sample-level-idle.input";
constexpr int kMaxFrames = 20000;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The sample level (act 0, level 0) started directly, headless, in a scratch data folder, with a
// record of the sections it builds and of every fall into an abyss.
struct SampleLevelRun : ::testing::Test {
  struct Visit {
    std::string section;
    bool chestShown = false;
    bool operator==(const Visit&) const = default;
    friend void PrintTo(const Visit& v, std::ostream* os) {
      *os << v.section << (v.chestShown ? "(chest)" : "");
    }
  };

  SampleLevelRun() {
    dataDir = fs::temp_directory_path() /
              ("valdrin-sample-level-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dataDir);
    RunOptions options;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.seed = 7;
    options.level = std::pair{0, 0};
    app = std::make_unique<GameApp>(options);
    world().log().SetConsoleOutput(false);
    log = std::make_unique<engine::LogCapture>(world().log());
    app->StartUp();
    app->eventDispatcher()->RegisterListener(
        EventID::fallInAbyss,
        EventCallback::From([this](engine::Component*, const std::any& payload) {
          falls.push_back(std::any_cast<glm::vec3>(payload));
        }));
    game = GameManager::Existing();
  }
  ~SampleLevelRun() override {
    log.reset();
    app.reset();
    fs::remove_all(dataDir);
  }

  engine::World& world() { return app->world(); }

  Maps::SectionController* CurrentSection() {
    auto* level = world().FindObjectOfType<Maps::LevelController>();
    return level ? level->currentSection.Get() : nullptr;
  }

  // Runs frames until `done` holds or kMaxFrames have run; the chest of a visit is read on the
  // visit's last frame, after the section has decided whether to show it.
  template <class Done>
  void RunUntil(Done done) {
    engine::Object* last = nullptr;
    for (frames = 0; frames < kMaxFrames && !done(); ++frames) {
      app->Frame(0);
      Maps::SectionController* section = CurrentSection();
      if (!section) continue;
      if (section != last) {
        last = section;
        visits.push_back({section->gameObject().name, false});
      }
      visits.back().chestShown = section->chest && section->chest->activeSelf();
    }
  }

  std::string Trail() const {
    std::string trail;
    for (const Visit& v : visits) trail += v.section + (v.chestShown ? "(chest) " : " ");
    return trail;
  }

  fs::path dataDir;
  std::unique_ptr<GameApp> app;
  std::unique_ptr<engine::LogCapture> log;
  GameManager* game = nullptr;
  std::vector<Visit> visits;
  std::vector<glm::vec3> falls;
  int frames = 0;
};

TEST_F(SampleLevelRun, ScriptPlaysFromTheStartGateThroughEverySectionToTheWin) {
  ASSERT_NE(game, nullptr);
  world().Get<engine::InputScriptPlayer>().Play(engine::InputScript::Load(kScript));
  RunUntil([&] { return game->CurrentGameState == GameState::win; });

  ASSERT_EQ(game->CurrentGameState, GameState::win)
      << "after " << frames << " frames; sections visited: " << Trail();
  EXPECT_TRUE(log->Contains("GameState win"));
  // The route crosses back to the first section: its chest shows on the first visit only.
  std::vector<Visit> expected{
      {"a0l0s0", true}, {"a0l0s1", false}, {"a0l0s0", false}, {"a0l0s1", false}, {"a0l0s2", false}};
  EXPECT_EQ(visits, expected) << "trail: " << Trail();
  EXPECT_TRUE(falls.empty()) << "the winning run jumps the pit, yet " << falls.size()
                             << " falls were posted";
  // It is a fight: enemies of several kinds fell to the hero's gun, and it took hits on the way.
  const RunReport& report = ReportOf(world());
  int kinds = 0, kills = 0;
  for (auto& [kind, count] : report.Json()["enemiesKilled"].items()) {
    ++kinds;
    kills += count.get<int>();
  }
  EXPECT_GE(kinds, 4) << report.Json().dump();
  EXPECT_GE(kills, 10) << report.Json().dump();
  EXPECT_GT(report.Number("damageTaken"), 0);
  // The booster pickup after the start gate was taken and one booster claimed from its choice.
  EXPECT_EQ(report.NumberIn("pickupsByType", "booster"), 1);
  ASSERT_TRUE(report.Json().contains("boostersClaimed")) << report.Json().dump();
  EXPECT_EQ(report.Json()["boostersClaimed"].size(), 1u);
  // The last section's spikes bit, its arena was fought to the end, and what lay on the way was
  // picked up.
  EXPECT_GE(report.Number("trapHits"), 1);
  EXPECT_EQ(report.Number("arenaTurnsCleared"), 2);
  EXPECT_EQ(report.Number("arenasCleared"), 1);
  EXPECT_GE(report.NumberIn("pickupsByType", "mysticScroll"), 1);
  EXPECT_GE(report.NumberIn("pickupsByType", "coin"), 3);
}

// The death opens the revive popup. As for any new player the first revive is free (and cannot be
// declined): the script takes it, falls again, and the second popup's countdown loses the level.
TEST_F(SampleLevelRun, TheIdleScriptWalksIntoTheFirstEnemiesAndLoses) {
  ASSERT_NE(game, nullptr);
  world().Get<engine::InputScriptPlayer>().Play(engine::InputScript::Load(kIdleScript));
  bool reviveOffered = false;
  RunUntil([&] {
    auto* revive = game->uiManager ? game->uiManager->GetPopUp<UI::PopupRevive>() : nullptr;
    reviveOffered = reviveOffered || (revive && revive->gameObject().activeSelf());
    return game->CurrentGameState == GameState::lose;
  });
  EXPECT_TRUE(reviveOffered);
  EXPECT_EQ(game->CurrentGameState, GameState::lose) << "after " << frames << " frames";
  EXPECT_TRUE(log->Contains("GameState lose"));
  EXPECT_EQ(ReportOf(world()).Number("shotsFired"), 0);
  EXPECT_EQ(ReportOf(world()).Number("revives"), 1) << "the free first revive, then the loss";
  EXPECT_EQ(visits.size(), 1u) << "it never left the first section: " << Trail();
}

// The route of the script up to the last section, where the hero runs on into the pit instead of
// jumping it, takes the free revive and comes back at the pit's revive point: never stuck.
TEST_F(SampleLevelRun, RunningIntoThePitPostsTheFallWithTheRevivePoint) {
  ASSERT_NE(game, nullptr);
  std::istringstream lines(ReadFile(kScript));
  std::string toThePit;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("# over the pit") != std::string::npos) continue;
    toThePit += line + "\n";
  }
  world().Get<engine::InputScriptPlayer>().Play(engine::InputScript::Parse(toThePit, "to-the-pit"));
  Maps::SectionController* pitSection = nullptr;
  RunUntil([&] {
    Maps::SectionController* s = CurrentSection();
    if (s && s->gameObject().name == "a0l0s2") pitSection = s;
    return !falls.empty();
  });

  ASSERT_NE(pitSection, nullptr) << "trail: " << Trail();
  ASSERT_EQ(falls.size(), 1u) << "after " << frames << " frames; trail: " << Trail();
  EXPECT_NE(game->CurrentGameState, GameState::win);
  auto pit =
      Maps::LoadSectionFile(std::string(VALDRIN_SOURCE_DIR) + "/assets/sections/a0l0s2.json");
  ASSERT_EQ(pit.section.abysses.size(), 1u);
  glm::vec3 revive = pitSection->transform().Position() +
                     glm::vec3(pit.section.abysses[0].playerRivivePosition, 0);
  EXPECT_FLOAT_EQ(falls[0].x, revive.x);
  EXPECT_FLOAT_EQ(falls[0].y, revive.y);

  auto* hero = Player::Controller::CharacterBase::instance();
  ASSERT_NE(hero, nullptr);
  EXPECT_FALSE(hero->Alive());
  // The revive offer opens once the death has played; the first revive is free.
  int offered = 0;
  for (; offered < 300 && !(world().FindObjectOfType<UI::PopupRevive>()); ++offered) app->Frame(0);
  ASSERT_LT(offered, 300) << "no revive offer";
  for (int i = 0; i < 60; ++i) app->Frame(0);
  auto& input = world().Get<engine::Input>();
  // The player lets go of the stick, or the hero would run straight back into the pit.
  input.SetAxis(Controls::kHorizontal, 0);
  input.SetButton(engine::NavigationControls::kSubmit, true);
  app->Frame(0);
  input.SetButton(engine::NavigationControls::kSubmit, false);
  for (int i = 0; i < 60; ++i) app->Frame(0);
  EXPECT_TRUE(hero->Alive());
  EXPECT_EQ(game->CurrentGameState, GameState::gamePlay);
  EXPECT_NEAR(hero->transform().Position().x, revive.x, 1);
  EXPECT_LT(std::abs(hero->transform().Position().y - revive.y), 6) << "standing at the point";
  EXPECT_EQ(ReportOf(world()).Number("revives"), 1);
}

// The exact command the level's documentation gives, run as a program: it prints the win.
TEST(SampleLevelProgram, HeadlessRunWithTheScriptPrintsTheWin) {
  fs::path home =
      fs::temp_directory_path() / ("valdrin-sample-level-program-" + std::to_string(::getpid()));
  fs::remove_all(home);
  fs::create_directories(home);
  fs::path out = home / "out.txt";
  std::string command = "cd '" + std::string(VALDRIN_SOURCE_DIR) + "' && HOME='" + home.string() +
                        "' XDG_DATA_HOME='" + (home / "xdg").string() + "' '" +
                        std::string(VALDRIN_BIN) +
                        "' --headless --level 0:0 --input-script tests/scripts/sample-level.input "
                        "--frames 20000 --run-report '" +
                        (home / "R.json").string() + "' >'" + out.string() + "' 2>&1";
  int status = std::system(command.c_str());
  std::string output = ReadFile(out.string());
  std::string report = ReadFile((home / "R.json").string());
  fs::remove_all(home);
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("GameState win"), std::string::npos) << output;
  // The report the run wrote: a win, with the enemies the hero brought down on the way.
  auto r = nlohmann::json::parse(report, nullptr, false);
  ASSERT_TRUE(r.is_object()) << report;
  EXPECT_EQ(r.value("result", ""), "win");
  EXPECT_GE(r.value("enemiesKilledTotal", 0), 10) << report;
  EXPECT_GT(r["enemiesKilled"].value("enemyA1", 0), 0) << report;
  EXPECT_EQ(r.value("arenaTurnsCleared", 0), 2) << report;
}

}  // namespace
}  // namespace Valdrin
