/*
 * Checks the preference store against real SQLite files: typed values, reopening, write
 * notifications, damaged or locked files, a process killed while writing, and databases that
 * belong to others. On-disk tests work in a TempDir declared before the store, so the store closes
 * before its folder is deleted. Where a test reopens a file, an inner scope ends the first store
 * beforehand, so that the second reads what reached the disk and not what was in memory. Helpers
 * at the end read files and the application id directly, without going through the store under
 * test.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"

#include <sqlite3.h>

namespace fs = std::filesystem;
using engine::Preferences;
using engine::World;

namespace {

// Gives a test an empty folder and deletes it on destruction. The path joins the process id and
// the running test's name, so it must be created inside a test, where current_test_info is not
// null.
struct TempDir {
  TempDir() {
    path = fs::temp_directory_path() /
           ("valdrin-prefs-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
  fs::path path;
};

TEST(Preferences, TypedValuesAndMissingKeys) {
  World world;
  // Without a file path the store lives in memory only.
  Preferences prefs(world);
  prefs.SetInt("coins", 42);
  prefs.SetFloat("volume", 0.5f);
  // Quotes and SQL text must come back as plain data.
  prefs.SetString("name", "Luna \"Shadow\"; DROP TABLE prefs");
  EXPECT_EQ(prefs.GetInt("coins"), 42);
  EXPECT_FLOAT_EQ(prefs.GetFloat("volume"), 0.5f);
  EXPECT_EQ(prefs.GetString("name"), "Luna \"Shadow\"; DROP TABLE prefs");
  EXPECT_EQ(prefs.GetInt("volume", -1), -1) << "a key of another type reads as the default";
  EXPECT_EQ(prefs.GetString("missing", "none"), "none");
  EXPECT_TRUE(prefs.HasKey("coins"));
  prefs.DeleteKey("coins");
  EXPECT_FALSE(prefs.HasKey("coins"));
  prefs.SetInt("coins", 1);
  prefs.SetInt("coins", 2);
  // Entries come sorted by key with their values as text, and the second write to coins replaced
  // the first.
  EXPECT_EQ(prefs.Dump(),
            (std::vector<std::pair<std::string, std::string>>{
                {"coins", "2"}, {"name", "Luna \"Shadow\"; DROP TABLE prefs"}, {"volume", "0.5"}}));
}

TEST(Preferences, ValuesSurviveReopening) {
  TempDir dir;
  // The sub folder does not exist yet; the store has to create it.
  std::string file = (dir.path / "sub" / "prefs.sqlite3").string();
  {
    World world;
    Preferences prefs(world, file);
    prefs.SetString("PlayerData", "{\"x\":1}");
  }
  World world;
  Preferences prefs(world, file);
  EXPECT_EQ(prefs.GetString("PlayerData"), "{\"x\":1}");
  EXPECT_FALSE(prefs.MovedAside());
}

// The browser build copies the file to lasting storage from this callback: it must come once
// per change, after the change is committed (a copy taken earlier would miss it), and never for a
// store that lives in memory only.
TEST(Preferences, AfterWriteComesOncePerCommittedChangeOfAnOnDiskStore) {
  TempDir dir;
  std::string file = (dir.path / "prefs.sqlite3").string();
  World world;
  Preferences prefs(world, file);
  std::vector<std::string> seenByAnotherReader;
  prefs.SetAfterWrite([&] {
    // A second world and store on the same file see only what has been committed, so a callback
    // that came too early would record the old value.
    World other;
    Preferences reader(other, file);
    seenByAnotherReader.push_back(reader.HasKey("coins") ? std::to_string(reader.GetInt("coins"))
                                                         : "none");
  });
  prefs.SetInt("coins", 5);
  prefs.SetInt("coins", 7);
  prefs.DeleteKey("coins");
  prefs.SetString("name", "Nova");
  prefs.DeleteAll();
  // Two writes give 5 and 7; after the delete coins is gone, so the name write and DeleteAll both
  // record none, and a missing call would shorten the list.
  EXPECT_EQ(seenByAnotherReader, (std::vector<std::string>{"5", "7", "none", "none", "none"}));

  Preferences memory(world);
  int calls = 0;
  memory.SetAfterWrite([&] { ++calls; });
  memory.SetInt("coins", 1);
  memory.DeleteAll();
  EXPECT_EQ(calls, 0);
}

TEST(Preferences, UnreadableFileIsKeptAsideNotLost) {
  TempDir dir;
  std::string file = (dir.path / "prefs.sqlite3").string();
  std::ofstream(file) << "this is not a database, but it is the player's file";
  World world;
  // Attached before the store opens, because the warning is logged during construction.
  engine::LogCapture log(world.log());
  Preferences prefs(world, file);
  // Must stop the test on failure, as the lines below dereference the optional path.
  ASSERT_TRUE(prefs.MovedAside());
  EXPECT_TRUE(fs::exists(*prefs.MovedAside()));
  std::ifstream kept(*prefs.MovedAside());
  std::string content((std::istreambuf_iterator<char>(kept)), {});
  EXPECT_EQ(content, "this is not a database, but it is the player's file");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
  // A new, working store has taken the place of the file that was moved.
  prefs.SetInt("fresh", 1);
  EXPECT_EQ(prefs.GetInt("fresh"), 1);
}

// A child process writes an increasing counter as fast as it can and is killed at a random
// moment; the store must always reopen and hold a value the child had committed. Each step writes
// the mirror before the counter, so whatever round the kill lands in, the mirror is the counter or
// one ahead of it; anything else means a committed write went missing.
TEST(Preferences, SurvivesBeingKilledMidWrite) {
  TempDir dir;
  std::string file = (dir.path / "prefs.sqlite3").string();
  int lastSeen = 0;
  // The wait before the kill differs by round but is repeatable, from 2 ms to just under 17 ms:
  // round 2 waits 2000 + 15838 % 15000 = 2838 microseconds.
  for (int round = 0; round < 25; ++round) {
    // Lets the child report that its store is open, so that the kill lands among the writes and
    // not during startup.
    int pipeFd[2];
    ASSERT_EQ(::pipe(pipeFd), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFd[0]);
      // Opened after the fork, since an SQLite connection must not be carried from one process
      // into another.
      World world;
      world.log().SetConsoleOutput(false);
      Preferences prefs(world, file);
      // Continues from the last committed counter, so values keep growing from round to round.
      int value = prefs.GetInt("counter");
      char ready = 'r';
      // _exit leaves at once, without running the parent's test cleanup in the child.
      if (::write(pipeFd[1], &ready, 1) != 1) ::_exit(2);
      for (;;) {
        ++value;
        prefs.SetString("mirror", std::to_string(value));
        prefs.SetInt("counter", value);
      }
    }
    ::close(pipeFd[1]);
    char ready;
    // Blocks until the child is ready. If the child ended early, the closed pipe would give 0
    // bytes and stop the test here.
    ASSERT_EQ(::read(pipeFd[0], &ready, 1), 1);
    ::close(pipeFd[0]);
    ::usleep(static_cast<useconds_t>(2000 + (round * 7919) % 15000));
    ::kill(child, SIGKILL);
    // Waiting for the child makes sure that it is gone, and its file locks with it, before the
    // store is reopened.
    int status = 0;
    ::waitpid(child, &status, 0);

    World world;
    Preferences prefs(world, file);
    ASSERT_FALSE(prefs.MovedAside()) << "round " << round;
    int counter = prefs.GetInt("counter");
    // The default keeps stoi from failing if the kill came before the first mirror was committed.
    int mirror = std::stoi(prefs.GetString("mirror", "0"));
    EXPECT_GE(counter, lastSeen) << "a committed value was lost in round " << round;
    EXPECT_TRUE(mirror == counter || mirror == counter + 1) << counter << " vs " << mirror;
    lastSeen = counter;
  }
  // Guards against passing emptily, with no round ever having committed a value.
  EXPECT_GT(lastSeen, 0);
}

}  // namespace

namespace {

// Another process holding the file (a second copy of the game) must never make the save look
// damaged: the file stays where it is, untouched.
TEST(Preferences, BusyFileIsLeftAloneAndTheRunSaysItCannotSave) {
  TempDir dir;
  std::string file = (dir.path / "prefs.sqlite3").string();
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  // In exclusive mode SQLite keeps its lock after the insert until the connection closes, which
  // plays the part of the other running game.
  ASSERT_EQ(
      sqlite3_exec(
          holder,
          "PRAGMA locking_mode=EXCLUSIVE; CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER "
          "NOT NULL, value) WITHOUT ROWID; INSERT INTO prefs VALUES ('coins', 0, 900);",
          nullptr, nullptr, nullptr),
      SQLITE_OK);
  {
    World world;
    world.log().SetConsoleOutput(false);
    engine::LogCapture log(world.log());
    Preferences prefs(world, file);
    EXPECT_FALSE(prefs.MovedAside());
    EXPECT_FALSE(prefs.Persistent());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    // Accepted by the store, but it must not reach the file: the check at the end still expects
    // 900.
    prefs.SetInt("coins", 5);
  }
  // Releases the lock, so that the next store can open the same file normally.
  sqlite3_close(holder);
  World world;
  Preferences prefs(world, file);
  EXPECT_TRUE(prefs.Persistent());
  EXPECT_EQ(prefs.GetInt("coins"), 900);
}

}  // namespace

namespace {

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Sorted because directory order is unspecified and two listings are compared for equality.
std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A failed ASSERT only returns from this helper; the calling test records the failure and goes on.
void Exec(const std::string& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

// Opens read-only so that looking at the mark cannot change the file. Returns -1 when the query
// gives no row.
int ApplicationId(const std::string& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &st, nullptr);
  int id = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
  sqlite3_finalize(st);
  sqlite3_close(db);
  return id;
}

// Files the game must leave byte for byte as they are, with nothing created beside them: another
// program's databases (opened in any way), and anything at all when only looking (--dump-prefs).
TEST(Preferences, StoresThatAreNotOursOrOnlyLookedAtAreNeverChanged) {
  using Access = Preferences::Access;
  struct Case {
    const char* name;
    const char* sql;  // builds the file; null: a file that is not a database
    Access access;
    bool readable;  // the saved value is shown
  } cases[] = {
      {"another program's tables", "CREATE TABLE notes (t TEXT); INSERT INTO notes VALUES ('x')",
       Access::ReadWrite, false},
      {"another program's mark",
       "PRAGMA application_id=1234; CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER "
       "NOT NULL, value) WITHOUT ROWID; INSERT INTO prefs VALUES ('coins', 0, 7)",
       Access::ReadWrite, false},
      {"another program's tables, looked at",
       "PRAGMA journal_mode=DELETE; CREATE TABLE notes (t TEXT)", Access::ReadOnly, false},
      {"not a database, looked at", nullptr, Access::ReadOnly, false},
      {"our unmarked store, looked at",
       "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value) "
       "WITHOUT ROWID; INSERT INTO prefs VALUES ('coins', 0, 7)",
       Access::ReadOnly, true},
  };
  for (auto& c : cases) {
    // A new folder for each case, so files left by one cannot show up in the listing of the next.
    TempDir dir;
    std::string file = (dir.path / "prefs.sqlite3").string();
    if (c.sql)
      Exec(file, c.sql);
    else
      std::ofstream(file) << "the player's notes, not a database";
    // Taken before the store opens; the listing beside it would reveal added journals or renamed
    // copies.
    std::string before = Bytes(file);
    auto listing = Listing(dir.path);
    {
      World world;
      world.log().SetConsoleOutput(false);
      engine::LogCapture log(world.log());
      Preferences prefs(world, file, c.access);
      EXPECT_FALSE(prefs.Persistent()) << c.name;
      EXPECT_FALSE(prefs.MovedAside()) << c.name;
      // The default of -1 tells a value that could not be read from the stored 7.
      EXPECT_EQ(prefs.GetInt("coins", -1), c.readable ? 7 : -1) << c.name;
      // A store that can be shown opens silently; the refused ones must each leave a log line.
      EXPECT_EQ(log.Lines().empty(), c.readable) << c.name;
      prefs.SetInt("coins", 99);
      EXPECT_EQ(prefs.GetInt("coins"), 99) << c.name << ": the run keeps its changes in memory";
    }
    // Compared after the store has closed, so writes made on closing would be caught too.
    EXPECT_EQ(Bytes(file), before) << c.name;
    EXPECT_EQ(Listing(dir.path), listing) << c.name;
  }
}

TEST(Preferences, OurStoresCarryTheGamesMark) {
  TempDir dir;
  std::string fresh = (dir.path / "fresh.sqlite3").string();
  std::string legacy = (dir.path / "legacy.sqlite3").string();
  // Builds a prefs table with the expected columns but sets no application id.
  Exec(legacy,
       "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value) WITHOUT ROWID; "
       "INSERT INTO prefs VALUES ('coins', 0, 4242)");
  {
    World world;
    Preferences a(world, fresh);
    Preferences b(world, legacy);
    EXPECT_TRUE(b.Persistent());
    EXPECT_EQ(b.GetInt("coins"), 4242) << "a store written before the mark is still ours";
  }
  // Read after the scope has closed both stores: the new file is marked on creation and the old
  // one on being opened for writing.
  EXPECT_EQ(ApplicationId(fresh), Preferences::kApplicationId);
  EXPECT_EQ(ApplicationId(legacy), Preferences::kApplicationId);
}

}  // namespace
