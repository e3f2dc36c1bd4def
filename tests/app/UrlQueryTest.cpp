/*
 * Checks how a page address's query becomes command line arguments: first the conversion alone,
 * with good and bad queries, and then its result fed to the program's own parser. The conversion
 * judges only the form of keys and values and the script's name, while unknown options are left
 * for the parser to report.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"
#include "app/UrlQuery.h"

namespace Valdrin::App {
namespace {

struct QueryCase {
  const char* query;
  std::vector<std::string> args;
};

// An empty value drops its equals sign and empty pairs are skipped, so "sandbox=&&" gives just
// --sandbox. The script key is renamed and gets the directory in front.
TEST(UrlQuery, BecomesTheCommandLinesOptions) {
  const QueryCase cases[] = {
      {"", {}},
      {"?", {}},
      {"?level=0:0&script=sample-level.input",
       {"--level=0:0", "--input-script=/scripts/sample-level.input"}},
      {"level=0%3A1", {"--level=0:1"}},
      {"?sandbox&hero=Nova", {"--sandbox", "--hero=Nova"}},
      {"?sandbox=&&log-level=debug", {"--sandbox", "--log-level=debug"}},
      {"?hero=Sergeant+Steel", {"--hero=Sergeant Steel"}},
      // A value that looks like an option stays the value of its key.
      {"?level=--frames", {"--level=--frames"}},
  };
  for (const auto& c : cases) {
    std::string error;
    auto args = ArgumentsFromQuery(c.query, "/scripts", error);
    ASSERT_TRUE(args) << c.query << ": " << error;
    EXPECT_EQ(*args, c.args) << c.query;
  }
}

// The script name is judged after decoding, so %2F counts as a slash. Each rejection must also set
// an error text.
TEST(UrlQuery, RejectsWhatIsNoOptionOrNoPackedScript) {
  const char* bad[] = {"?%zz=1",    "?level=0%3", "?--frames=3",        "?Level=0:0",
                       "?a b=1",    "?script=",   "?script=../x.input", "?script=%2Fetc%2Fpasswd",
                       "?script=.."};
  for (const char* query : bad) {
    std::string error;
    EXPECT_FALSE(ArgumentsFromQuery(query, "/scripts", error)) << query;
    EXPECT_FALSE(error.empty()) << query;
  }
}

// The page's arguments go through the program's own parser: the browser test's query must give
// the run it means, and a mistake in the address must be reported, not ignored.
TEST(UrlQuery, ParsesAsTheProgramsCommandLine) {
  std::string error;
  auto args = ArgumentsFromQuery("?level=0:0&script=sample-level.input&frames=5",
                                 VALDRIN_SOURCE_DIR "/tests/scripts", error);
  ASSERT_TRUE(args) << error;
  std::vector<const char*> argv{"valdrin"};
  // These pointers refer to the strings in args, which must stay unchanged while argv is in use.
  for (auto& a : *args) argv.push_back(a.c_str());
  CommandLine line;
  std::ostringstream help, err;
  // An empty result means the run should go on; a value is the exit status.
  EXPECT_FALSE(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), line, help, err))
      << err.str();
  EXPECT_EQ(line.run.level, (std::pair{0, 0}));
  EXPECT_EQ(line.run.frames, 5);
  EXPECT_EQ(line.frontEnd.inputScript, VALDRIN_SOURCE_DIR "/tests/scripts/sample-level.input");

  // The misspelt key is well formed, so the conversion accepts it and the parser has to name it.
  args = ArgumentsFromQuery("?levle=0:0", "/scripts", error);
  ASSERT_TRUE(args);
  argv = {"valdrin", (*args)[0].c_str()};
  CommandLine wrong;
  auto status = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), wrong, help, err);
  ASSERT_TRUE(status);
  EXPECT_NE(*status, 0);
  EXPECT_NE(err.str().find("levle"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace Valdrin::App
