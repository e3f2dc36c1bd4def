/*
 * Checks sprite recipes from three sides: the parser's error messages, the pixels that the
 * rasteriser makes, and the presence of a recipe for the names the game uses. The first two parse
 * small JSON documents written in the test, so they don't depend on the shipped art. The last
 * loads the real sprite directory and builds the expected ids from the game's enumerations, so a
 * new enumeration member without a picture makes it fail.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/art/SpriteBook.h"
#include "game/config/HeroEnums.h"

using nlohmann::json;
using Valdrin::Art::SpriteBook;

namespace {

// Each document is valid JSON with a fault in its meaning, and Parse must throw a
// std::runtime_error that contains the given text. Returning normally is recorded as a failure and
// the loop goes on. A JSON syntax error is not a std::runtime_error, so a typing mistake in a
// document would escape the catch and fail the test instead of passing as a rejection.
TEST(SpriteBook, BadRecipesNameThePathAndTheFault) {
  struct Case {
    const char* doc;
    const char* message;
  };
  for (
      const Case& c : {
          // Messages are matched as substrings. This case also pins the source name given to Parse
          // at the front; the others leave it out and pin the path inside the document or just the
          // fault.
          Case{R"({"sprites": 3})", "s.json: /sprites: expected an object"},
          Case{R"({"sprites": {"a": {"shapes": []}}})",
               "/sprites/a/shapes: a sprite needs at least one shape"},
          Case{R"({"sprites": {"a": {"shapes": [{"blob": [1]}]}}})",
               "/sprites/a/shapes/0: expected one of rect"},
          Case{R"({"sprites": {"a": {"shapes": [{"circle": [1, 2], "fill": "#fff000"}]}}})",
               "/sprites/a/shapes/0/circle: expected 3 numbers"},
          Case{R"({"sprites": {"a": {"shapes": [{"circle": [1, 2, 3], "fill": "golden"}]}}})",
               "/sprites/a/shapes/0/fill: unknown colour \"golden\""},
          Case{R"({"sprites": {"a": {"shapes": [{"circle": [1, 2, 3]}]}}})",
               "/sprites/a/shapes/0/fill: missing"},
          Case{
              R"({"sprites": {"a": {"size": [0, 5], "shapes": [{"circle": [1, 2, 3], "fill": "none"}]}}})",
              "/sprites/a/size: expected a width and height"},
          Case{
              R"({"sprites": {"a": {"extends": "b", "shapes": [{"circle": [1, 2, 3], "fill": "none"}]}}})",
              "extends unknown sprite 'b'"},
          Case{R"({"sprites": {"a": {"extends": "b"}, "b": {"extends": "a"}}})",
               "extends itself through a cycle"},
          Case{R"({"sprites": {"a": {"shapes": [{"star": [1, 2, 3, 1, 2], "fill": "#ffffff"}]}}})",
               "expected 3..32 points"},
      }) {
    try {
      SpriteBook::Parse(json::parse(c.doc), "s.json");
      ADD_FAILURE() << "accepted " << c.doc;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(SpriteBook, ShapesFillOutlineAndCompose) {
  auto book = SpriteBook::Parse(json::parse(R"({
    "palette": {"gold": "#F2C14E", "ink": "#15182B"},
    "sprites": {
      "base": {"size": [40, 20], "shapes": [{"rect": [0, 0, 40, 20], "fill": {"linear": ["#000000", "#FFFFFF"]}}]},
      "coin": {"extends": "base", "shapes": [{"circle": [20, 10, 8], "fill": "gold", "outline": "ink", "width": 2}]},
      "ring": {"size": [20, 20], "shapes": [{"circle": [10, 10, 8], "fill": "none", "outline": "gold/0.5", "width": 2}]}
    }})"),
                                "s.json");
  // The size comes from the base, so 40 x 20 at scale 2 gives 80 x 40. The circle's centre (20,
  // 10) becomes pixel (40, 20) and its radius 8 becomes 16, which puts the top of the outline at
  // row 4.
  auto coin = book.Rasterise("coin", 2);
  ASSERT_EQ(coin.width, 80);
  ASSERT_EQ(coin.height, 40);
  auto near = [](engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f &&
           std::abs(a.b - b.b) < 0.02f;
  };
  EXPECT_TRUE(near(coin.At(40, 20), engine::Color::Rgb(0xF2C14E))) << "fill at the centre";
  EXPECT_TRUE(near(coin.At(40, 20 - 16), engine::Color::Rgb(0x15182B))) << "outline on the edge";
  // Column 2 is clear of the circle, so the inherited rectangle shows through. Rows 1 and 38 of 40
  // are close to the ends of the gradient.
  EXPECT_LT(coin.At(2, 1).r, 0.1f) << "the base's gradient starts dark at the top";
  EXPECT_GT(coin.At(2, 38).r, 0.9f) << "and ends light at the bottom";
  auto ring = book.Rasterise("ring", 1);
  // At scale 1 the circle's top edge is at y 2 and the outline of width 2 reaches from 1 to 3. Row
  // 2 is therefore fully covered and shows the plain alpha of 0.5.
  EXPECT_NEAR(ring.At(10, 2).a, 0.5f, 0.1f) << "the outline keeps its alpha";
  EXPECT_EQ(ring.At(10, 10).a, 0.0f) << "a ring has no fill inside";
  EXPECT_EQ(ring.At(0, 0).a, 0.0f);
  // An unknown name gives an empty image and doesn't throw. The magenta marker is a separate call,
  // left to whoever draws.
  EXPECT_TRUE(book.Rasterise("nothing").rgba.empty());
  auto marker = SpriteBook::MissingMarker(16);
  EXPECT_TRUE(near(marker.At(0, 0), engine::Color::Rgb(0xFF00FF)));
}

// Only the first character changes, so SkillCooldownReduce becomes skillCooldownReduce. An empty
// name stays empty.
std::string LowerFirst(std::string_view s) {
  std::string out(s);
  if (!out.empty()) out[0] = static_cast<char>(std::tolower(out[0]));
  return out;
}

// Content refers to sprites as ui.gun.<gunType>, ui.booster.<type>, ui.portrait.<hero>, ... with
// the enumeration's name in lower camel case; every member must have its picture.
TEST(SpriteRecipes, EveryNamedSpriteOfTheGameHasARecipe) {
  auto book = SpriteBook::Load(VALDRIN_SOURCE_DIR "/assets/sprites");
  std::vector<std::string> ids;
  for (auto& [gun, name] : Valdrin::EnumTraits<GunType>::entries)
    if (gun != GunType::None)
      for (const char* family : {"gun.", "ui.gun.", "ui.piece."})
        ids.push_back(family + LowerFirst(name));
  // SkillCooldownReduce is the one exception to the naming rule: its picture is
  // ui.booster.skillCooldown, without the ending that LowerFirst would keep.
  for (auto& [booster, name] : Valdrin::EnumTraits<BoosterType>::entries)
    if (booster != BoosterType::None)
      ids.push_back("ui.booster." + (booster == BoosterType::SkillCooldownReduce
                                         ? "skillCooldown"
                                         : LowerFirst(name)));
  for (auto& [hero, name] : Valdrin::EnumTraits<CharacterType>::entries)
    if (hero != CharacterType::None)
      for (const char* family : {"ui.portrait.", "ui.skill."})
        ids.push_back(family + LowerFirst(name));
  // Item and currency ids keep the enumeration's name as it is, without LowerFirst. No member is
  // skipped in these two loops, so each entry needs a picture. The two ItemType enumerations are
  // different types.
  for (auto& [item, name] : Valdrin::EnumTraits<Valdrin::ItemType>::entries)
    ids.push_back("ui.item." + std::string(name));
  for (auto& [item, name] : Valdrin::EnumTraits<Valdrin::UI::ItemType>::entries)
    ids.push_back("ui.currency." + std::string(name));
  for (const char* state : {"none", "done", "failed"})
    ids.push_back(std::string("ui.quest.") + state);
  // Four acts with seven parts each give 28 ids. The longest, such as tile.act1.platform, is far
  // below the 64 bytes of the buffer, so snprintf doesn't cut any short.
  for (int act = 1; act <= 4; ++act)
    for (const char* part : {"tile.act%d.top", "tile.act%d.fill", "tile.act%d.platform",
                             "bg.act%d.sky", "bg.act%d.far", "bg.act%d.mid", "bg.act%d.near"}) {
      char id[64];
      std::snprintf(id, sizeof id, part, act);
      ids.push_back(id);
    }
  for (const char* hud :
       {"ui.button.jump", "ui.button.dash", "ui.button.fire", "ui.button.skill", "ui.button.reload",
        "ui.button.changeGun", "ui.button.pause", "ui.button.item", "ui.joystick.base",
        "ui.joystick.knob", "pickup.coin", "pickup.booster", "pickup.health", "fx.explosion"})
    ids.push_back(hud);
  // Ids are gathered first and checked with EXPECT, so one run lists all the missing recipes.
  for (const std::string& id : ids) EXPECT_TRUE(book.Has(id)) << id << " has no recipe";
}

}  // namespace
