/*
 * Checks which skeleton documents the parser accepts and how it reports the ones it refuses. A
 * table of faulty documents feeds one parameterised test, which expects a SkeletonFormatError
 * carrying the file name, the path of the faulty value and a telling part of the message. The
 * other tests read the shared test skeleton back from the parsed data, ask for a missing file, and
 * load by id through a World's SkeletonLibrary, where Get throws but TryGet logs and returns null.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/SkeletonJson.h"
#include "tests/engine/animation/TestSkeleton.h"

using namespace engine;

namespace {

// One faulty document and the error it must raise. The path is a JSON Pointer with zero-based
// array indexes, such as /bones/1/parent for the second bone; an empty path stands for the
// document as a whole.
struct BadFile {
  const char* json;
  const char* path;
  const char* problem;  // a part of the message
};

class SkeletonFormatErrors : public ::testing::TestWithParam<BadFile> {};

// Only SkeletonFormatError is caught, so an exception of another type escapes the body and
// GoogleTest reports a failure. The path must match in full, while a message may be reworded as
// long as the listed part survives.
TEST_P(SkeletonFormatErrors, NameThePathAndTheProblem) {
  const BadFile& c = GetParam();
  try {
    ParseSkeleton(c.json, "hero.json");
    FAIL() << "accepted " << c.json;
  } catch (const SkeletonFormatError& e) {
    EXPECT_EQ(e.File(), "hero.json");
    EXPECT_EQ(e.Path(), c.path) << e.what();
    EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("hero.json: "), std::string::npos);
  }
}

// Members without their enclosing braces, so that a case can join them to more members through
// adjacent string literals. That joining needs literals, hence macros and not constants. Root gets
// index 0 and arm, its child, index 1.
#define ROOT R"("bones": [{"name": "root"}, {"name": "arm", "parent": "root"}])"
// The slot names no attachment, so it is valid without any skin and the error comes from what a
// case adds after it.
#define SLOT R"("slots": [{"name": "s", "bone": "arm"}])"

// The expected path names the value at fault even when it is absent: {} yields /bones. Of two keys
// at times 1 and 0.5 the second is blamed, hence rotate/1/time. A duration of 1 is refused when a
// key lies at time 2. The name a~/b checks JSON Pointer escaping, where ~ becomes ~0 and / becomes
// ~1, giving a~0~1b. In the constraint rows a bone may be neither the target nor an ancestor of
// it, and a tip must lie below its bone.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonFormatErrors,
    ::testing::Values(
        BadFile{"{\"bones\": [", "", "not valid JSON"}, BadFile{"[]", "", "expected an object"},
        BadFile{"{}", "/bones", "at least one bone"},
        BadFile{R"({"bones": [{"name": "root"}, {"name": "a", "parent": "hip"}]})",
                "/bones/1/parent", "unknown bone \"hip\""},
        BadFile{R"({"bones": [{"name": "root"}, {"name": "b"}]})", "/bones/1/parent",
                "only the first bone"},
        BadFile{R"({"bones": [{"name": "root"}, {"name": "root", "parent": "root"}]})",
                "/bones/1/name", "duplicate bone"},
        BadFile{R"({"bones": [{"name": "root", "x": "left"}]})", "/bones/0/x", "expected a number"},
        BadFile{R"({"bones": [{"name": "root", "length": -1}]})", "/bones/0/length", "negative"},
        BadFile{"{" ROOT R"(, "slots": [{"name": "s", "bone": "leg"}]})", "/slots/0/bone",
                "unknown bone \"leg\""},
        BadFile{"{" ROOT R"(, "slots": [{"name": "s", "bone": "arm", "color": "red"}]})",
                "/slots/0/color", "colour"},
        BadFile{"{" ROOT R"(, "slots": [{"name": "s", "bone": "arm", "attachment": "x"}]})",
                "/slots/0/attachment", "no skin has"},
        BadFile{"{" ROOT "," SLOT R"(, "skins": [{"name": "default", "attachments": {"t": {}}}]})",
                "/skins/0/attachments/t", "unknown slot"},
        BadFile{
            "{" ROOT "," SLOT
            R"(, "skins": [{"name": "default", "attachments": {"s": {"a": {"type": "star"}}}}]})",
            "/skins/0/attachments/s/a/type", "unknown attachment type"},
        BadFile{
            "{" ROOT "," SLOT
            R"(, "skins": [{"name": "default", "attachments": {"s": {"a": {"type": "rect", "width": 1}}}}]})",
            "/skins/0/attachments/s/a", "width and height"},
        BadFile{
            "{" ROOT "," SLOT
            R"(, "skins": [{"name": "default", "attachments": {"s": {"a": {"type": "polygon", "points": [0, 0, 1]}}}}]})",
            "/skins/0/attachments/s/a/points", "three x, y pairs"},
        BadFile{
            "{" ROOT "," SLOT
            R"(, "skins": [{"name": "default", "attachments": {"s": {"a": {"type": "sprite", "width": 1, "height": 1}}}}]})",
            "/skins/0/attachments/s/a/sprite", "missing text"},
        BadFile{"{" ROOT R"(, "animations": {"run": {"bones": {"leg": {}}}}})",
                "/animations/run/bones/leg", "unknown bone \"leg\""},
        BadFile{"{" ROOT R"(, "animations": {"run": {"bones": {"arm": {"shear": []}}}}})",
                "/animations/run/bones/arm/shear", "unknown bone timeline"},
        BadFile{"{" ROOT R"(, "animations": {"run": {"bones": {"arm": {"rotate": []}}}}})",
                "/animations/run/bones/arm/rotate", "at least one key"},
        BadFile{
            "{" ROOT
            R"(, "animations": {"run": {"bones": {"arm": {"rotate": [{"time": 1, "angle": 0}, {"time": 0.5, "angle": 1}]}}}}})",
            "/animations/run/bones/arm/rotate/1/time", "time order"},
        BadFile{"{" ROOT
                R"(, "animations": {"run": {"bones": {"arm": {"rotate": [{"time": 0}]}}}}})",
                "/animations/run/bones/arm/rotate/0/angle", "missing number"},
        BadFile{
            "{" ROOT
            R"(, "animations": {"run": {"bones": {"arm": {"rotate": [{"angle": 0, "curve": "bezier"}]}}}}})",
            "/animations/run/bones/arm/rotate/0/curve", "unknown curve"},
        BadFile{
            "{" ROOT "," SLOT
            R"(, "animations": {"run": {"slots": {"s": {"attachment": [{"time": 0, "name": "gun"}]}}}}})",
            "/animations/run/slots/s/attachment/0/name", "no skin has"},
        BadFile{"{" ROOT
                R"(, "animations": {"run": {"events": [{"time": 0, "name": "Ondaming"}]}}})",
                "/animations/run/events/0/name", "not declared"},
        BadFile{
            "{" ROOT
            R"(, "animations": {"run": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 2, "angle": 0}]}}}}})",
            "/animations/run/duration", "shorter"},
        BadFile{"{" ROOT R"(, "animations": {"a~/b": {"bones": {"x": {}}}}})",
                "/animations/a~0~1b/bones/x", "unknown bone"},
        BadFile{"{" ROOT R"(, "mixes": [{"from": "idle", "to": "run", "duration": 0.2}]})",
                "/mixes/0/from", "unknown animation"},
        BadFile{"{" ROOT R"(, "constraints": [{"name": "aim", "target": "gun", "bones": []}]})",
                "/constraints/0/target", "unknown bone"},
        BadFile{
            "{" ROOT
            R"(, "constraints": [{"name": "aim", "target": "root", "bones": [{"bone": "root"}]}]})",
            "/constraints/0/bones/0/bone", "itself"},
        BadFile{
            "{" ROOT
            R"(, "constraints": [{"name": "aim", "target": "root", "bones": [{"bone": "arm", "tip": "root"}]}]})",
            "/constraints/0/bones/0/tip", "not below"},
        BadFile{
            "{" ROOT
            R"(, "constraints": [{"name": "aim", "target": "arm", "bones": [{"bone": "root"}]}]})",
            "/constraints/0/bones/0/bone", "below it"},
        BadFile{"{" ROOT R"(, "animations": {"aim": {"constraints": {"look": [{"mix": 1}]}}}})",
                "/animations/aim/constraints/look", "unknown constraint"}));

#undef ROOT
#undef SLOT

TEST(SkeletonJson, ReadsEveryPartOfTheFormat) {
  auto data = animtest::LoadTestSkeleton();
  EXPECT_EQ(data->name, "probe");
  ASSERT_EQ(data->bones.size(), 4u);
  // Parents are stored as indexes in file order: bone 2 is arm and its parent, bone 1, is body.
  EXPECT_EQ(data->bones[2].parent, 1);
  EXPECT_FLOAT_EQ(data->bones[2].length, 1);
  ASSERT_EQ(data->skins.size(), 2u);
  EXPECT_EQ(data->skins[0]->Name(), "default");
  // The first argument is the slot's index, 0 for body and 1 for arm.
  const Attachment* body = data->DefaultSkin()->GetAttachment(0, "body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->outline, Color::Black());
  EXPECT_FLOAT_EQ(body->cornerRadius, 0.2f);
  const Attachment* fist = data->DefaultSkin()->GetAttachment(1, "fist");
  ASSERT_NE(fist, nullptr);
  EXPECT_EQ(fist->points.size(), 3u);
  const EventData* hit = data->FindEvent("hit");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->intValue, 1);
  EXPECT_FLOAT_EQ(hit->floatValue, 0.5f);
  EXPECT_EQ(hit->stringValue, "pow");
  // The only key of flash is at time 0, so 0.5 can't come from the keys.
  EXPECT_FLOAT_EQ(data->FindAnimation("flash")->duration, 0.5f) << "explicit duration";
}

TEST(SkeletonJson, MissingFileNamesIt) {
  try {
    LoadSkeletonFile("/nonexistent/hero.json");
    FAIL();
  } catch (const SkeletonFormatError& e) {
    EXPECT_EQ(e.File(), "/nonexistent/hero.json");
    EXPECT_NE(e.Problem().find("does not exist"), std::string::npos);
  }
}

}  // namespace

#include "engine/animation/SkeletonLibrary.h"
#include "engine/core/World.h"

namespace {

TEST(SkeletonLibrary, LoadsByIdOnceAndRefusesPathsOutsideItsFolder) {
  World world;
  world.log().SetConsoleOutput(false);
  auto& lib = world.Get<SkeletonLibrary>();
  // The root must be set before the first Get, because an id is looked up as root + "/" + id +
  // ".json".
  lib.SetRoot(std::string(VALDRIN_SOURCE_DIR) + "/assets/skeletons");
  auto nova = lib.Get("hero.nova");
  // Comparing shared pointers compares addresses, so a second load with equal contents would fail
  // here.
  EXPECT_EQ(lib.Get("hero.nova"), nova) << "loaded once, shared";
  // A dot may separate parts, as in hero.nova, but an empty part, a slash, a space or an empty id
  // is refused.
  for (const char* bad : {"../README", "a/b", "", ".hidden", "hero..nova", "hero nova"})
    EXPECT_FALSE(SkeletonLibrary::IsValidId(bad)) << bad;
  EXPECT_THROW(lib.Get("../../etc/passwd"), SkeletonFormatError);
  // Capture starts only now, so the single line counted below belongs to TryGet.
  LogCapture capture(world.log());
  EXPECT_EQ(lib.TryGet("hero.missing"), nullptr);
  ASSERT_EQ(capture.Lines().size(), 1u);
  // The text is file, path and problem in turn, with the whole document shown as a bare slash.
  EXPECT_EQ(capture.Lines()[0].text, lib.Root() + "/hero.missing.json: /: does not exist");
}

}  // namespace
