/*
 * Times the parsing of a generated section and, in a second benchmark, the whole path from text to
 * live objects. The JSON text is built once per benchmark, outside the timed loop, and parsed
 * afresh on each pass. In the second benchmark the parsed section moves into a catalog, templates
 * are registered from it in a World shared by all passes, and the one named after the section is
 * instantiated.
 */
#include <benchmark/benchmark.h>

#include <string>

#include <fmt/format.h>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "game/level/SectionCatalog.h"
#include "game/level/SectionParser.h"
#include "game/prefabs/SectionBuilder.h"

namespace {

// A long section: 400 x 60 tiles with hills, platforms, walls and pits, and 200 placed objects.
std::string BigSection() {
  const int columns = 400, rows = 60;
  std::vector<std::string> map(rows, std::string(columns, '.'));
  for (int c = 0; c < columns; ++c) {
    // Rows count downwards: the top of the ground steps through 50, 49, 48 and 47, 20 columns
    // each, then drops back to 50 at column 80.
    int ground = 50 - (c / 20) % 4;
    for (int r = ground; r < rows; ++r) map[r][c] = '#';
    if (c % 37 == 20) map[rows - 1][c] = map[rows - 2][c] = '~';
    if (c % 25 < 5) map[ground - 8][c] = '=';
    if (c % 60 == 30)
      for (int r = ground - 12; r < ground; ++r) map[r][c] = '|';
  }
  // Both gates stand one row above the ground: it starts at row 50 in column 2 and at 50 - 19 % 4
  // = 47 in column 397. Changing the hills means moving them too.
  map[49][2] = 'S';
  map[46][397] = 'E';
  std::string objects;
  for (int i = 0; i < 200; ++i) {
    // The product is taken modulo 390 before 4 is added, so columns run from 4 to 392. From i =
    // 195 on, the last five objects start again at column 4.
    int c = 4 + i * 2 % 390;
    int ground = 50 - (c / 20) % 4;
    if (!objects.empty()) objects += ",\n";
    switch (i % 4) {
      case 0:
        objects += fmt::format(R"({{"type": "plant", "at": [{}, {}], "kind": "flower2"}})", c, ground - 1);
        break;
      case 1:
        objects += fmt::format(R"({{"type": "enemy", "at": [{}, {}], "enemyType": "range1"}})", c, ground - 1);
        break;
      case 2:
        objects += fmt::format(R"({{"type": "pickup", "at": [{}, {}], "itemType": "coin"}})", c, ground - 1);
        break;
      default:
        objects += fmt::format(R"({{"type": "jumpPlatform", "at": [{}, {}], "width": 3}})", c, ground - 6);
        break;
    }
  }
  std::string rowsText;
  for (auto& row : map) rowsText += (rowsText.empty() ? "\"" : ",\n\"") + row + "\"";
  return fmt::format(R"({{"map": [{}],
    "legend": {{"S": {{"type": "gate", "startLevel": true}}, "E": {{"type": "gate", "endLevel": true}}}},
    "objects": [{{"type": "revive", "at": [10, 49]}}, {}]}})",
                     rowsText, objects);
}

void BM_ParseSection400x60(benchmark::State& state) {
  std::string text = BigSection();
  // An untimed trial parse, so that a section with errors ends the benchmark with a message
  // instead of a meaningless time.
  auto check = Valdrin::Maps::ParseSection(text, "bench.json", "bench");
  if (!check.ok()) {
    for (auto& issue : check.issues)
      if (issue.IsError()) state.SkipWithError(issue.ToString().c_str());
    return;
  }
  for (auto _ : state) {
    auto result = Valdrin::Maps::ParseSection(text, "bench.json", "bench");
    benchmark::DoNotOptimize(result.section.tiles.data());
  }
}
BENCHMARK(BM_ParseSection400x60)->Unit(benchmark::kMillisecond);

// Load, parse and create every object of the section, as the level does when it swaps sections.
void BM_BuildSection400x60(benchmark::State& state) {
  std::string text = BigSection();
  engine::World world;
  world.log().SetConsoleOutput(false);
  for (auto _ : state) {
    auto result = Valdrin::Maps::ParseSection(text, "bench.json", "bench");
    Valdrin::Maps::SectionCatalog catalog;
    catalog.Add(std::move(result.section));
    Valdrin::Prefabs::RegisterSectionTemplates(world, catalog);
    engine::GameObject* root = world.Get<engine::Templates>().Instantiate("bench");
    benchmark::DoNotOptimize(root);
    state.PauseTiming();
    // Each pass removes what it built, or the shared World would grow by a full section every
    // time. The pause keeps this teardown out of the result.
    world.DestroyImmediate(root);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildSection400x60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
