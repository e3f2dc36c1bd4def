/*
 * Runs the built program as a child process and judges it by its exit code, its error stream and
 * the analytics log it leaves behind. Settings reach it through the command line or through an
 * ads.json written before the start. Each run replaces the captured error text, so checks on it
 * must come before the next run.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing log fails the searches that
// follow and throws nothing.
std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The program's advertising as a player starts it: --ads, ads.json and the analytics log of the
// data folder, in a scratch folder of its own.
struct AdsProgram : ::testing::Test {
  AdsProgram() {
    // The process id separates test programs running at once, the test name separates the tests
    // within one.
    dir = fs::temp_directory_path() /
          ("valdrin-ads-program-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
  }
  ~AdsProgram() override { fs::remove_all(dir); }
  int Run(const std::string& args) {
    // Working folder and HOME both point into the scratch folder, so relative paths land there.
    // The quotes keep a path with spaces whole, while args stays unquoted to split into separate
    // options.
    std::string command = "cd '" + dir.string() + "' && HOME='" + dir.string() +
                          "' '" VALDRIN_BIN "' --headless --data-dir data " + args +
                          " >out.txt 2>err.txt";
    int status = std::system(command.c_str());
    err = Read(dir / "err.txt");
    // system() returns a wait status, not the exit code, hence the unpacking. An abnormal end
    // gives -1, which no exit code from 0 to 255 can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path dir;
  std::string err;
};

TEST_F(AdsProgram, ModesOfTheLocalAdNetwork) {
  struct Case {
    const char* mode;
    const char* present;
    const char* absent;
  };
  // Each mode has a line that must appear and one that must not, so a run that logs both outcomes
  // fails too.
  const Case cases[] = {
      {"on", "[info] Rewarded ad loaded", "error code"},
      {"off", "[info] Local ad network: advertising is off, the SDK does not start",
       "Rewarded ad loaded"},
      {"fail", "[info] Rewarded ad failed to load with error code: NetworkError",
       "Rewarded ad loaded"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Run(std::string("--frames 240 --ads ") + c.mode), 0) << err;
    EXPECT_NE(err.find(c.present), std::string::npos) << c.mode << ":\n" << err;
    EXPECT_EQ(err.find(c.absent), std::string::npos) << c.mode << ":\n" << err;
  }
  // An unknown mode must end in a failing exit code and a message naming the option.
  EXPECT_NE(Run("--frames 1 --ads sometimes"), 0);
  EXPECT_NE(err.find("--ads"), std::string::npos) << err;
}

TEST_F(AdsProgram, TheSettingsFileAndTheCommandLine) {
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // program reads it. The bad fillRate is reported, yet the run succeeds and the mode beside it
  // still applies.
  std::ofstream(dir / "data" / "ads.json") << R"({"mode": "off", "fillRate": 2})";
  ASSERT_EQ(Run("--frames 240"), 0) << err;
  EXPECT_NE(err.find("advertising is off"), std::string::npos) << err;
  EXPECT_NE(err.find("fillRate: 2 is not a number from 0 to 1"), std::string::npos) << err;
  // The command line wins over the file.
  ASSERT_EQ(Run("--frames 240 --ads on"), 0) << err;
  EXPECT_NE(err.find("Rewarded ad loaded"), std::string::npos) << err;
}

TEST_F(AdsProgram, TheAnalyticsLogHoldsTheStartUpAndAdEvents) {
  // No ads option and no ads.json here, so the defaults apply. The run is longer than the others
  // because level_start comes only after the loading screen.
  ASSERT_EQ(Run("--frames 400"), 0) << err;
  std::string log = Read(dir / "data" / "analytics.jsonl");
  // Matched as exact text, so key order and spacing count as well as the values.
  EXPECT_NE(log.find(R"({"kind":"analytics","name":"ad_inter_load","parameters":{}})"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find(R"({"kind":"attribution","name":"af_rewarded_api_called","parameters":{}})"),
            std::string::npos)
      << log;
  // The menus start behind the loading screen, and with them the level_start event.
  EXPECT_NE(log.find(R"({"kind":"analytics","name":"level_start","parameters":{"0":200}})"),
            std::string::npos)
      << log;
  EXPECT_NE(err.find("remote-config.json not found; the defaults stay"), std::string::npos) << err;
}

}  // namespace
