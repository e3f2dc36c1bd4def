/*
 * Runs the built program as a child process and checks what a command-line user gets from it: the
 * exit status, the text on stdout and stderr, and the files left in the data folder. A test hands
 * an argument list to the fixture's Run, which goes through the shell and returns a Result, and
 * then searches the captured text for known phrases. Tests that need existing saves write them in
 * this process through engine::Preferences and close that store before the program starts. The
 * scratch folder is the state a test's runs share, so a second run on the same data folder sees
 * what the first one saved.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"

namespace fs = std::filesystem;

namespace {

// What one run left behind. The exit code stays -1 when the command did not end by a normal exit,
// a value no real exit status can have.
struct Result {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Wraps a string in single quotes, inside which a POSIX shell expands nothing. A single quote
// cannot appear there, so each one closes the quoting, adds an escaped quote and opens it again:
// it's becomes 'it'\''s'.
std::string Quote(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A file that cannot be opened reads as an empty string, so a caller that must tell missing from
// empty has to check for the file itself.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the built program in a scratch folder of its own, with HOME and XDG_DATA_HOME pointing
// there so a run can never touch the developer's saves.
struct ProgramFixture : ::testing::Test {
  ProgramFixture() {
    // The process id keeps test processes running side by side apart, and the test name does the
    // same for tests within one process.
    dir = fs::temp_directory_path() /
          ("valdrin-program-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder left by a killed run could bear the same name; its saves
    // would turn a first launch into a later one.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  // An ASSERT that fails only returns from the test body, so the folder is removed then too.
  ~ProgramFixture() override { fs::remove_all(dir); }

  // Goes through the shell for the cd, the redirections and the two variables, which are set for
  // this one command and not for the test process. The output files are overwritten by the next
  // call, hence the copies in the Result.
  Result Run(const std::vector<std::string>& args) const {
    std::string command = "cd " + Quote(dir.string()) + " && HOME=" + Quote(dir.string()) +
                          " XDG_DATA_HOME=" + Quote((dir / "xdg").string()) + " " +
                          Quote(VALDRIN_BIN);
    for (const std::string& a : args) command += " " + Quote(a);
    command += " >" + Quote((dir / "out.txt").string()) + " 2>" + Quote((dir / "err.txt").string());
    int status = std::system(command.c_str());
    Result r;
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
    // 512, and WEXITSTATUS turns it back into 2.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(dir / "out.txt");
    r.err = ReadFile(dir / "err.txt");
    return r;
  }

  fs::path dir;
};

TEST_F(ProgramFixture, HelpListsTheOptions) {
  Result r = Run({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  for (const char* option : {"--headless", "--frames", "--data-dir", "--seed", "--dump-prefs",
                             "--record", "--state-hash"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option << " missing from:\n" << r.out;
  EXPECT_EQ(r.out.find("Needs:"), std::string::npos) << r.out;
  // Every description starts in the same column (CLI11 put "Needs: ..." into the type column).
  std::istringstream lines(r.out);
  // npos means no description has been seen yet; the first one found sets the column the others
  // must match.
  size_t column = std::string::npos;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  --", 0) != 0) continue;
    // Starts after the indent and the dashes, then looks for two spaces in a row, since a single
    // space may separate an option from its value. In "  --seed N   text" the gap is found at 10
    // and the description at 13.
    size_t gap = line.find("  ", 4);
    if (gap == std::string::npos) continue;  // the description goes on the next line
    size_t text = line.find_first_not_of(' ', gap);
    if (column == std::string::npos) column = text;
    EXPECT_EQ(text, column) << line;
  }
}

TEST_F(ProgramFixture, HeadlessRunReportsItsStartUpAndFrames) {
  Result r =
      Run({"--headless", "--frames", "5", "--seed", "7", "--data-dir", (dir / "saves").string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("Created GameCore (kept across scene loads) with EventDispatcher"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("random seed: 7"), std::string::npos) << r.out;
  // Five frames at 60 a second are 0.0833 s, printed with three decimals.
  EXPECT_NE(r.out.find("Ran 5 frames: 0.083 s of game time"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(dir / "saves" / "prefs.sqlite3"));
}

TEST_F(ProgramFixture, HeadlessRunLogsTheScreenFlowAtTheChosenLevel) {
  // First launch: the loading screen (5 s, 300 frames), then the story; the keyboard focuses its
  // continue button and presses it.
  std::ofstream(dir / "keys.txt")
      << "360 press UiDown\n362 release UiDown\n364 press UiSubmit\n366 release UiSubmit\n";
  std::string saves = (dir / "saves").string();
  // The loading screen takes 300 of the 390 frames and the last key is released at frame 366,
  // which leaves 24 frames for the level to open and be logged.
  Result r = Run({"--headless", "--frames", "390", "--data-dir", saves, "--input-script",
                  (dir / "keys.txt").string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  size_t story = r.err.find("GameState story");
  size_t play = r.err.find("GameState gamePlay");
  // Both positions must be real before they are compared: npos is the largest size_t, so a missing
  // gamePlay line would count as coming after the story.
  ASSERT_NE(story, std::string::npos) << r.err;
  ASSERT_NE(play, std::string::npos) << r.err;
  EXPECT_LT(story, play);

  Result quiet =
      Run({"--headless", "--frames", "5", "--data-dir", saves, "--log-level", "warning"});
  EXPECT_EQ(quiet.exitCode, 0) << quiet.err;
  EXPECT_EQ(quiet.err.find("GameState"), std::string::npos) << quiet.err;
}

TEST_F(ProgramFixture, SandboxStartsWithoutTheMenus) {
  // A first launch would open the story over the map if the menus were started too.
  Result r =
      Run({"--headless", "--sandbox", "--frames", "30", "--data-dir", (dir / "saves").string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("GameState"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("GameManager"), std::string::npos) << r.out;
}

TEST_F(ProgramFixture, DefaultDataFolderFollowsXdgDataHome) {
  // No data folder is given, so the program picks its own under the XDG_DATA_HOME that Run sets.
  // Start-up alone creates the store, even with no frame run.
  Result r = Run({"--headless", "--frames", "0"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir / "xdg" / "valdrin" / "prefs.sqlite3"));
}

TEST_F(ProgramFixture, DumpPrefsPrintsKeyTabValueLines) {
  fs::path saves = dir / "saves";
  {
    // The inner scope closes the store before the program opens the same file.
    engine::World world;
    engine::Preferences prefs(world, (saves / "prefs.sqlite3").string());
    prefs.SetInt("HasShowStory", 1);
    prefs.SetFloat("musicVolume", 0.5f);
    prefs.SetString("playerData", R"({"coin":120})");
  }
  Result r = Run({"--dump-prefs", "--data-dir", saves.string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Compares the whole output, so an extra line fails too. Strings are printed raw, without added
  // quotes, and 0.5 has an exact binary form, so no rounding digits show up.
  EXPECT_EQ(r.out, "HasShowStory\t1\nmusicVolume\t0.5\nplayerData\t{\"coin\":120}\n");
}

TEST_F(ProgramFixture, DumpPrefsOfAnEmptyFolderPrintsNothingAndCreatesNothing) {
  Result r = Run({"--dump-prefs", "--data-dir", (dir / "nothing").string()});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "");
  // The notice belongs on stderr, which keeps stdout empty for whoever reads the dump from a pipe.
  EXPECT_NE(r.err.find("No stored preferences in"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir / "nothing"));
}

TEST_F(ProgramFixture, BadOptionsFailWithAClearMessage) {
  // The arguments of one run and the text stderr must hold, which is the option or value at fault,
  // or the option that is missing beside it.
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--frames", "-3"}, "--frames"},
      {{"--frames", "many"}, "--frames"},
      {{"--seed"}, "--seed"},
      {{"--headless", "--log-level", "loud"}, "loud"},
      {{"--headless", "--at-frame", "5"}, "--screenshot"},
  };
  for (const Case& c : cases) {
    Result r = Run(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args[0] << ": command-line mistakes are status 2";
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << "stderr was: " << r.err;
  }
}

// A level the campaign does not have fails before any frame runs and before anything is saved.
TEST_F(ProgramFixture, LevelsThatDoNotExistFailBeforeAnythingIsSaved) {
  // A well-formed level the campaign lacks is status 1, while text that does not parse as
  // ACT:LEVEL is status 2. 99999999999 does not fit a 32-bit int and belongs to the second kind.
  struct Case {
    const char* level;
    int exitCode;
    const char* mentions;
  } cases[] = {
      {"9:9", 1, "valdrin: there is no act 9 (acts 0 to 3)"},
      {"4:0", 1, "valdrin: there is no act 4"},
      {"0:5", 1, "valdrin: there is no level 0:5 (act 0 has levels 0 to 4)"},
      {"0:99999999999", 2, "--level: expected ACT:LEVEL"},
      {"0:-1", 2, "--level: expected ACT:LEVEL"},
      {"0:1x", 2, "--level: expected ACT:LEVEL"},
  };
  for (const Case& c : cases) {
    fs::path saves = dir / "saves";
    // Clears the folder for each case, so that whatever one case saved cannot show up in the dump
    // of the next.
    fs::remove_all(saves);
    Result r =
        Run({"--headless", "--frames", "5", "--level", c.level, "--data-dir", saves.string()});
    EXPECT_EQ(r.exitCode, c.exitCode) << c.level << ": " << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.level << ": " << r.err;
    EXPECT_EQ(r.out.find("Ran "), std::string::npos) << c.level << ": no frame runs";
    Result dump = Run({"--dump-prefs", "--data-dir", saves.string()});
    EXPECT_EQ(dump.out, "") << c.level << ": nothing is saved";
  }
}

// A data folder the game cannot write (here made immutable, which holds even for root): the saved
// progress is shown, one line says it will not be saved, and nothing on disk changes.
TEST_F(ProgramFixture, ADataFolderThatCannotBeWrittenShowsTheSavedProgress) {
  // The two locks stop different things: an immutable file cannot be changed, though new files may
  // still appear beside it, while an immutable folder takes no new entries but leaves the existing
  // file's content writable.
  for (const char* locked : {"prefs.sqlite3", "."}) {
    fs::path saves = dir / ("saves-" + std::string(locked[0] == '.' ? "folder" : "file"));
    {
      engine::World world;
      engine::Preferences prefs(world, (saves / "prefs.sqlite3").string());
      prefs.SetString("currencyDataKey", R"({"coin":4242,"mystic":3})");
    }
    fs::path target = saves / locked;
    std::string lock = "chattr +i " + Quote(target.string()) + " 2>/dev/null";
    std::string unlock = "chattr -i " + Quote(target.string()) + " 2>/dev/null";
    // Setting the immutable flag needs a privilege and a file system that supports it, so the test
    // is skipped where the command fails.
    if (std::system(lock.c_str()) != 0) GTEST_SKIP() << "chattr is not available here";
    std::string before = ReadFile(saves / "prefs.sqlite3");
    Result run = Run({"--headless", "--frames", "30", "--data-dir", saves.string()});
    Result dump = Run({"--dump-prefs", "--data-dir", saves.string()});
    std::string after = ReadFile(saves / "prefs.sqlite3");
    // Must run before the fixture's destructor, which cannot delete anything immutable. For the
    // same reason no ASSERT may stand between lock and unlock, as its early return would leave the
    // lock in place.
    std::system(unlock.c_str());
    EXPECT_EQ(run.exitCode, 0) << locked << ": " << run.err;
    EXPECT_NE(run.out.find("saved coins 4242"), std::string::npos) << locked << ": " << run.out;
    size_t notice = run.err.find(
        "cannot be written: the saved progress is shown, but progress of this run will not be "
        "saved");
    EXPECT_NE(notice, std::string::npos) << locked << ": " << run.err;
    // The notice starts with the words searched for, so starting one character later finds only a
    // second occurrence.
    EXPECT_EQ(run.err.find("cannot be written", notice + 1), std::string::npos) << "said once";
    EXPECT_NE(dump.out.find("currencyDataKey\t{\"coin\":4242"), std::string::npos)
        << locked << ": " << dump.err;
    EXPECT_TRUE(after == before) << locked << ": the store changed";
    EXPECT_FALSE(fs::exists(saves / "prefs.sqlite3-wal"))
        << locked << ": nothing is created beside it";
  }
}

// A bad input script stops the program with FILE:LINE before any frame runs or anything is saved.
TEST_F(ProgramFixture, BadInputScriptsStopTheProgramBeforeAnythingIsSaved) {
  struct Case {
    const char* text;  // null: /dev/zero
    const char* message;
  } cases[] = {
      {"0 press Jump\n5 press Jumpp\n", ":2: unknown control 'Jumpp'"},
      {"0 axis horizontal 1\n", ":1: unknown control 'horizontal' (did you mean Horizontal?)"},
      {"0 press Horizontal\n", ":1: Horizontal is an axis: use '0 axis Horizontal <value>'"},
      {"0 axis Jump 1\n", ":1: Jump is a button: use press or release"},
      {nullptr, "/dev/zero: is not a regular file"},
  };
  for (const Case& c : cases) {
    // /dev/zero never ends, so a program that tried to read it whole would never come back; it has
    // to be refused by its file type.
    std::string script = c.text ? (dir / "script.txt").string() : "/dev/zero";
    if (c.text) std::ofstream(script) << c.text;
    fs::path saves = dir / "saves";
    Result r = Run(
        {"--headless", "--frames", "5", "--data-dir", saves.string(), "--input-script", script});
    EXPECT_EQ(r.exitCode, 1) << script;
    // For a script file the expected text is the path followed by the message, as in "valdrin:
    // <path>:2: unknown control"; the /dev/zero message already holds its path, so nothing is put
    // in between.
    EXPECT_NE(r.err.find("valdrin: " + (c.text ? script : std::string()) + c.message),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(saves)) << c.message;
  }
}

}  // namespace

namespace {

// Cuts out the label and the 16 characters after it, dropping the rest of the output. Without a
// hash line the result is empty, and two empty results compare equal, so one side has to be
// checked for emptiness first.
std::string HashLine(const std::string& out) {
  size_t at = out.find("state-hash ");
  return at == std::string::npos ? std::string()
                                 : out.substr(at, std::string("state-hash ").size() + 16);
}

// A recording played back on saves in the state the recording started from ends in the very same
// state; without the presses the run ends elsewhere (so the hash does see them).
TEST_F(ProgramFixture, RecordedRunsReplayToTheSameStateHash) {
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
  // script before a run reads it.
  std::ofstream(dir / "sandbox.txt")
      << "5 press Dash\n6 release Dash\n30 axis Horizontal 1\n79 press Jump\n"
         "80 release Jump\n109 axis Horizontal 0\n";
  // A finger on the joystick, then a tap on the on-screen jump button (canvas units).
  std::ofstream(dir / "touch.txt") << "200 pointer down 1 230 848\n201 pointer move 1 330 848\n"
                                      "260 pointer up 1 330 848\n300 pointer down 2 1470 780\n"
                                      "303 pointer up 2 1470 780\n";
  struct Case {
    const char* name;
    std::vector<std::string> options;
    std::string script;
    // Where given, the line has a newline at both ends, so it matches only as a whole line of the
    // recording.
    const char* recordedLine = nullptr;  // a line the recording must hold
  };
  const Case cases[] = {
      {"sandbox", {"--sandbox", "--frames", "240", "--seed", "9"}, (dir / "sandbox.txt").string()},
      {"level",
       {"--level", "0:0", "--frames", "2400"},
       std::string(VALDRIN_SOURCE_DIR) + "/tests/scripts/sample-level.input"},
      {"touch",
       {"--level", "0:0", "--frames", "400", "--seed", "3"},
       (dir / "touch.txt").string(),
       "\n300 pointer down 2 1470 780\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string recording = (dir / (std::string(c.name) + ".rec")).string();
    // The three runs of a case use folders a, b and c, all new, so each starts from a first launch
    // and no run sees the progress of another.
    std::vector<std::string> args = {
        "--headless",     "--state-hash", "--data-dir", (dir / c.name / "a").string(),
        "--input-script", c.script,       "--record",   recording};
    args.insert(args.end(), c.options.begin(), c.options.end());
    Result recorded = Run(args);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    ASSERT_FALSE(HashLine(recorded.out).empty()) << recorded.out;
    std::string text = ReadFile(recording);
    EXPECT_NE(text.find("#! seed "), std::string::npos) << text;
    EXPECT_NE(text.find("#! frames "), std::string::npos) << text;
    if (c.recordedLine) {
      EXPECT_NE(text.find(c.recordedLine), std::string::npos) << text;
    }

    // Passes no seed, level or frame count: those have to come from the "#!" lines of the
    // recording.
    Result replayed = Run({"--headless", "--state-hash", "--data-dir",
                           (dir / c.name / "b").string(), "--input-script", recording});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(HashLine(replayed.out), HashLine(recorded.out));
    // Twelve characters reach past the frame count: 240 frames give "Ran 240 fram", which "Ran
    // 2400 fra" does not match.
    EXPECT_NE(replayed.out.find(recorded.out.substr(recorded.out.find("Ran "), 12)),
              std::string::npos)
        << "the replay runs the recorded number of frames";

    // The same options without the input script, so the presses are what this run lacks.
    std::vector<std::string> idle = {"--headless", "--state-hash", "--data-dir",
                                     (dir / c.name / "c").string()};
    idle.insert(idle.end(), c.options.begin(), c.options.end());
    Result withoutPresses = Run(idle);
    EXPECT_NE(HashLine(withoutPresses.out), HashLine(recorded.out));
  }
}

TEST_F(ProgramFixture, ADamagedRecordingIsAClearError) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"#! seed 9\n#! level 0-0\n", "rec.txt:2: '0-0' is not ACT:LEVEL"},
      {"#! seed nine\n", "rec.txt:1: 'nine' is not a seed"},
      {"#! frames\n", "rec.txt:1: expected '#! frames <value>'"},
      {"#! speed 2\n", "rec.txt:1: unknown run option 'speed'"},
      {"#! seed 9\n5 press Jump\n7 relase Jump\n", "rec.txt:3: unknown command 'relase'"},
      {"#! seed 9\n5 axis Horizontal\n", "rec.txt:2: expected"},
  };
  for (const Case& c : cases) {
    std::ofstream(dir / "rec.txt") << c.text;
    Result r = Run({"--headless", "--data-dir", (dir / "saves").string(), "--input-script",
                    (dir / "rec.txt").string()});
    // Status 1, not the 2 of command-line mistakes: the arguments are fine and the fault lies in
    // the file they name.
    EXPECT_EQ(r.exitCode, 1) << c.text;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.text << " gave:\n" << r.err;
  }
}

}  // namespace
