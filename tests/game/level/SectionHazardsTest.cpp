/*
 * Checks how the parser reads falling logs, both as entries of "objects" and as letters on the
 * map. One test follows the numbers from tiles to world units, the other runs through malformed
 * logs and compares the reported file, place and reason. Both use the local Parse, which puts the
 * log into an otherwise valid map.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/level/SectionParser.h"

namespace Valdrin::Maps {
namespace {

std::string AllIssues(const std::vector<SectionIssue>& issues) {
  std::string text;
  for (auto& i : issues) text += i.ToString() + "\n";
  return text;
}

// A 10 x 6 map with a start gate; `logs` is the log object's JSON (placed in "objects", or by
// the letter L at row 1, column 4 when `byLetter`).
SectionParseResult Parse(const std::string& logs, bool byLetter) {
  // The log's JSON goes either into the legend under L or into "objects", never both, so a test
  // sees one log.
  std::string text = std::string(R"({"map": [)") + R"("..........",)" +
                     (byLetter ? R"("....L.....",)" : R"("..........",)") +
                     R"("..........", "..........", "S.........", "##########"],)" +
                     R"("legend": {"S": {"type": "gate", "startLevel": true})" +
                     (byLetter ? R"(, "L": )" + logs + "}" : R"(}, "objects": [)" + logs + "]") +
                     "}";
  return ParseSection(text, "logs.json", "logs");
}

TEST(SectionHazards, ALogDropsFromItsCellWhileTheHeroIsInItsFallArea) {
  for (bool byLetter : {false, true}) {
    SCOPED_TRACE(byLetter);
    // A letter already gives the cell, so "at" is written only for the "objects" form. Both forms
    // must yield the same log.
    std::string at = byLetter ? "" : R"("at": [4, 1], )";
    SectionParseResult r = Parse(R"({"type": "woodFalling", )" + at +
                                     R"("area": [2, 1, 5, 4], "interval": 1.5, "damage": 12})",
                                 byLetter);
    ASSERT_TRUE(r.ok()) << AllIssues(r.issues);
    ASSERT_EQ(r.section.woodFallings.size(), 1u);
    const WoodFallingData& log = r.section.woodFallings[0];
    // Column 4 -> x 9; row 1 of 6 -> the cell's middle at y 9.
    EXPECT_EQ(log.dropPoint, glm::vec2(9, 9));
    // The area is [column, row, width, height] on the map, not relative to the log. Columns 2 to 6
    // give x 4 to 14; rows 1 to 4 of 6 give y from (6 - 5) * 2 = 2 to (6 - 1) * 2 = 10.
    EXPECT_EQ(log.area.min, glm::vec2(4, 2));
    EXPECT_EQ(log.area.max, glm::vec2(14, 10));
    EXPECT_FLOAT_EQ(log.interval, 1.5f);
    EXPECT_EQ(log.damage, 12);
  }
}

TEST(SectionHazards, BadLogsAreRejectedWithTheirFileAndMapPosition) {
  // `message` is searched for in the joined issues. The place is a path such as /objects/0 for a
  // listed log, but the cell and legend letter for one placed by a letter.
  struct Case {
    const char* what;
    const char* json;
    bool byLetter;
    const char* message;
  };
  const Case cases[] = {
      {"no fall area", R"({"type": "woodFalling", "at": [4, 1]})", false,
       "logs.json: /objects/0: the log at map row 1, column 4 has no fall area"},
      {"no fall area, by a letter", R"({"type": "woodFalling"})", true,
       "logs.json: map row 1, column 4 (legend 'L'): the log at map row 1, column 4 has no fall "
       "area"},
      {"drops outside its area", R"({"type": "woodFalling", "at": [4, 1], "area": [6, 1, 2, 2]})",
       false,
       "logs.json: /objects/0/area: the log at map row 1, column 4 drops outside its fall area"},
      {"area out of the map", R"({"type": "woodFalling", "at": [4, 1], "area": [6, 1, 9, 2]})",
       false, "logs.json: /objects/0/area: [6, 1, 9, 2] must have a positive size"},
      {"interval", R"({"type": "woodFalling", "at": [4, 1], "area": [2, 1, 5, 4], "interval": 0})",
       false, "logs.json: /objects/0/interval: 0 is out of range"},
      {"damage", R"({"type": "woodFalling", "at": [4, 1], "area": [2, 1, 5, 4], "damage": 2.5})",
       false, "logs.json: /objects/0/damage"},
      {"misspelt field",
       R"({"type": "woodFalling", "at": [4, 1], "area": [2, 1, 5, 4], "intervall": 2})", false,
       "logs.json: /objects/0/intervall"},
  };
  // Two areas fail for different reasons: [6, 1, 2, 2] starts right of the log's column 4, while
  // [6, 1, 9, 2] would need 15 columns on a map of 10.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SectionParseResult r = Parse(c.json, c.byLetter);
    EXPECT_FALSE(r.ok());
    std::string all = AllIssues(r.issues);
    EXPECT_NE(all.find(c.message), std::string::npos) << all;
  }
}

}  // namespace
}  // namespace Valdrin::Maps
