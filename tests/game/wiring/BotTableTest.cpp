#include <gtest/gtest.h>

#include <string>

#include "game/wiring/BotCampaign.h"

// The bot table's cells as docs/bot-campaign.md shows them: one star is "1 star".
namespace Valdrin {
namespace {

TEST(BotTable, ACellNamesTheStarsInTheRightNumber) {
  struct Case {
    int stars;
    const char* cell;
  };
  for (const Case& c :
       {Case{0, "40.0 s, damage 3, 0 stars"}, Case{1, "40.0 s, damage 3, 1 star"},
        Case{2, "40.0 s, damage 3, 2 stars"}, Case{3, "40.0 s, damage 3, 3 stars"}}) {
    BotRun run;
    run.won = true;
    run.seconds = 40;
    run.damageTaken = 3;
    run.stars = c.stars;
    EXPECT_EQ(BotTableCell(run), c.cell);
  }
  BotRun lost;
  lost.seconds = 12.34;
  lost.stars = 1;
  EXPECT_EQ(BotTableCell(lost), "not won (12.3 s)");
}

}  // namespace
}  // namespace Valdrin
