#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "game/config/HeroEnums.h"

namespace Valdrin {

// The bot's runs of the campaign, headless, each in a scratch data folder (no save is touched):
// what the CI test checks, the table `valdrin --bot-table FILE` writes and the benchmark times.
struct BotRun {
  int act = 0;
  int level = 0;
  CharacterType hero = CharacterType::LunaShadow;
  bool won = false;
  long long frames = 0;
  double seconds = 0;
  long long damageTaken = 0;
  int stars = 0;
};

// Plays act:level with `hero` until the level ends or `maxFrames` have run.
BotRun PlayLevelWithBot(const std::string& assetsDir, int act, int level, CharacterType hero,
                        int maxFrames);

struct LevelRef {
  int act = 0;
  int level = 0;
};
// The campaign's levels whose every section is authored, in campaign order.
std::vector<LevelRef> AuthoredLevels(const std::string& assetsDir);

// "1 star", "3 stars": the star count as the table and the console say it.
std::string StarCount(int stars);
// One hero's cell of the table: time, damage and stars of a win, or how long a lost run lasted.
std::string BotTableCell(const BotRun& run);

// `valdrin --bot-table FILE`: every authored level with each of the three heroes; writes the
// table (Markdown) to FILE and a summary with the wall time to `out`. Returns the exit status
// (1 when a level is lost or the file cannot be written).
int WriteBotTable(const std::string& assetsDir, const std::string& file, std::ostream& out,
                  std::ostream& err);

}  // namespace Valdrin
