/*
 * Loads ad settings from small JSON files and checks both the resulting values and the list of
 * problems. A bad field is reported by name and leaves the default in place instead of failing the
 * load, and a missing file is not a problem at all. The fixture writes each text to one file in
 * its own temporary directory and passes the problem list through, so a test can inspect it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/services/local/LocalAdSettings.h"

namespace {

namespace fs = std::filesystem;
using ThirdPartySDK::AdFormat;
using ThirdPartySDK::Local::LocalAdSettings;

struct SettingsFile : ::testing::Test {
  // Both paths are already set by their member initializers when this body runs.
  SettingsFile() { fs::create_directories(dir); }
  ~SettingsFile() override { fs::remove_all(dir); }
  LocalAdSettings Load(const std::string& text, std::vector<std::string>& problems) {
    // The temporary stream closes at the end of this statement, so Load reads the complete text.
    // Opening it again replaces the old contents, which lets one test try many texts.
    std::ofstream(path) << text;
    return LocalAdSettings::Load(path.string(), problems);
  }
  fs::path dir = fs::temp_directory_path() / ("valdrin-ads-" + std::to_string(::getpid()));
  // Must stay declared after `dir`, whose value it uses.
  fs::path path = dir / "ads.json";
};

TEST_F(SettingsFile, ReadsEveryField) {
  std::vector<std::string> problems;
  LocalAdSettings s =
      Load(R"({"mode": "fail", "fillRate": 0.25, "loadDelay": 3, "failLoad": ["banner"],
                              "failDisplay": ["rewarded", "appOpen"], "consentRequired": true,
                              "consentError": true})",
           problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(s.mode, LocalAdSettings::Mode::fail);
  // 0.25 has an exact binary form, so comparing for equality is sound here.
  EXPECT_EQ(s.fillRate, 0.25);
  EXPECT_EQ(s.loadDelay, 3.0f);
  EXPECT_EQ(s.failLoad, (std::set<AdFormat>{AdFormat::Banner}));
  EXPECT_EQ(s.failDisplay, (std::set<AdFormat>{AdFormat::Rewarded, AdFormat::AppOpen}));
  EXPECT_TRUE(s.consentRequired);
  EXPECT_TRUE(s.consentError);
}

TEST_F(SettingsFile, BadFieldsAreNamedAndKeepTheirDefaults) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // "fillrate" differs from the real name only in its small r, so names are matched by case. The
  // last text is valid JSON but a list, and is refused as a whole.
  const Case cases[] = {
      {R"({"mode": "sometimes"})", "mode: \"sometimes\" is not on, off or fail"},
      {R"({"fillRate": 1.5})", "fillRate: 1.5 is not a number from 0 to 1"},
      {R"({"loadDelay": "fast"})", "loadDelay: \"fast\" is not a number of seconds from 0 to 60"},
      {R"({"failLoad": "banner"})", "failLoad: expected a list of formats"},
      {R"({"failDisplay": ["video"]})",
       "failDisplay: \"video\" is not a format (interstitial, rewarded, banner or appOpen)"},
      {R"({"consentRequired": "yes"})", "consentRequired: \"yes\" is not true or false"},
      {R"({"fillrate": 0.5})", "fillrate: unknown setting"},
      {R"([1, 2])", "expected an object"},
  };
  for (const Case& c : cases) {
    // A new list for each case, so that the count of one below belongs to this text alone.
    std::vector<std::string> problems;
    LocalAdSettings s = Load(c.text, problems);
    ASSERT_EQ(problems.size(), 1u) << c.text;
    EXPECT_EQ(problems[0], c.problem);
    // The defaults must hold whichever field was bad: a fillRate of 1.5, for example, is dropped
    // and 1.0 remains.
    EXPECT_EQ(s.mode, LocalAdSettings::Mode::on);
    EXPECT_EQ(s.fillRate, 1.0);
    EXPECT_TRUE(s.failDisplay.empty());
  }
  std::vector<std::string> problems;
  Load("{not json", problems);
  ASSERT_EQ(problems.size(), 1u);
  // Looks for a fragment only, leaving room for further detail in the message.
  EXPECT_NE(problems[0].find("not valid JSON"), std::string::npos) << problems[0];
}

TEST_F(SettingsFile, AMissingFileIsTheDefaultsWithoutAComplaint) {
  std::vector<std::string> problems;
  // Nothing writes none.json, so this takes the path where the file does not exist.
  LocalAdSettings s = LocalAdSettings::Load((dir / "none.json").string(), problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(s.mode, LocalAdSettings::Mode::on);
  EXPECT_EQ(s.loadDelay, 1.5f);
}

}  // namespace
