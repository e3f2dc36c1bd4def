/*
 * Runs hand-made layouts and JSON texts through the engine's layout code and compares the results
 * with tables of expected values. Rules() supplies the sizes to measure with and Layout() places
 * the two movable controls, so a case is made by changing one thing in a layout that is otherwise
 * good. Places are centres on a screen of 1920 x 1080 units. The last test works on a real folder,
 * which it makes under the temp directory and removes at its end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/TextFile.h"
#include "engine/ui/ControlLayout.h"

// The rules a control layout keeps to, its JSON form, and the safe write its file goes through.
namespace {

using engine::ControlLayout;
using engine::ControlLayoutRules;
using engine::ControlPlace;

// A 100-unit button and a 300-unit stick, and a fixed 100-unit corner button.
ControlLayoutRules Rules() {
  ControlLayoutRules rules;
  rules.sizes = {{"button", {100, 100}}, {"stick", {300, 300}}};
  rules.fixed = {{"corner", {60, 60}, {100, 100}}};
  return rules;
}

// The stick's scale stays 1 and the opacity keeps its default, which the rules must accept, or
// cases in the Problems test would report a second problem.
ControlLayout Layout(glm::vec2 button, glm::vec2 stick, float buttonScale = 1) {
  ControlLayout layout;
  layout.places = {{"button", {button, buttonScale}}, {"stick", {stick, 1}}};
  return layout;
}

// Half the scaled size is what holds a centre off the border: at scale 1.6 the button reaches 80
// units from its centre, so x stops at 1920 - 80 = 1840; at 0.6 it may come as near as 30.
TEST(ControlLayoutRules, KeepsEachControlWholeOnTheScreenAtItsSize) {
  ControlLayoutRules rules = Rules();
  struct Case {
    glm::vec2 asked;
    float scale;
    glm::vec2 kept;
  };
  const Case cases[] = {
      {{500, 500}, 1, {500, 500}},       // inside: unchanged
      {{-40, 500}, 1, {50, 500}},        // past the left edge
      {{1900, 1070}, 1, {1870, 1030}},   // past the bottom right corner
      {{1900, 500}, 1.6f, {1840, 500}},  // a bigger control stops further in
      {{10, 10}, 0.6f, {30, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.asked.x << "," << c.asked.y << " x" << c.scale);
    glm::vec2 kept = rules.OnScreen("button", c.asked, c.scale);
    EXPECT_NEAR(kept.x, c.kept.x, 1e-3f);
    EXPECT_NEAR(kept.y, c.kept.y, 1e-3f);
  }
}

// What counts is whether a centre is covered, not whether boxes touch. At x 1140 the stick reaches
// left to 990, past the button's centre at 1000; at 1210 it ends at 1060, until scale 1.6 takes it
// to 970.
TEST(ControlLayoutRules, AControlMayOverlapAnotherAtTheEdgesButNotSitOnIt) {
  ControlLayoutRules rules = Rules();
  // "stick" is moved about a layout that has the button at (1000, 500).
  ControlLayout layout = Layout({1000, 500}, {400, 700});
  struct Case {
    const char* what;
    ControlPlace place;
    const char* covered;
  };
  const Case cases[] = {
      {"clear of all", {{1400, 500}, 1}, ""},
      {"edges overlap, centres apart", {{1000 + 210, 500}, 1}, ""},
      // The button's centre is under the stick, though the stick's is not under the button.
      {"the other's centre under it", {{1000 + 140, 500}, 1}, "button"},
      {"grown over the other", {{1000 + 210, 500}, 1.6f}, "button"},
      {"on the fixed corner button", {{200, 200}, 1}, "corner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(rules.Covered(layout, "stick", c.place).value_or(""), c.covered);
  }
}

TEST(ControlLayoutRules, ProblemsNameEveryBrokenRule) {
  ControlLayoutRules rules = Rules();
  EXPECT_TRUE(rules.Problems(Layout({1000, 500}, {400, 700})).empty());
  // Mirroring keeps a good layout good and leaves what it is told to keep.
  ControlLayout mirrored = Layout({1000, 500}, {400, 700});
  // Mirroring flips x on the 1920-wide screen, so 400 becomes 1520 and y stays; the button is on
  // the keep list, or it would land at 920.
  rules.Mirror(mirrored, {"button"});
  EXPECT_EQ(mirrored.places.at("stick").center, glm::vec2(1520, 700));
  EXPECT_EQ(mirrored.places.at("button").center, glm::vec2(1000, 500));

  // NaN compares false with any bound, so a check asking only "too small or too large?" would let
  // it pass.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    ControlLayout layout;
    const char* says;
  };
  ControlLayout missing = Layout({1000, 500}, {400, 700});
  missing.places.erase("stick");
  ControlLayout unknown = Layout({1000, 500}, {400, 700});
  unknown.places["wheel"] = {{1500, 500}, 1};
  ControlLayout faint = Layout({1000, 500}, {400, 700});
  faint.opacity = 0.1f;
  ControlLayout noOpacity = faint;
  noOpacity.opacity = nan;
  const Case cases[] = {
      {"off the screen", Layout({1000, 1100}, {400, 700}), "button is off the screen"},
      {"on the stick", Layout({450, 700}, {400, 700}), "button is on top of stick"},
      {"on the fixed one", Layout({60, 60}, {400, 700}), "button is on top of corner"},
      {"too small", Layout({1000, 500}, {400, 700}, 0.5f), "button has the size 0.5"},
      {"no size", Layout({1000, 500}, {400, 700}, nan), "button has the size nan"},
      {"missing", missing, "stick is not placed"},
      {"unknown", unknown, "wheel is not a control"},
      {"faint", faint, "the opacity 0.1"},
      {"no opacity", noOpacity, "the opacity nan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto problems = rules.Problems(c.layout);
    // An overlapping pair must be reported once, not once from each side. ASSERT stops the test
    // before problems[0] is read from an empty list.
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find(c.says), std::string::npos) << problems[0];
  }
}

// The layout goes through real text, and the comparison is exact: 0.45f has no exact binary form,
// yet the same float must come back.
TEST(ControlLayoutJson, ReadsWhatItWritesAndNamesTheFieldsItCannotRead) {
  ControlLayout layout = Layout({1000.5f, 500}, {400, 700}, 1.25f);
  layout.opacity = 0.45f;
  std::vector<std::string> problems;
  auto back = engine::ControlLayoutFromJson(
      nlohmann::json::parse(engine::ControlLayoutToJson(layout).dump()), problems);
  ASSERT_TRUE(back) << ::testing::PrintToString(problems);
  EXPECT_EQ(*back, layout);

  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {R"([])", "the layout is not an object"},
      {R"({"opacity": 1})", "layout.controls is not an object"},
      {R"({"opacity": "half", "controls": {}})", "layout.opacity is not a number"},
      {R"({"opacity": 1, "controls": {"button": 3}})", "controls.button is not an object"},
      {R"({"opacity": 1, "controls": {"button": {"x": 1, "y": null, "scale": 1}}})",
       "controls.button.y is not a number"},
      {R"({"opacity": 1, "controls": {"button": {"x": 1, "y": 1}}})",
       "controls.button.scale is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The list is shared between the cases, so it is emptied for problems[0] to belong to this
    // text.
    problems.clear();
    EXPECT_FALSE(engine::ControlLayoutFromJson(nlohmann::json::parse(c.text), problems));
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0], c.says);
  }
}

TEST(WriteTextFileAtomically, ReplacesTheWholeFileAndLeavesNothingBesideIt) {
  namespace fs = std::filesystem;
  // The process id keeps runs at the same time in separate folders; remove_all clears leftovers
  // that would spoil the file count below.
  fs::path dir = fs::temp_directory_path() / ("valdrin-atomic-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string path = (dir / "layout.json").string();
  auto read = [&] {
    std::ostringstream s;
    s << std::ifstream(path).rdbuf();
    return s.str();
  };
  engine::WriteTextFileAtomically(path, std::string(5000, 'a'));
  engine::WriteTextFileAtomically(path, "short");
  EXPECT_EQ(read(), "short");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

  // A folder that cannot be written keeps the old file whole and says why.
  if (::geteuid() != 0) {
    ::chmod(dir.c_str(), 0555);
    // The old file's own mode is unchanged, so overwriting it in place would succeed; the throw
    // shows that the write needs a new entry in the folder. Root ignores these mode bits, hence
    // the check above.
    EXPECT_THROW(engine::WriteTextFileAtomically(path, "lost"), engine::FileError);
    ::chmod(dir.c_str(), 0755);
    EXPECT_EQ(read(), "short");
  }
  try {
    // A try block is used because EXPECT_THROW would not let the message be checked.
    engine::WriteTextFileAtomically((dir / "no-such-folder" / "x.json").string(), "x");
    ADD_FAILURE() << "a missing folder was written";
  } catch (const engine::FileError& e) {
    EXPECT_NE(std::string(e.what()).find("cannot be written"), std::string::npos) << e.what();
  }
  fs::remove_all(dir);
}

}  // namespace
