/*
 * Takes a run from its options to a playing World. The GameApp constructor sets up the
 * preferences, clock, log and random seed; StartUp then checks the content, builds the core
 * object, registers the templates and picks the sandbox, a single level or the menus. Frames may
 * run after that, and the destructor writes the run report. RunHeadless drives this sequence
 * without a window, while DumpPreferences opens the store by itself and starts no game.
 */
#include "game/wiring/GameApp.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <ostream>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/prefs/Preferences.h"
#include "game/config/ContentLoader.h"
#include "game/config/LoadedContent.h"
#include "game/core/EventDispatcher.h"
#include "game/data/DataManager.h"
#include "game/level/GamePlayScene.h"
#include "game/level/SectionCatalog.h"
#include "game/level/SectionWatch.h"
#include "game/prefabs/ArenaTemplates.h"
#include "game/prefabs/BoosterPrefabs.h"
#include "game/prefabs/BossTemplates.h"
#include "game/prefabs/CombatTemplates.h"
#include "game/prefabs/EffectTemplates.h"
#include "game/prefabs/EnemyTemplates.h"
#include "game/prefabs/HeroTemplates.h"
#include "game/prefabs/PickupTemplates.h"
#include "game/prefabs/SkillTemplates.h"
#include "game/prefabs/KrakenTemplates.h"
#include "game/services/AdServices.h"
#include "game/ui/touch/TouchLayout.h"
#include "game/wiring/GameSetup.h"
#include "game/wiring/BotEyes.h"
#include "game/wiring/GameLevelHost.h"
#include "game/wiring/RunReportWriter.h"
#include "game/wiring/StateHashParts.h"

namespace Valdrin {

// "1:2" gives act 1, level 2. "1", "1:", "-1:0" and "1:2:3" give nothing; in the last one the
// second part is "2:3", which is not wholly a number.
std::optional<std::pair<int, int>> ParseLevelOption(std::string_view text) {
  auto number = [](std::string_view part) -> std::optional<int> {
    int value = -1;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops at the first character it cannot use, so the end pointer must be compared
    // to refuse trailing text such as "2x". A number too large for int sets ec.
    if (part.empty() || ec != std::errc() || end != part.data() + part.size() || value < 0)
      return std::nullopt;
    return value;
  };
  size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  auto act = number(text.substr(0, colon)), level = number(text.substr(colon + 1));
  if (!act || !level) return std::nullopt;
  return std::pair{*act, *level};
}

namespace {

// Why the campaign cannot play `act`:`level`, or nothing when it can.
std::optional<std::string> LevelProblem(const Content::GameContent& content,
                                        const std::string& assetsDir, int act, int level,
                                        bool mustBuild) {
  // Just the upper bounds are tested, so act and level must not be negative; ParseLevelOption
  // guarantees that for its results.
  if (act >= static_cast<int>(content.acts.size()))
    return fmt::format("there is no act {} (acts 0 to {})", act,
                       static_cast<int>(content.acts.size()) - 1);
  const auto& levels = content.acts[static_cast<size_t>(act)].levels;
  if (level >= static_cast<int>(levels.size()))
    return fmt::format("there is no level {}:{} (act {} has levels 0 to {})", act, level, act,
                       static_cast<int>(levels.size()) - 1);
  // The act and level must exist in any case; the sections are checked only on request, which also
  // saves loading the catalog.
  if (!mustBuild) return std::nullopt;
  auto catalog = Maps::SectionCatalog::LoadFolder(std::filesystem::path(assetsDir) / "sections");
  const auto& sections = levels[static_cast<size_t>(level)].listSection;
  auto issues = catalog.CheckLevel(sections, fmt::format("level {}:{}", act, level));
  // A section missing from the catalog may have a file that failed to load. Adding the errors
  // whose file stem equals the id tells the user why it is missing.
  for (const std::string& id : sections)
    if (!catalog.Has(id))
      for (auto& issue : catalog.issues())
        if (issue.IsError() && std::filesystem::path(issue.file).stem() == id)
          issues.push_back(issue);
  // Warnings alone do not stop the level, and they are left out of the message as well.
  if (!Maps::HasErrors(issues)) return std::nullopt;
  std::string message = fmt::format("level {}:{} cannot be built:", act, level);
  for (auto& issue : issues)
    if (issue.IsError()) message += "\n  " + issue.ToString();
  return message;
}

}  // namespace

// A variable that is set but empty counts as unset; otherwise an empty XDG_DATA_HOME would put the
// saves in "/valdrin".
std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/valdrin";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/valdrin";
  // With neither variable the folder is relative to the working directory.
  return "valdrin-data";
}

// Shared by GameApp and DumpPreferences so that both look at the same file.
std::string PreferencesPath(const std::string& dataDir) {
  return (std::filesystem::path(dataDir) / "prefs.sqlite3").string();
}

// dataDir_ is worked out from options_, the parameter having been moved from. This relies on
// options_ being declared before dataDir_ in the class.
GameApp::GameApp(RunOptions options)
    : options_(std::move(options)),
      dataDir_(options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir),
      world_(std::make_unique<engine::World>()) {
  world_->Provide(std::make_unique<engine::Preferences>(*world_, PreferencesPath(dataDir_)));
  // Headless runs use fixed steps, so game time depends on the frame count and not on the speed of
  // the machine.
  world_->time().deterministic = options_.headless;
  world_->log().level = options_.logLevel;
  // Without a seed the generator keeps the state the World gave it.
  if (options_.seed) world_->random().Seed(*options_.seed);
}

// The body runs before the members are destroyed, so world_ is still whole while the report is
// written.
GameApp::~GameApp() {
  // The report describes the run as it ended, however it ended.
  if (started_ && !options_.runReport.empty()) {
    std::string error;
    // A destructor has no caller to return an error to, so a failed write goes to stderr.
    if (!WriteRunReport(*world_, options_.runReport, error))
      std::fprintf(stderr, "valdrin: %s\n", error.c_str());
  }
}

void GameApp::StartUp(std::ostream* report) {
  if (started_) return;
  // Set before the work starts: a StartUp that throws still gets its run report, and calling it
  // again does nothing.
  started_ = true;
  engine::World& w = *world_;
  auto& prefs = w.Get<engine::Preferences>();
  if (report) {
    *report << fmt::format("Data folder {}: {} stored keys\n", dataDir_, prefs.Dump().size());
    if (prefs.MovedAside())
      *report << fmt::format("Unreadable preferences kept as {}\n", *prefs.MovedAside());
    *report << fmt::format("Time: {}; random seed: {}\n",
                           w.time().deterministic ? "fixed 1/60 s frames" : "real time",
                           options_.seed ? std::to_string(*options_.seed) : std::string("default"));
  }
  // The records and the requested level are checked before GameCore is created, so a refusal
  // leaves no half-built game behind.
  auto content = Content::LoadContent(options_.assetsDir);
  if (!content.Ok()) {
    std::string message = fmt::format(
        "the game's records in {} have problems (valdrin --check-assets lists them all):",
        options_.assetsDir);
    // All errors go into one message, so they can be mended in one go; warnings are skipped.
    for (auto& problem : content.problems)
      if (!problem.warning) message += "\n  " + problem.ToString();
    throw std::runtime_error(message);
  }
  if (options_.level)
    if (auto problem = LevelProblem(content.content, options_.assetsDir, options_.level->first,
                                    options_.level->second, options_.levelMustBuild))
      throw std::runtime_error(*problem);
  // The player's on-screen control layout, in its own file beside the store.
  w.Provide(std::make_unique<UI::TouchLayoutStore>(
      w, (std::filesystem::path(dataDir_) / UI::TouchLayoutStore::kFileName).string()));
  engine::GameObject* core = w.CreateObject("GameCore");
  // Scene loads would otherwise destroy the object that carries the dispatcher and the saved data.
  w.DontDestroyOnLoad(core);
  auto* dispatcher = core->AddComponent<Tessary::DesignPatterns::Observers::EventDispatcher>();
  auto* data = core->AddComponent<Tessary::Data::DataManager>();
  // The DataManager gets its dispatcher, the content and the hero and enemy lists before LoadData
  // is called below. Keep new inputs of the load above that call.
  data->eventDispatcher = dispatcher;
  data->UseContent(content.content);
  w.Get<Content::LoadedContent>().content = content.content;
  Prefabs::EffectTemplates::Register(w);
  Prefabs::PickupTemplates::Register(w);
  Prefabs::ArenaTemplates::Register(w);
  Prefabs::CombatTemplates::Register(w, content.content);
  Prefabs::SkillTemplates::Register(w);
  Prefabs::RegisterBoosterEffects(w);
  data->listCharacter = Prefabs::HeroTemplates::Register(w, content.content);
  data->listEnemies = Prefabs::EnemyTemplates::Register(w);
  Prefabs::BossTemplates::Register(w);
  Prefabs::KrakenTemplates::Register(w);
  data->LoadData();
  // From here on dataManager() and eventDispatcher() return the components instead of null.
  core_ = core;
  AddGameStateHashParts(w);
  Maps::GamePlayScene::Register(w, options_.assetsDir, &BuildLevelExtras);
  ThirdPartySDK::AdServices::SetUp(w, options_.ads);
  // The sandbox goes before a level when both are set. A given level is passed straight to
  // SetUpGame; without one the game is set up behind the loading screen.
  if (options_.sandbox)
    BuildAudioManager(w, *core);
  else if (options_.level)
    SetUpGame(w, *core, options_.level);
  else
    SetUpGameBehindLoadingScreen(w, *core);
  // Runs after the set-up above because it looks for the host in the World. A hero given without a
  // level has no effect.
  if (options_.level && options_.hero)
    if (auto* host = w.FindObjectOfType<GameLevelHost>(true)) host->heroForRun = options_.hero;
  if (options_.autoplay) StartAutoPlayer(w, options_.assetsDir);
  if (options_.watch)
    w.Get<Maps::SectionWatch>().Watch(std::filesystem::path(options_.assetsDir) / "sections");
  if (report && options_.level)
    *report << fmt::format("Playing level {}:{} directly\n", options_.level->first,
                           options_.level->second);
  // A negative GetCurrentLevelPass is printed as every level passed: with 30 levels, -1 reads "30
  // of 30 levels passed".
  if (report) {
    bool menus = !options_.sandbox;
    *report << "Created GameCore (kept across scene loads) with EventDispatcher, DataManager, "
               "AudioManager"
            << (menus ? " and GameManager, and the UI root with every window" : "")
            << (menus && !options_.level ? ", behind the loading screen\n" : "\n");
    *report << fmt::format(
        "Records: {} acts, {} levels; saved coins {}, {} of {} levels passed\n",
        content.content.acts.size(), content.content.LevelCount(), data->CurrencyData.coin,
        data->GetCurrentLevelPass() < 0 ? data->CampaignData.levelCampaignDatas.size()
                                        : static_cast<size_t>(data->GetCurrentLevelPass()),
        data->CampaignData.levelCampaignDatas.size());
  }
}

// Null until StartUp has stored the core object, so callers that may run earlier must check.
Tessary::Data::DataManager* GameApp::dataManager() const {
  return core_ ? core_->GetComponent<Tessary::Data::DataManager>() : nullptr;
}

Tessary::DesignPatterns::Observers::EventDispatcher* GameApp::eventDispatcher() const {
  return core_ ? core_->GetComponent<Tessary::DesignPatterns::Observers::EventDispatcher>()
               : nullptr;
}

// A missing store is a normal answer with status 0. Status 1 is for a store that logged an error
// while it was opened.
int DumpPreferences(const RunOptions& options, std::ostream& out, std::ostream& err) {
  std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  std::string path = PreferencesPath(dataDir);
  std::error_code ec;
  // The error_code form does not throw; a path that cannot be examined is treated as having no
  // store.
  if (!std::filesystem::exists(path, ec)) {
    err << "No stored preferences in " << dataDir << "\n";
    return 0;
  }
  engine::World world;
  world.log().SetConsoleOutput(false);
  // The capture has to exist before the store is opened, since the problems are logged during
  // opening. Console output is off so that they appear once, through err.
  engine::LogCapture problems(world.log());
  // Looking must not change anything: no repair, no move, no new file, not even a mark.
  engine::Preferences prefs(world, path, engine::Preferences::Access::ReadOnly);
  bool failed = false;
  for (const auto& line : problems.Lines()) {
    err << line.text << "\n";
    // Warnings are printed too, but they leave the status at 0.
    failed = failed || line.level >= engine::LogLevel::Error;
  }
  // Whatever could be read is still printed after an error.
  for (const auto& [key, value] : prefs.Dump()) out << key << '\t' << value << '\n';
  return failed ? 1 : 0;
}

// Forces headless mode on a copy of the options, whatever the caller set.
int RunHeadless(const RunOptions& options, std::ostream& out, std::ostream& err) {
  try {
    RunOptions headless = options;
    headless.headless = true;
    GameApp app(headless);
    app.StartUp(&out);
    // Zero is a valid count and runs no frame; a negative one means the default of 60, which is
    // one second of game time.
    int frames = options.frames >= 0 ? options.frames : kDefaultHeadlessFrames;
    for (int i = 0; i < frames; ++i) app.Frame(0);
    engine::Time& time = app.world().time();
    out << fmt::format("Ran {} frames: {:.3f} s of game time, {} objects\n", time.FrameCount(),
                       time.TimeSinceStart(), app.world().ObjectCount());
    return 0;
  } catch (const std::exception& e) {
    // The app is already destroyed here, so its run report, if one was asked for, has been
    // attempted before this message.
    err << "valdrin: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace Valdrin
