/*
 * Spoils one field of the combat records at a time and checks that loading names the right file,
 * place and reason. Each case starts from a fresh copy of the records in a temporary folder, edits
 * it through a JSON pointer, loads it and compares the first error. The catalog of known names
 * comes from the real assets, because the copy holds records alone.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/config/ContentLoader.h"

namespace Valdrin::Content {
namespace {

namespace fs = std::filesystem;

// The game's records copied aside, one field changed per case, read with the game's own catalog
// of sprites, so every problem of guns.json and projectiles.json is checked as --check-assets
// reports it.
class CombatRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("valdrin-combat-records-" + std::to_string(::getpid()));
    Reset();
  }
  void TearDown() override { fs::remove_all(dir); }
  void Reset() {
    // The old copy has to go first: it still holds the last case's damage, and a plain copy does
    // not overwrite files that are already there.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(VALDRIN_ASSETS_DIR) / "records", dir / "records",
             fs::copy_options::recursive);
  }
  void Edit(const std::string& file, const std::string& pointer,
            const std::optional<nlohmann::json>& value) {
    // The block below closes the input before the same file is opened for writing.
    nlohmann::json json;
    {
      std::ifstream in(dir / "records" / file);
      json = nlohmann::json::parse(in);
    }
    nlohmann::json::json_pointer at(pointer);
    if (value) {
      json[at] = *value;
    } else {
      auto& parent = json[at.parent_pointer()];
      // Removal works by position, so without a value the pointer must end in a list index:
      // /gunMounts/5 erases the sixth mount. A member name would make stoi throw.
      parent.erase(parent.begin() + std::stoi(at.back()));
    }
    std::ofstream(dir / "records" / file) << json.dump(2);
  }
  std::vector<std::string> Problems() {
    std::vector<std::string> lines;
    // Warnings are left out, so records that load with warnings alone still count as having no
    // problems.
    for (auto& p : LoadContent(dir, CatalogOf(VALDRIN_ASSETS_DIR)).problems)
      if (!p.warning) lines.push_back(p.ToString());
    return lines;
  }

  fs::path dir;
};

TEST_F(CombatRecordsTest, GunsAndProjectilesThatMakeNoSenseAreReportedWhereTheyStand) {
  struct Case {
    const char* file;
    const char* pointer;
    std::optional<nlohmann::json> value;
    // Must match how the loader prints the number: -0.1 held as a float and shown as a double
    // becomes -0.10000000149011612.
    std::string expected;
  } cases[] = {
      {"guns.json", "/guns/0/damage", 0,
       "records/guns.json: /guns/0/damage: 0 is out of range (more than 0, at most 100000)"},
      {"guns.json", "/guns/1/speedShoot", -0.1,
       "records/guns.json: /guns/1/speedShoot: -0.10000000149011612 is out of range (more than 0, "
       "at most 60 seconds)"},
      {"guns.json", "/guns/2/bulletAmount", 0,
       "records/guns.json: /guns/2/bulletAmount: 0 is out of range (1 to 10000)"},
      {"projectiles.json", "/projectiles/0/sprite", "bullet.laser",
       "records/projectiles.json: /projectiles/0/sprite: no sprite named \"bullet.laser\""},
      {"projectiles.json", "/projectiles/1/speed", 0,
       "records/projectiles.json: /projectiles/1/speed: 0 is out of range (more than 0, at most "
       "1000 units per second)"},
      {"projectiles.json", "/projectiles/2/lifeTime", -1,
       "records/projectiles.json: /projectiles/2/lifeTime: -1 is out of range (more than 0, at "
       "most 60 seconds)"},
      {"projectiles.json", "/projectiles/0/fxExplosion", "fx.boom",
       "records/projectiles.json: /projectiles/0/fxExplosion: \"fx.boom\" is not a hit effect "
       "(known: "
       "fx.bulletHit, fx.sparkHit, fx.explosion, fx.explosionAround, fx.napalmHit)"},
      {"projectiles.json", "/projectiles/0/sfxExplosion", "Boom",
       "records/projectiles.json: /projectiles/0/sfxExplosion: unknown name \"Boom\""},
      {"projectiles.json", "/gunMounts/0/gunClass", "GunLaser",
       "records/projectiles.json: /gunMounts/0/gunClass: \"GunLaser\" is not a gun class (GunBase, "
       "GunShotgun, GunGatling, GunSlingshot)"},
      {"projectiles.json", "/gunMounts/1/bullet", "bullet.laser",
       "records/projectiles.json: /gunMounts/1/bullet: no projectile \"bullet.laser\" in "
       "/projectiles"},
      {"projectiles.json", "/gunMounts/1/bullet", "bullet.enemy",
       "records/projectiles.json: /gunMounts/1/bullet: \"bullet.enemy\" is an enemy projectile"},
      {"projectiles.json", "/gunMounts/5", std::nullopt,
       "records/projectiles.json: /gunMounts: no mount for the gun NapalmLauncher of "
       "records/guns.json"},
      {"projectiles.json", "/gunMounts/2/gunType", "AssaultRifle",
       "records/projectiles.json: /gunMounts/2/gunType: AssaultRifle appears more than once"},
  };
  // The untouched records must be free of errors, or a case could pass or fail for a problem it
  // did not cause.
  EXPECT_TRUE(Problems().empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + c.pointer);
    Reset();
    Edit(c.file, c.pointer, c.value);
    auto problems = Problems();
    // Stops before the first entry of an empty list is read. Later entries are not compared, so an
    // edit may cause further problems without failing its case.
    ASSERT_FALSE(problems.empty());
    // Unknown enumeration names also list the names they could have been.
    EXPECT_EQ(problems[0].substr(0, c.expected.size()), c.expected);
  }
}

}  // namespace
}  // namespace Valdrin::Content
