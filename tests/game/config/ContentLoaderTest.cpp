/*
 * Checks that the game's content loads whole, and that damaged content is reported exactly. The
 * fixture copies the records to a temporary folder, a test changes or removes something there, and
 * the loader's problems are compared as printed lines, in order. Other tests give the loader a
 * catalog of known ids, read wave sets straight through an ObjectReader, or run the asset check,
 * once as a separate program and once inside the test. The authored assets are the source of the
 * copies and are never written to.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/config/AssetCheck.h"
#include "game/config/ContentLoader.h"
#include "game/config/ContentRecords.h"
#include "game/config/StaticValue.h"

namespace fs = std::filesystem;
using namespace Valdrin::Content;

namespace {

// Turns problems into the text a user would read, so a comparison covers file, path, wording and
// order at once; warnings are kept.
std::vector<std::string> Lines(const std::vector<ContentProblem>& problems) {
  std::vector<std::string> lines;
  for (auto& p : problems) lines.push_back(p.ToString());
  return lines;
}

// A copy of assets/ in a temporary folder that a case may damage.
class ContentFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run side by side in folders of their own.
    // Within one test the name stays the same, so calling this again replaces the earlier copy.
    dir = fs::temp_directory_path() /
          ("valdrin-content-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(VALDRIN_ASSETS_DIR) / "records", dir / "records",
             fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir); }

  nlohmann::json Read(const std::string& file) {
    std::ifstream in(dir / "records" / file);
    return nlohmann::json::parse(in);
  }
  void Write(const std::string& file, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and a load right after it sees the full text.
    std::ofstream(dir / "records" / file) << text;
  }
  void Edit(const std::string& file, const std::string& pointer,
            const std::optional<nlohmann::json>& value) {
    auto json = Read(file);
    nlohmann::json::json_pointer at(pointer);
    if (value) {
      // Assigning through a pointer also adds a member that was not there, which is how the
      // misspelt field gets into a gun.
      json[at] = *value;
    } else {
      // A list loses the element at an index and an object the member of that name:
      // /acts/3/levels/4 takes the first way, /characters/1/baseHp the second. The target must
      // exist, because erasing the end position is not allowed.
      json[at.parent_pointer()].erase(json[at.parent_pointer()].is_array()
                                          ? json[at.parent_pointer()].begin() + std::stoi(at.back())
                                          : json[at.parent_pointer()].find(at.back()));
    }
    Write(file, json.dump(2));
  }

  fs::path dir;
};

TEST(Content, AuthoredAssetsAreSoundAndMakeACampaign) {
  auto result = LoadContent(VALDRIN_ASSETS_DIR);
  // Stops here on any error, as the lines below index into acts and levels that a failed load may
  // not have filled.
  ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(Lines(result.problems));
  const GameContent& c = result.content;
  EXPECT_EQ(c.characters.size(), 5u);
  EXPECT_EQ(c.guns.size(), 6u);
  EXPECT_EQ(c.boosters.boosters.size(), 11u);
  ASSERT_EQ(c.acts.size(), 4u);
  EXPECT_EQ(c.LevelCount(), kCampaignLevelAmount);
  // Quests and rewards are flat lists with one entry per level, 4 acts of 5 levels making 20, so
  // their ends can stand for the first and the last level.
  EXPECT_EQ(c.levelQuests.size(), 20u);
  EXPECT_EQ(c.levelRewards.size(), 20u);
  EXPECT_FALSE(c.tutorial.ContentFor(StepTutorialPlayerControlType::reload).empty());
  EXPECT_FALSE(c.story.Sentences().empty());

  // Heroes play differently: Luna nimble, Nova in between, Steel heavy.
  auto* luna = c.FindCharacter(CharacterType::LunaShadow);
  auto* nova = c.FindCharacter(CharacterType::Nova);
  auto* steel = c.FindCharacter(CharacterType::SergeantSteel);
  // The heroes are found by type and may be null, so all three are tested before their fields are
  // read.
  ASSERT_TRUE(luna && nova && steel);
  EXPECT_GT(luna->runSpeed, nova->runSpeed);
  EXPECT_GT(nova->runSpeed, steel->runSpeed);
  EXPECT_LT(luna->baseHp, nova->baseHp);
  EXPECT_LT(nova->baseHp, steel->baseHp);
  // The default guns also stand in a table in the code; records and table must be changed together
  // or this fails.
  for (auto& d : Valdrin::StaticValue::listGunDefault)
    EXPECT_EQ(c.FindCharacter(d.characterType)->gunDefault, d.gunType);

  // Early levels are short, the last act long; the caverns and the harbour end with a boss.
  EXPECT_LT(c.acts[0].levels[0].listSection.size(), c.acts[3].levels[4].listSection.size());
  // Indexes count from zero: these are the fifth levels of the second and the third act.
  EXPECT_EQ(c.acts[1].levels[4].levelType, LevelType::boss);
  EXPECT_EQ(c.acts[2].levels[4].levelType, LevelType::boss);
  EXPECT_LT(c.levelRewards.front().coinValue, c.levelRewards.back().coinValue);
}

// One way to damage a file and the complete list of lines it must cause. The pointer must not be
// null, since its first character decides whether a field is edited or the whole file replaced.
struct BrokenCase {
  const char* name;
  const char* file;
  const char* pointer;                  // empty: `text` replaces the whole file
  std::optional<nlohmann::json> value;  // none: the member is removed
  const char* text;
  // Compared in full and in order, so a side effect of the change has to be listed as well.
  std::vector<std::string> expected;
};

TEST_F(ContentFixture, EveryProblemIsReportedWithFileAndPath) {
  // One change can break several rules. Making hero 4 a second Nova reports the repeat, the
  // missing Akroma and a gun that does not suit Nova. Removing a level leaves its act with 4 and
  // the campaign with 19. Quest targets depend on the type: 3, 6, 1 fails for decreasing, while a
  // time quest needs its third target below the second and at least 1, so 3, 4, 5 and 9, 4, 0 both
  // fail.
  const BrokenCase cases[] = {
      {"unknown enum name",
       "guns.json",
       "/guns/3/gunType",
       "Shotgun",
       nullptr,
       {"records/guns.json: /guns/3/gunType: unknown name \"Shotgun\" (expected one of: None, "
        "ShotGun, SniperRifle, "
        "NapalmLauncher, AssaultRifle, Slingshot, MiniGun)",
        "records/guns.json: /guns: no record for ShotGun"}},
      {"missing field",
       "heroes.json",
       "/characters/1/baseHp",
       std::nullopt,
       nullptr,
       {"records/heroes.json: /characters/1/baseHp: missing field"}},
      {"wrong type",
       "guns.json",
       "/guns/0/bulletAmount",
       "many",
       nullptr,
       {"records/guns.json: /guns/0/bulletAmount: expected a whole number, found a text"}},
      {"fraction for an integer",
       "guns.json",
       "/guns/0/pieceUnlock",
       2.5,
       nullptr,
       {"records/guns.json: /guns/0/pieceUnlock: expected a whole number, found a fraction"}},
      {"too large",
       "heroes.json",
       "/characters/0/baseHp",
       3000000000LL,
       nullptr,
       {"records/heroes.json: /characters/0/baseHp: number does not fit a 32-bit integer"}},
      {"zero fire interval",
       "guns.json",
       "/guns/0/speedShoot",
       0,
       nullptr,
       {"records/guns.json: /guns/0/speedShoot: 0 is out of range (more than 0, at most 60 "
        "seconds)"}},
      {"misspelt field",
       "guns.json",
       "/guns/0/damge",
       1,
       nullptr,
       {"records/guns.json: /guns/0/damge: unknown field"}},
      {"rate above one",
       "campaign.json",
       "/acts/0/levels/0/reward/rateGunPieces/0/Rate",
       1.5,
       nullptr,
       {"records/campaign.json: /acts/0/levels/0/reward/rateGunPieces/0/Rate: 1.5 is out of range "
        "(0 to 1)"}},
      {"gun without pieces",
       "campaign.json",
       "/acts/0/levels/0/reward/rateGunPieces/0/GunPieceType",
       "MiniGun",
       nullptr,
       {"records/campaign.json: /acts/0/levels/0/reward/rateGunPieces/0/GunPieceType: MiniGun has "
        "no pieces (only "
        "ShotGun, SniperRifle and NapalmLauncher do)"}},
      {"bad section id",
       "campaign.json",
       "/acts/1/levels/4/listSection/0",
       "boss",
       nullptr,
       {"records/campaign.json: /acts/1/levels/4/listSection/0: \"boss\" is not a section id (like "
        "a0l0s0)"}},
      {"level without sections",
       "campaign.json",
       "/acts/0/levels/1/listSection",
       nlohmann::json::array(),
       nullptr,
       {"records/campaign.json: /acts/0/levels/1/listSection: a level needs at least one section"}},
      {"decreasing targets",
       "campaign.json",
       "/acts/0/levels/0/quest/target3",
       1,
       nullptr,
       {"records/campaign.json: /acts/0/levels/0/quest/target3: targets must not decrease (3, 6, "
        "1)"}},
      {"time quest whose two stars cannot be earned",
       "campaign.json",
       "/acts/0/levels/0/quest",
       nlohmann::json{{"questType", "timeQuest"},
                      {"target1", 3},
                      {"target2", 4},
                      {"target3", 5},
                      {"questDescription", "Finish fast"}},
       nullptr,
       {"records/campaign.json: /acts/0/levels/0/quest/target3: must be below target2 (5 is not "
        "below 4)"}},
      {"time quest asking for no time at all",
       "campaign.json",
       "/acts/0/levels/0/quest",
       nlohmann::json{{"questType", "timeQuest"},
                      {"target1", 9},
                      {"target2", 4},
                      {"target3", 0},
                      {"questDescription", "Finish fast"}},
       nullptr,
       {"records/campaign.json: /acts/0/levels/0/quest/target3: 0 is out of range (must be at "
        "least 1)"}},
      {"missing quest",
       "campaign.json",
       "/acts/2/levels/3/quest",
       std::nullopt,
       nullptr,
       {"records/campaign.json: /acts/2/levels/3/quest: missing field"}},
      {"act too short",
       "campaign.json",
       "/acts/3/levels/4",
       std::nullopt,
       nullptr,
       {"records/campaign.json: /acts/3/levels: an act needs 5 levels, found 4",
        "records/campaign.json: /acts: the campaign has 19 levels, saves expect 20"}},
      {"act numbering",
       "campaign.json",
       "/acts/2/actNumber",
       7,
       nullptr,
       {"records/campaign.json: /acts/2/actNumber: act 2 must be numbered 3, not 7"}},
      {"wrong default gun",
       "heroes.json",
       "/characters/0/gunDefault",
       "MiniGun",
       nullptr,
       {"records/heroes.json: /characters/0/gunDefault: LunaShadow must hold its default gun "
        "Slingshot, not MiniGun"}},
      {"duplicate hero",
       "heroes.json",
       "/characters/4/characterType",
       "Nova",
       nullptr,
       {"records/heroes.json: /characters: Nova appears more than once (again at index 4)",
        "records/heroes.json: /characters: no record for Akroma",
        "records/heroes.json: /characters/4/gunDefault: Nova must hold its default gun "
        "AssaultRifle, not SniperRifle"}},
      {"missing booster",
       "boosters.json",
       "/boosters/10",
       std::nullopt,
       nullptr,
       {"records/boosters.json: /boosters: no record for ExplosiveShots"}},
      {"hp booster adding nothing",
       "boosters.json",
       "/boosters/0/value",
       0,
       nullptr,
       {"records/boosters.json: /boosters/0/value: 0 is out of range (above 0: the extra maximum "
        "health as a fraction, 1 doubles it)"}},
      {"half a bullet of multishot",
       "boosters.json",
       "/boosters/4/value",
       0.5,
       nullptr,
       {"records/boosters.json: /boosters/4/value: 0.5 must be a whole number from 1 to 5 (bullets "
        "or bounces per claim)"}},
      {"cooldown cut to nothing",
       "boosters.json",
       "/boosters/8/value",
       1,
       nullptr,
       {"records/boosters.json: /boosters/8/value: 1 is out of range (above 0, below 1)"}},
      {"path as an id",
       "guns.json",
       "/guns/0/icon",
       "../../etc/passwd",
       nullptr,
       {"records/guns.json: /guns/0/icon: \"../../etc/passwd\" is not a valid id (letters, digits, "
        "'_', '-', '.')"}},
      {"tutorial step without text",
       "tutorial.json",
       "/sentences/4",
       std::nullopt,
       nullptr,
       {"records/tutorial.json: /sentences: no sentence for the step reload"}},
      {"empty story line",
       "story.json",
       "/sentences/0/sentenceContent",
       "",
       nullptr,
       {"records/story.json: /sentences/0/sentenceContent: must not be empty"}},
      {"malformed JSON",
       "tutorial.json",
       "",
       std::nullopt,
       "{ \"sentences\": [",
       {"records/tutorial.json: not well-formed JSON: [json.exception.parse_error.101] parse error "
        "at line 1, column "
        "17: syntax error while parsing value - unexpected end of input; expected '[', '{', or a "
        "literal"}},
      {"root not an object",
       "heroes.json",
       "",
       std::nullopt,
       "[]",
       {"records/heroes.json: /: expected an object, found a list"}},
      {"element not an object",
       "guns.json",
       "/guns/2",
       7,
       nullptr,
       {"records/guns.json: /guns/2: expected an object, found a number",
        "records/guns.json: /guns: no record for MiniGun"}},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Called by hand to undo the damage of the case before. The folder name does not change within
    // the test, so the single TearDown still removes everything.
    SetUp();
    // True when the pointer has at least one character; the text is read just in the other case,
    // so it may be null here.
    if (*c.pointer)
      Edit(c.file, c.pointer, c.value);
    else
      Write(c.file, c.text);
    // Loaded without a catalog: the copy holds records alone, so there are no sections or pictures
    // to look names up in.
    auto result = LoadContent(dir);
    EXPECT_EQ(Lines(result.problems), c.expected);
  }
}

TEST_F(ContentFixture, MissingFileDoesNotStopTheOthers) {
  fs::remove(dir / "records" / "story.json");
  Edit("guns.json", "/guns/0/reloadTime", "slow");
  auto result = LoadContent(dir);
  // Both problems must appear, which shows that neither a bad field nor a missing file ends the
  // load early. The hero count then shows that a sound file was read in between.
  EXPECT_EQ(Lines(result.problems),
            (std::vector<std::string>{
                "records/guns.json: /guns/0/reloadTime: expected a number, found a text",
                "records/story.json: does not exist"}));
  EXPECT_EQ(result.content.characters.size(), 5u) << "the sound files are still read";
}

TEST_F(ContentFixture, KnownSectionsAndTemplatesAreChecked) {
  fs::create_directories(dir / "sections");
  std::ofstream(dir / "sections" / "sample-start.json") << "{}";
  // No value means the sections are unknown, which differs from an empty set: with an empty set
  // each section named by the campaign would count as missing.
  EXPECT_FALSE(KnownSectionIds(dir).has_value())
      << "sample sections do not make the campaign's sections known";
  // Supplies the ids for the section files made below. The rfind at position 0 is a test for a
  // beginning, so a0l0s2 and every section of a1l0 are left out. That sets up two outcomes: a
  // level with a gap is an error, a level with no sections at all is one warning.
  auto campaign = Read("campaign.json");
  // Every section exists but one, and those of a level not authored yet.
  for (auto& act : campaign["acts"])
    for (auto& level : act["levels"])
      for (auto& id : level["listSection"])
        if (id != "a0l0s2" && id.get<std::string>().rfind("a1l0", 0) != 0)
          std::ofstream(dir / "sections" / (id.get<std::string>() + ".json")) << "{}";
  ContentCatalog catalog;
  // Read after the files are written, or the set would miss them.
  catalog.sectionIds = KnownSectionIds(dir);
  catalog.templateIds = std::set<std::string>{"fx.jumpDust", "fx.dashTrail"};
  // Sprites come from the real assets, as the copy has none. Taking out a single one below leaves
  // exactly that booster icon unknown.
  catalog.spriteIds = KnownSpriteIds(VALDRIN_ASSETS_DIR);
  ASSERT_TRUE(catalog.spriteIds.has_value());
  catalog.spriteIds->erase("ui.booster.ricochet");
  catalog.skeletonIds = std::set<std::string>{"hero.nova", "hero.sergeantSteel"};
  auto result = LoadContent(dir, catalog);
  // The order is the loader's own: heroes, then boosters, then the campaign.
  std::vector<std::string> expected{
      "records/heroes.json: /characterMenus/0/skeletonData: no skeleton named \"hero.lunaShadow\"",
      "records/boosters.json: /boosters/5/icon: no sprite named \"ui.booster.ricochet\"",
      "records/campaign.json: /acts/0/levels/0/listSection/2: no section named \"a0l0s2\"",
      "records/campaign.json: /acts/1/levels/0/listSection: warning: no section of this level is "
      "authored yet (a1l0s0, "
      "a1l0s1, a1l0s2)"};
  // Each of the five heroes names the cling effect missing from the catalog. Inserting at position
  // i keeps them in rising order in front of the skeleton line: 0 goes first, 1 behind it, and so
  // on.
  for (int i = 0; i < 5; ++i)
    expected.insert(expected.begin() + i, "records/heroes.json: /characters/" + std::to_string(i) +
                                              "/fxCling: no template named \"fx.wallCling\"");
  EXPECT_EQ(Lines(result.problems), expected);
  EXPECT_FALSE(result.Ok());
  EXPECT_FALSE(KnownSectionIds(dir / "nowhere").has_value());
}

TEST(Content, WaveSetsAreReadByName) {
  std::vector<ContentProblem> problems;
  auto json = nlohmann::json::parse(
      R"({"enemyTurns":[{"enemyTypes":["enemyA1","range1"]},{"enemyTypes":["boss9"]},{"enemyTypes":[]}]})");
  // The reader keeps a reference to the list of problems and starts at an empty path, so the paths
  // below begin at the root; the file name is just a label for the messages.
  ObjectReader reader(json, "waves.json", "", problems);
  Valdrin::Datas::EnemyTurnsData data;
  ReadEnemyTurnsData(reader, data);
  reader.Finish();
  // Turns with a fault keep their place, so the indexes still match the JSON.
  ASSERT_EQ(data.enemyTurns.size(), 3u);
  EXPECT_EQ(data.enemyTurns[0].enemyTypes,
            (std::vector<EnemyType>{EnemyType::enemyA1, EnemyType::range1}));
  // One problem for the unknown name in turn 1 and one for the empty turn 2; the path of the first
  // also gives the position within the turn.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].path, "/enemyTurns/1/enemyTypes/0");
  EXPECT_EQ(problems[1].ToString(),
            "waves.json: /enemyTurns/2/enemyTypes: a turn needs at least one enemy");
}

TEST(Content, CheckCommandReportsAndFails) {
  // Runs the real program and collects what it prints. Its error stream is merged into the output
  // because the pipe carries standard output alone.
  auto run = [](const std::string& args, std::string& output) {
    std::string command = std::string(VALDRIN_BIN) + " --check-assets " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[512];
    output.clear();
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // Closing the pipe waits for the program and returns a wait status, not the exit code. A
    // program ended by a signal gives -1, so a crash cannot pass for the expected 0 or 1.
    int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string output;
  EXPECT_EQ(run("", output), 0) << output;
  EXPECT_NE(output.find("assets are sound"), std::string::npos) << output;
  fs::path empty = fs::temp_directory_path() / ("valdrin-no-assets-" + std::to_string(::getpid()));
  // The folder exists but is empty, so the failure comes from the absent files and not from a bad
  // path.
  fs::create_directories(empty);
  EXPECT_EQ(run(empty.string(), output), 1);
  EXPECT_NE(output.find("records/heroes.json: does not exist"), std::string::npos) << output;
  EXPECT_NE(output.find("9 problems found"), std::string::npos) << output;
  fs::remove_all(empty);
}

// Both lists pair an unknown picture with another one, in opposite order, so the index in the
// message shows which entry was meant: /objects/0 and /parallax/1.
const char* const kSectionWithPictures = R"({"map": ["S...", "####"],
  "legend": {"S": {"type": "gate", "startLevel": true}},
  "objects": [{"type": "decoration", "at": [2, 0], "sprite": "prop.nothing", "size": [1, 1]},
              {"type": "decoration", "at": [3, 0], "sprite": "prop.crate", "size": [1, 1]}],
  "parallax": [{"sprite": "bg.act1.sky", "factor": 1}, {"sprite": "bg.nothing", "factor": 0.5}]})";

// Every file the game loads is checked, not only the records and sections: a skeleton or a recipe
// file that is empty, garbage, nested too deep or a folder fails the check, naming the file.
TEST(Content, CheckCoversSkeletonsAndEveryRecipeFile) {
  fs::path assets = fs::temp_directory_path() / ("valdrin-check-" + std::to_string(::getpid()));
  // The expected text is a part of the error output, not all of it, so a case passes even if the
  // same damage causes more messages.
  struct Case {
    const char* file;
    std::string text;  // empty with folder: a folder of that name
    bool folder;
    const char* mentions;
  } cases[] = {
      {"skeletons/broken.json", "", false, "skeletons/broken.json: /: not valid JSON"},
      {"skeletons/broken.json", "{\"bones\": 7}", false, "skeletons/broken.json"},
      {"sprites/extra.json", "garbage", false, "sprites/extra.json: not valid JSON"},
      {"sprites/extra.json", std::string(5000, '[') + std::string(5000, ']'), false,
       "sprites/extra.json: not valid JSON: [json.exception.parse_error.101] parse error at byte "
       "65: nested more than 64 levels deep"},
      {"sounds/extra.json", "", false, "sounds/extra.json: not valid JSON"},
      {"sounds/extra.json", "", true, "sounds/extra.json: is a directory"},
      {"sounds/extra.json", "{\"effects\": {\"sfx.new\": 5}}", false, "sounds: /effects/sfx.new"},
      // Pictures a section names must have a recipe, or they show as magenta markers.
      {"sections/zz.json", kSectionWithPictures, false,
       "sections/zz.json: /objects/0: no sprite recipe \"prop.nothing\" for the decoration"},
      {"sections/zz.json", kSectionWithPictures, false,
       "sections/zz.json: /parallax/1/sprite: no sprite recipe \"bg.nothing\" for the layer"},
  };
  for (const Case& c : cases) {
    // Each case gets a full new copy. Without it an earlier broken file would stay, and
    // sounds/extra.json, a file in one case, could not become a folder in the next.
    fs::remove_all(assets);
    fs::copy(VALDRIN_ASSETS_DIR, assets, fs::copy_options::recursive);
    if (c.folder)
      fs::create_directories(assets / c.file);
    else
      std::ofstream(assets / c.file) << c.text;
    std::ostringstream out, err;
    // Called directly with string streams, so no program has to be started for each case. The
    // nested text of 5000 brackets is refused at byte 65, the first bracket beyond 64 levels, long
    // before its end.
    EXPECT_EQ(RunAssetCheck(assets, out, err), 1) << c.file << ": " << out.str();
    EXPECT_NE(err.str().find(c.mentions), std::string::npos) << c.mentions << " not in\n"
                                                             << err.str();
  }
  fs::remove_all(assets);
}

}  // namespace
