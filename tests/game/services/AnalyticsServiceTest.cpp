/*
 * Checks that AnalyticsService keeps each event in memory and, when the preferences live in a
 * file, also appends it as one line of JSON. The first test compares the whole file text, so field
 * order, quoting and line ends are all fixed by it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "game/services/AnalyticsService.h"

namespace fs = std::filesystem;
using ThirdPartySDK::AnalyticsService;

TEST(AnalyticsService, WritesOneLinePerEventBesideTheSaves) {
  fs::path dir = fs::temp_directory_path() / ("valdrin-analytics-" + std::to_string(::getpid()));
  // Clears leftovers from an earlier process with the same id. The test never creates the
  // directory itself, so the code under test has to.
  fs::remove_all(dir);
  {
    // The World ends with this block, before the file is read, so the check does not depend on
    // when lines are flushed.
    engine::World world;
    world.Provide(std::make_unique<engine::Preferences>(world, (dir / "prefs.sqlite3").string()));
    auto& analytics = world.Get<AnalyticsService>();
    analytics.LogEvent("earn_virtual_currency", "coin", std::string("100 claimItem"));
    // The long long is written as a bare number, 250, while the text "0" below keeps its quotes.
    analytics.LogEvent("level_start", "3", 250LL);
    analytics.SendAttributionEvent("af_level_achieved", {{"af_level", "0"}});
    analytics.LogEvent("checkpoint_1");
    EXPECT_EQ(analytics.Sent().size(), 4u);
    EXPECT_EQ(analytics.Sent()[2], (AnalyticsService::Event{AnalyticsService::Kind::attribution,
                                                            "af_level_achieved",
                                                            {{"af_level", std::string("0")}}}));
  }
  std::ifstream in(dir / "analytics.jsonl");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text,
            "{\"kind\":\"analytics\",\"name\":\"earn_virtual_currency\",\"parameters\":{\"coin\":"
            "\"100 claimItem\"}}\n"
            "{\"kind\":\"analytics\",\"name\":\"level_start\",\"parameters\":{\"3\":250}}\n"
            "{\"kind\":\"attribution\",\"name\":\"af_level_achieved\",\"parameters\":{\"af_level\":"
            "\"0\"}}\n"
            "{\"kind\":\"analytics\",\"name\":\"checkpoint_1\",\"parameters\":{}}\n");
  fs::remove_all(dir);
}

TEST(AnalyticsService, InMemoryWorldsWriteNoFile) {
  // No Preferences with a path is provided here, so there is no directory to write beside and
  // FilePath() is empty.
  engine::World world;
  auto& analytics = world.Get<AnalyticsService>();
  analytics.LogEvent("ad_inter_show");
  EXPECT_TRUE(analytics.FilePath().empty());
  EXPECT_EQ(analytics.Sent().size(), 1u);
}
