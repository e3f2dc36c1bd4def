/*
 * Follows the start-up chain of the game services: dependencies are resolved, analytics is set up,
 * remote configuration is fetched, and its config_AOA value sets the EnableAOA flag. Each test
 * writes a small JSON file, picks how the local service answers, calls Build and runs frames, then
 * reads the flag and the captured log. The file and the answer must be set before those frames
 * run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "game/services/GameServices.h"
#include "game/services/local/LocalRemoteConfig.h"
#include "tests/game/services/AdsFixture.h"

namespace {

namespace fs = std::filesystem;
using ThirdPartySDK::Analytics::DependencyStatus;
using ThirdPartySDK::Local::LocalRemoteConfig;

struct RemoteRig : AdsWorld {
  explicit RemoteRig(const std::string& tag = "") {
    // The process id and test name keep parallel runs apart. The tag separates rigs within one
    // test, where the fixture is already a rig with no tag. Because the name comes from the
    // running test, a rig can only be built inside one.
    dir = fs::temp_directory_path() /
          ("valdrin-remote-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + tag);
    fs::remove_all(dir);
    fs::create_directories(dir);
    remote().path = (dir / "remote-config.json").string();
  }
  // The body runs before the base class is torn down, so the directory goes while the World is
  // still alive.
  ~RemoteRig() { fs::remove_all(dir); }
  LocalRemoteConfig& remote() { return world.Get<LocalRemoteConfig>(); }
  // The temporary stream closes at the end of the statement, so the text is on disk before any
  // fetch. A second call replaces the earlier text.
  void WriteFile(const std::string& text) { std::ofstream(remote().path) << text; }
  fs::path dir;
};

struct RemoteSwitch : RemoteRig, ::testing::Test {};

TEST_F(RemoteSwitch, FetchOutcomesSetOrKeepTheAppOpenSwitch) {
  struct Case {
    const char* name;
    // With no value, no file is written at all.
    std::optional<std::string> file;
    LocalRemoteConfig::Answer answer;
    bool enabled;
    const char* line;
  };
  // A missing file still counts as an answer of false, while a broken one counts as a failed
  // fetch. The throttled and error rows hold a file that says true, which proves the answer
  // decides and not the file. The throttled line stops at "01:00:0" because lines are matched by
  // prefix, leaving the last digit open.
  const Case cases[] = {
      {"true", R"({"config_AOA": true})", LocalRemoteConfig::Answer::FromFile, true,
       "config_AOAtrue"},
      {"text", R"({"config_AOA": "true"})", LocalRemoteConfig::Answer::FromFile, true,
       "config_AOAtrue"},
      {"false", R"({"config_AOA": false})", LocalRemoteConfig::Answer::FromFile, false,
       "config_AOAfalse"},
      {"missing file", std::nullopt, LocalRemoteConfig::Answer::FromFile, false, "config_AOAfalse"},
      {"broken file", "{config_AOA: true", LocalRemoteConfig::Answer::FromFile, false,
       "Fetch failed for unknown reason"},
      {"not an object", "[true]", LocalRemoteConfig::Answer::FromFile, false,
       "Fetch failed for unknown reason"},
      {"throttled", R"({"config_AOA": true})", LocalRemoteConfig::Answer::Throttled, false,
       "Fetch throttled until 2026-01-01 01:00:0"},
      {"service error", R"({"config_AOA": true})", LocalRemoteConfig::Answer::Error, false,
       "Fetch failed for unknown reason"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A switch once turned on stays on for the run, so each case needs its own World.
    RemoteRig fresh(c.name);
    if (c.file) fresh.WriteFile(*c.file);
    fresh.remote().answer = c.answer;
    fresh.Build();
    // Build alone runs no frames, so the switch must still be off whatever the file says.
    EXPECT_FALSE(fresh.flags().EnableAOA);
    fresh.Seconds(3);
    EXPECT_EQ(fresh.flags().EnableAOA, c.enabled);
    EXPECT_TRUE(fresh.Logged(c.line)) << c.line;
    // Analytics comes up in every case, even when the fetch fails.
    EXPECT_TRUE(fresh.ads->gameServices->IsAnalyticsInitialized());
    // A file that is missing or unreadable is reported.
    bool warned = std::any_of(fresh.log->Lines().begin(), fresh.log->Lines().end(),
                              [](auto& l) { return l.level == engine::LogLevel::Warning; });
    // Expects a warning when there is no file or its text is not wrapped in braces: "{config_AOA:
    // true" lacks the last one and "[true]" has neither. The throttled and error rows have intact
    // files, so they must not warn.
    EXPECT_EQ(warned, !c.file || c.file->front() != '{' || c.file->back() != '}');
  }
}

TEST_F(RemoteSwitch, WithoutItsDependenciesNothingIsSetUp) {
  world.Get<ThirdPartySDK::AnalyticsService>().dependencies = DependencyStatus::UnavailableMissing;
  // The file would turn the switch on, so its staying off can only come from the unresolved
  // dependencies.
  WriteFile(R"({"config_AOA": true})");
  Build();
  Seconds(3);
  EXPECT_FALSE(flags().EnableAOA);
  EXPECT_FALSE(ads->gameServices->IsAnalyticsInitialized());
  EXPECT_TRUE(log->Contains("Could not resolve all analytics dependencies: UnavailableMissing"));
  EXPECT_FALSE(Logged("Fetching data..."));
  EXPECT_FALSE(world.Get<ThirdPartySDK::AnalyticsService>().CollectionEnabled());
}

TEST_F(RemoteSwitch, SetUpEnablesCollectionWithTheUserPropertiesAndVisitTimeout) {
  Build();
  Seconds(1);
  auto& analytics = world.Get<ThirdPartySDK::AnalyticsService>();
  EXPECT_TRUE(analytics.CollectionEnabled());
  EXPECT_EQ(analytics.UserProperties(), (std::map<std::string, std::string>{
                                            {"level", "level"}, {"paying_type", "paying_type"}}));
  EXPECT_EQ(analytics.SessionTimeout(), std::chrono::minutes(30));
}

TEST_F(RemoteSwitch, OnceEnabledAppOpenAdsShowForTheRestOfTheRun) {
  WriteFile(R"({"config_AOA": true})");
  Build();
  // Has to follow Build, because it writes through `ads`.
  PassLevelBegin();
  Seconds(3);
  ASSERT_TRUE(flags().EnableAOA);
  // A later change of the file reaches the game at its next start only.
  WriteFile(R"({"config_AOA": false})");
  Seconds(60);
  EXPECT_TRUE(flags().EnableAOA);
  int closed = 0;
  ads->ShowAOA([&] { ++closed; });
  ASSERT_NE(network().Showing(), nullptr);
  EXPECT_EQ(network().Showing()->Format(), ThirdPartySDK::AdFormat::AppOpen);
}

}  // namespace
