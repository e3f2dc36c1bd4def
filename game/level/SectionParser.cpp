/*
 * Turns the JSON text of one section into a SectionData plus a list of issues. LoadSectionFile
 * reads the file and hands its text to ParseSection, which parses the JSON, runs one SectionReader
 * over it and then calls CheckSection. The reader goes on after a bad field wherever it can, so
 * one run reports many problems. Order matters: the tile size and the map come first, since later
 * positions and areas are scaled and bounded by them, and FinishEnds fills in the map ends after
 * everything else is read.
 */
#include "game/level/SectionParser.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "engine/core/TextFile.h"

#include "game/level/SectionChecks.h"
#include "game/level/SectionDecorations.h"
#include "game/level/SectionGeometry.h"
#include "game/level/SectionHazards.h"
#include "game/level/SectionJson.h"

namespace Valdrin::Maps {

namespace {

using nlohmann::json;

// Used for messages only; the chain of comparisons in ReadTyped decides what is accepted. A new
// type needs an entry in both, and one in `needsPoint` of ReadObject too if it is placed by an
// area instead of "at".
constexpr std::string_view kObjectTypes =
    "gate, leftEnd, rightEnd, chest, elevator, jumpPlatform, plant, enemy, arena, pickup, trap, "
    "tutorial, dialogue, revive, woodFalling, decoration";

// Where an object sits: a cell of the map (legend letters) or its own "at" / "area".
struct Placement {
  bool inMap = false;
  int col = 0;
  int row = 0;
  std::string where;
};

std::string CellName(int row, int col) {
  return fmt::format("map row {}, column {}", row, col);
}

template <NamedEnum E>
std::string KnownNames(bool skipFirst = false) {
  std::string known;
  for (auto& [value, name] : EnumTraits<E>::entries) {
    if (skipFirst && value == EnumTraits<E>::entries[0].first) continue;
    if (!known.empty()) known += ", ";
    known += name;
  }
  return known;
}

// State for one pass over one file: Read runs once, then FinishEnds. It owns neither the section
// nor the sink, and `legend_` points into the JSON given to Read, so that tree must stay alive
// while cells are being read.
class SectionReader {
 public:
  SectionReader(SectionData& section, IssueSink& issues) : s_(section), issues_(issues) {}

  void Read(const json& root) {
    if (!root.is_object()) {
      issues_.Error("", "a section file holds one JSON object, found " + JsonTypeName(root));
      return;
    }
    JsonFields f(root, "", issues_);
    // The section keeps the id taken from the file name; the field is only compared with it.
    if (auto id = f.Text("id"); id && *id != s_.id)
      issues_.Error("/id", fmt::format("id \"{}\" differs from the file name \"{}\"", *id, s_.id));
    if (auto ts = f.Number("tileSize", Content::Ranges::kTileSize))
      s_.tileSize = static_cast<float>(*ts);
    if (auto set = f.Text("tileSet")) {
      // A bare name is wanted, not a path: "act1" passes, while "act1.png" and "tiles/act1" do
      // not.
      if (set->empty() || set->find_first_of(" ./\\") != std::string::npos)
        issues_.Error("/tileSet", "expected a tile set name such as \"act1\"");
      else
        s_.tileSet = *set;
    }
    // Letters and objects are checked against `rows` and `columns`, so the map goes first. The
    // legend goes before "objects", which puts objects placed by letter first in the section's
    // lists and also decides the numbers in default gate names.
    ReadMap(f);
    if (const json* camera = f.Raw("camera")) ReadCamera(*camera);
    ReadLegend(f);
    if (const json* objects = f.Raw("objects")) {
      if (!objects->is_array()) {
        issues_.Error("/objects", "expected a list of objects, found " + JsonTypeName(*objects));
      } else {
        for (size_t i = 0; i < objects->size(); ++i)
          ReadObject((*objects)[i], fmt::format("/objects/{}", i), std::nullopt);
      }
    }
    if (const json* parallax = f.Raw("parallax")) ReadParallax(*parallax);
    if (const json* fixed = f.Raw("fixedCamera")) ReadFixedCamera(*fixed);
    f.Finish();
  }

 private:
  // Copies the rows into `rows_` and sizes the section by the first one. A missing map or a row
  // that is not text ends the read before `rows` and `columns` are set; rows of the wrong length
  // are only reported, so the objects on them can still be checked.
  void ReadMap(JsonFields& root) {
    const json* map = root.Raw("map");
    if (!map) {
      issues_.Error("/map", "missing: a section needs its tile map (a list of text rows)");
      return;
    }
    if (!map->is_array() || map->empty()) {
      issues_.Error("/map", "expected a non-empty list of text rows");
      return;
    }
    for (size_t r = 0; r < map->size(); ++r) {
      if (!(*map)[r].is_string()) {
        issues_.Error(fmt::format("/map/{}", r),
                      "expected a text row, found " + JsonTypeName((*map)[r]));
        return;
      }
      rows_.push_back((*map)[r].get<std::string>());
    }
    s_.rows = static_cast<int>(rows_.size());
    s_.columns = static_cast<int>(rows_[0].size());
    if (s_.columns == 0) issues_.Error("/map/0", "the first row is empty");
    for (int r = 1; r < s_.rows; ++r) {
      // Lengths are in bytes. A letter outside ASCII takes several in UTF-8, so a row of 40
      // letters with one "é" counts 41.
      int width = static_cast<int>(rows_[static_cast<size_t>(r)].size());
      if (width != s_.columns)
        issues_.Error(CellName(r, 0),
                      fmt::format("row has {} letters, but row 0 has {}: every row must "
                                  "be as long as the first",
                                  width, s_.columns));
    }
    // Tiles a short row does not reach stay Empty; letters beyond the first row's length are
    // skipped in ReadLegend.
    s_.tiles.assign(static_cast<size_t>(s_.rows) * static_cast<size_t>(s_.columns),
                    TileKind::Empty);
  }

  void ReadCamera(const json& camera) {
    JsonFields f(camera, "/camera", issues_);
    if (!camera.is_object()) {
      issues_.Error("/camera", "expected an object like {\"size\": 9}");
      return;
    }
    // Given in tiles and stored in world units, so the tile size must be known by now.
    if (auto size = f.Number("size", Content::Ranges::kCameraSize))
      s_.cameraSize = static_cast<float>(*size) * s_.tileSize;
    f.Finish();
  }

  // First collects the legend's letters, then walks the map cell by cell: a tile letter sets its
  // tile, a legend letter is read as an object on that cell, and the rest are gathered per letter
  // and reported at the end.
  void ReadLegend(JsonFields& root) {
    const json* legend = root.Raw("legend");
    if (legend && !legend->is_object()) {
      issues_.Error("/legend", "expected an object mapping letters to objects");
      legend = nullptr;
    }
    if (legend) {
      for (auto& [key, value] : legend->items()) {
        std::string where = "/legend/" + key;
        // Codes 33 to 126 leave out control characters and the space, which means an empty tile in
        // the map. "é" already fails on its size, being two bytes in UTF-8.
        if (key.size() != 1 || static_cast<unsigned char>(key[0]) < 33 ||
            static_cast<unsigned char>(key[0]) > 126) {
          issues_.Error(where, "a legend key is one printable ASCII letter");
          continue;
        }
        if (kTileLetters.find(key[0]) != std::string_view::npos) {
          issues_.Error(where, fmt::format("'{}' is a tile letter and cannot name an object", key));
          continue;
        }
        legend_[key[0]] = &value;
      }
    }
    std::map<char, std::pair<int, std::string>> unknown;  // letter -> count, first cell
    std::map<char, int> used;
    for (int r = 0; r < s_.rows; ++r) {
      const std::string& line = rows_[static_cast<size_t>(r)];
      // Stops at the shorter of the row and the map width, so `index` stays within `tiles` when
      // rows differ in length.
      for (int c = 0; c < static_cast<int>(line.size()) && c < s_.columns; ++c) {
        char letter = line[static_cast<size_t>(c)];
        size_t index =
            static_cast<size_t>(r) * static_cast<size_t>(s_.columns) + static_cast<size_t>(c);
        switch (letter) {
          case '.':
          case ' ':
            continue;
          case '#':
            s_.tiles[index] = TileKind::Solid;
            continue;
          case '|':
            s_.tiles[index] = TileKind::WallCling;
            continue;
          case '=':
            s_.tiles[index] = TileKind::OneWay;
            continue;
          case '~':
            s_.tiles[index] = TileKind::Abyss;
            continue;
          default:
            break;
        }
        auto entry = legend_.find(letter);
        if (entry == legend_.end()) {
          // Five cells with the same stray letter become one error at the first of them, ending in
          // "(5 cells)".
          auto& u = unknown[letter];
          if (u.first++ == 0) u.second = CellName(r, c);
          continue;
        }
        std::string where = fmt::format("{} (legend '{}')", CellName(r, c), letter);
        // Each letter's fields are reported once, at its first cell, not at every copy.
        std::vector<SectionIssue> repeated;
        IssueSink quiet(repeated, issues_.file());
        // Each copy is still read in full; a later one only has its field problems sent to `quiet`
        // and dropped. Limits for the whole section, such as a second chest, go to `issues_`
        // directly and are still reported.
        bool first = used[letter]++ == 0;
        ReadObject(*entry->second, "/legend/" + std::string(1, letter),
                   Placement{true, c, r, where}, first ? &issues_ : &quiet);
      }
    }
    for (auto& [letter, info] : unknown) {
      // One byte of a longer UTF-8 letter is shown in hex, since alone it would not be valid text:
      // "é" turns up as 0xc3 and 0xa9.
      std::string shown = static_cast<unsigned char>(letter) < 128 && letter >= 32
                              ? fmt::format("'{}'", letter)
                              : fmt::format("byte 0x{:02x}", static_cast<unsigned char>(letter));
      issues_.Error(
          info.second,
          fmt::format("unknown letter {}: not a tile letter ({}) and not in the legend{}", shown,
                      kTileLetters, info.first > 1 ? fmt::format(" ({} cells)", info.first) : ""));
    }
    for (auto& [letter, value] : legend_)
      if (!used.contains(letter))
        issues_.Warning("/legend/" + std::string(1, letter), "letter is not used in the map");
  }

  // Reads a [column, row] field as a world position. Nothing comes back for an absent field,
  // without a report, and for a bad or outside one, with a report; callers that need the field
  // test Has as well.
  std::optional<glm::vec2> Point(JsonFields& f, std::string_view key) {
    auto p = f.Pair(key);
    if (!p) return std::nullopt;
    if (!InMap(p->first, p->second)) {
      f.issues().Error(f.PathOf(key), fmt::format("[{}, {}] is outside the {} x {} map", p->first,
                                                  p->second, s_.columns, s_.rows));
      return std::nullopt;
    }
    return s_.TilePoint(static_cast<float>(p->first), static_cast<float>(p->second));
  }

  // Fractions are allowed and the far edge is not: in 40 columns 39.5 passes and 40 does not.
  bool InMap(double col, double row) const {
    return col >= 0 && row >= 0 && col < s_.columns && row < s_.rows;
  }

  std::optional<WorldRect> Area(JsonFields& f, std::string_view key) {
    const json* v = f.Raw(key);
    if (!v) return std::nullopt;
    return AreaValue(*v, f.PathOf(key), f.issues());
  }

  std::optional<WorldRect> AreaValue(const json& v, const std::string& where, IssueSink& issues) {
    auto q = ReadQuad(v, where, issues);
    if (!q) return std::nullopt;
    auto [c, r, w, h] = *q;
    // Unlike a point, an area may end on the far edge: column 38 with width 2 fits 40 columns,
    // width 3 does not.
    if (w <= 0 || h <= 0 || c < 0 || r < 0 || c + w > s_.columns || r + h > s_.rows) {
      issues.Error(where,
                   fmt::format("[{}, {}, {}, {}] must have a positive size and lie inside the "
                               "{} x {} map",
                               c, r, w, h, s_.columns, s_.rows));
      return std::nullopt;
    }
    return s_.TileRect(static_cast<float>(c), static_cast<float>(r), static_cast<float>(w),
                       static_cast<float>(h));
  }

  // The object's area: its cell and "size" [w, h] when placed by a letter, else "area".
  std::optional<WorldRect> PlacedArea(JsonFields& f, const Placement& at) {
    // Area returns nothing for an absent field without a report of its own, so the error here is
    // the only one.
    if (!at.inMap) {
      if (!f.Has("area"))
        f.issues().Error(f.path(), "missing \"area\": [column, row, width, height]");
      return Area(f, "area");
    }
    // The cell is the top left corner, and without "size" the area is that one tile.
    double w = 1, h = 1;
    if (f.Has("size")) {
      auto size = f.Pair("size");
      if (!size) return std::nullopt;
      std::tie(w, h) = *size;
    }
    if (w <= 0 || h <= 0 || at.col + w > s_.columns || at.row + h > s_.rows) {
      f.issues().Error(f.PathOf("size"),
                       "the area must have a positive size and stay inside the map");
      return std::nullopt;
    }
    return s_.TileRect(static_cast<float>(at.col), static_cast<float>(at.row),
                       static_cast<float>(w), static_cast<float>(h));
  }

  // Checks what all objects share, finds the position and hands the rest to ReadTyped. `cell` is
  // set for a map letter and empty for an entry of "objects"; `sink`, when given, takes the place
  // of `issues_` for field problems. An early return skips Finish, so an object without a usable
  // type or place is not also reported field by field.
  void ReadObject(const json& object, const std::string& path, std::optional<Placement> cell,
                  IssueSink* sink = nullptr) {
    IssueSink& issues = sink ? *sink : issues_;
    if (!object.is_object()) {
      issues.Error(path, "expected an object with a \"type\", found " + JsonTypeName(object));
      return;
    }
    JsonFields f(object, path, issues);
    auto type = f.Text("type");
    if (!type) {
      if (!f.Has("type"))
        issues.Error(path, "missing \"type\" (one of " + std::string(kObjectTypes) + ")");
      return;
    }
    Placement at;
    glm::vec2 position{0, 0};
    bool needsPoint =
        *type != "arena" && *type != "trap" && *type != "tutorial" && *type != "dialogue";
    if (cell) {
      at = *cell;
      // The letter's cell decides the place: an "at" in a legend entry is not read and ends up
      // reported as unknown.
      position = s_.TilePoint(static_cast<float>(at.col), static_cast<float>(at.row));
    } else {
      at.where = path;
      if (needsPoint) {
        if (!f.Has("at")) {
          issues.Error(path, "missing \"at\": [column, row]");
          return;
        }
        auto p = Point(f, "at");
        if (!p) return;
        position = *p;
      }
    }
    if (cell && *type == "arena") {
      issues.Error(
          path, "an arena is placed in \"objects\" with its own rectangles, not by a map letter");
      return;
    }
    SourceRef source{at.where};
    ReadTyped(*type, f, at, source, position);
    f.Finish();
  }

  // Named with its map cell, so a designer finds the pickup in the drawing.
  void ReadPickup(JsonFields& f, const Placement& at, const SourceRef& source, glm::vec2 position) {
    IssueSink& issues = f.issues();
    glm::ivec2 cell = TileAt(s_, position + glm::vec2(0, s_.tileSize / 2));
    std::string place = CellName(cell.y, cell.x);
    auto text = f.Text("itemType");
    if (!f.Has("itemType"))
      issues.Error(at.where, "the pickup at " + place + " needs its \"itemType\"");
    if (!text) return;
    auto item = ParseEnum<Valdrin::ItemType>(*text);
    if (!item) {
      issues.Error(f.PathOf("itemType"),
                   fmt::format("the pickup at {} has an unknown item type \"{}\" (known: {})",
                               place, *text, KnownNames<Valdrin::ItemType>()));
      return;
    }
    PickupData p{source, position, *item};
    if (*item == Valdrin::ItemType::booster) {
      auto booster = f.Text("boosterType");
      auto kind = booster ? ParseEnum<::BoosterType>(*booster) : std::nullopt;
      if (!booster) {
        issues.Error(at.where, "the booster pickup at " + place + " needs its \"boosterType\"");
        return;
      }
      if (!kind || *kind == ::BoosterType::None) {
        issues.Error(
            f.PathOf("boosterType"),
            fmt::format("the booster pickup at {} has an unknown booster type \"{}\" (known: {})",
                        place, *booster, KnownNames<::BoosterType>(true)));
        return;
      }
      p.boosterType = *kind;
    }
    s_.pickups.push_back(p);
  }

  // Reads the fields of one type and adds the result to the section. Where a field is required,
  // the typed read reports a bad value and a separate Has test reports a missing one. A gate,
  // elevator, jump platform, plant or arena is added even after an error in its fields, with
  // defaults in their place; an enemy, trap, tutorial or dialogue is added only when complete.
  void ReadTyped(const std::string& type, JsonFields& f, const Placement& at,
                 const SourceRef& source, glm::vec2 position) {
    IssueSink& issues = f.issues();
    // Platforms fill the row they are placed on: their top is the top of that tile.
    glm::vec2 platformTop = position + glm::vec2(0, s_.tileSize);
    if (type == "gate") {
      GateData g;
      g.source = source;
      // Default names count the gates read so far, so an unnamed first gate becomes "gate-0", and
      // reordering the gates changes these names.
      g.name = f.Text("name").value_or(fmt::format("gate-{}", s_.gates.size()));
      g.posPlayerIn = position;
      g.startLevel = f.Bool("startLevel").value_or(false);
      g.endLevel = f.Bool("endLevel").value_or(false);
      g.landfall = f.Bool("landfall").value_or(false);
      g.hideOnOut = f.Bool("hideOnOut").value_or(false);
      g.entry = f.Bool("entry").value_or(false);
      g.next = f.Text("next").value_or("");
      if (f.Has("out")) {
        if (auto out = Point(f, "out")) g.posPlayerOut = *out;
      } else {
        // Out of the gate towards the middle of the map.
        float side = position.x < s_.Width() * 0.5f ? 1.0f : -1.0f;
        // Three tiles inwards: in a map 40 wide with tiles of size 1, a gate at x 5.5 lets the
        // hero out at 8.5, one at 30.5 at 27.5.
        g.posPlayerOut = position + glm::vec2(side * 3 * s_.tileSize, 0);
      }
      s_.gates.push_back(std::move(g));
    } else if (type == "leftEnd" || type == "rightEnd") {
      glm::vec2& end = type == "leftEnd" ? s_.leftSideMap : s_.rightSideMap;
      int& count = type == "leftEnd" ? leftEnds_ : rightEnds_;
      // Goes to `issues_`, not to the object's own sink: a repeated map letter has a quiet sink,
      // and the repeat is the very thing to report. The later position replaces the earlier one.
      if (count++ > 0) issues_.Error(at.where, "a section has one " + type);
      end = position;
      (type == "leftEnd" ? leftSet_ : rightSet_) = true;
    } else if (type == "chest") {
      if (s_.chest)
        issues_.Error(at.where,
                      "a section has at most one chest; another is at " + s_.chest->source.where);
      ChestData chest{source, position, {}};
      if (const json* contents = f.Raw("contents")) {
        if (!contents->is_array()) {
          issues.Error(f.PathOf("contents"), "expected a list of item types");
        } else {
          for (size_t i = 0; i < contents->size(); ++i) {
            std::string where = fmt::format("{}/{}", f.PathOf("contents"), i);
            if (!(*contents)[i].is_string()) {
              issues.Error(where, "expected an item type name");
            } else if (auto item = f.ParseNamed<Valdrin::ItemType>(
                           (*contents)[i].get<std::string>(), where, "item type")) {
              chest.contents.push_back(*item);
            }
          }
        }
      }
      s_.chest = std::move(chest);
    } else if (type == "elevator") {
      ElevatorData e;
      e.source = source;
      e.position = platformTop;
      // The default of 3 tiles also stands in for a width out of range, which Number has reported.
      e.width = static_cast<float>(f.Number("width", Content::Ranges::kPlatformWidth).value_or(3)) *
                s_.tileSize;
      e.speed = static_cast<float>(f.Number("speed", Content::Ranges::kElevatorSpeed).value_or(4)) *
                s_.tileSize;
      auto from = Point(f, "from");
      auto to = Point(f, "to");
      if (!f.Has("from") || !f.Has("to"))
        issues.Error(at.where, "an elevator needs \"from\" and \"to\"");
      // Like `position`, the stops are raised to the top of their tile, so platform and track line
      // up.
      if (from) e.posStart = *from + glm::vec2(0, s_.tileSize);
      if (to) e.posEnd = *to + glm::vec2(0, s_.tileSize);
      // Compared only when both were read; otherwise a stop still holds its default.
      if (from && to && e.posStart == e.posEnd)
        issues.Error(f.PathOf("to"), "\"from\" and \"to\" are the same point");
      s_.elevators.push_back(e);
    } else if (type == "jumpPlatform") {
      JumpPlatformData p;
      p.source = source;
      p.position = platformTop;
      p.width = static_cast<float>(f.Number("width", Content::Ranges::kPlatformWidth).value_or(3)) *
                s_.tileSize;
      p.jumpType = f.Enum<RoadJumpType>("jumpType", "jump type").value_or(RoadJumpType::roadJump1);
      s_.jumpPlatforms.push_back(p);
    } else if (type == "plant") {
      PlantData p{source, position, FlowerAndGrassType::grass1};
      if (!f.Has("kind")) issues.Error(at.where, "a plant needs its \"kind\" (flower1 ... vine2)");
      if (auto kind = f.Enum<FlowerAndGrassType>("kind", "plant kind")) p.type = *kind;
      s_.plants.push_back(p);
    } else if (type == "enemy") {
      if (!f.Has("enemyType")) issues.Error(at.where, "an enemy marker needs its \"enemyType\"");
      if (auto e = f.Enum<EnemyType>("enemyType", "enemy type"))
        s_.enemies.push_back({source, position, *e});
    } else if (type == "arena") {
      ReadArena(f, source);
    } else if (type == "pickup") {
      ReadPickup(f, at, source, position);
    } else if (type == "trap") {
      std::optional<WorldRect> area;
      // Tested here so the message can say what the area is for; calling PlacedArea as well would
      // report the same gap twice.
      if (!at.inMap && !f.Has("area"))
        issues.Error(at.where,
                     "a trap needs its \"area\": [column, row, width, height], where it hurts");
      else
        area = PlacedArea(f, at);
      auto damage = f.Int("damage");
      if (!f.Has("damage")) issues.Error(at.where, "a trap needs its \"damage\"");
      if (damage && !Content::Ranges::kTrapDamage.Contains(*damage)) {
        issues.Error(f.PathOf("damage"), Content::Ranges::kTrapDamage.Problem(*damage));
        damage.reset();
      }
      if (area && damage) s_.traps.push_back({source, *area, *damage});
    } else if (type == "tutorial") {
      auto area = PlacedArea(f, at);
      // An absent "kind" equals none of the texts below, so one message covers both a missing and
      // a misspelt value.
      auto kind = f.Text("kind");
      std::optional<TutorialTriggerKind> k;
      if (kind == "jump") k = TutorialTriggerKind::jump;
      if (kind == "reload") k = TutorialTriggerKind::reload;
      if (kind == "shootAndSkill") k = TutorialTriggerKind::shootAndSkill;
      if (!k) issues.Error(f.PathOf("kind"), "expected \"jump\", \"reload\" or \"shootAndSkill\"");
      if (area && k) s_.tutorials.push_back({source, *area, *k});
    } else if (type == "dialogue") {
      auto area = PlacedArea(f, at);
      auto conversation = f.Text("conversation");
      if (!f.Has("conversation"))
        issues.Error(at.where, "a dialogue needs its \"conversation\" (an id of dialogues.json)");
      if (!f.Has("speaker"))
        issues.Error(at.where, "a dialogue needs its \"speaker\": [column, row]");
      auto speaker = f.Has("speaker") ? Point(f, "speaker") : std::nullopt;
      if (area && conversation && speaker)
        s_.dialogues.push_back({source, *area, *conversation, *speaker});
    } else if (type == "woodFalling") {
      std::optional<WorldRect> area = f.Has("area") ? Area(f, "area") : std::nullopt;
      ReadWoodFalling(f, s_, source, position, f.Has("area"), area);
    } else if (type == "decoration") {
      ReadDecoration(f, s_, source, position);
    } else if (type == "revive") {
      s_.revivePoints.push_back({source, position});
    } else {
      issues.Error(f.PathOf("type"), "unknown object type \"" + type +
                                         "\" (known: " + std::string(kObjectTypes) + ")");
    }
  }

  // Reads a list of enemy names and returns the ones that are known, reporting each other entry at
  // its own index. `where` is passed in because the list may sit inside another one, as in
  // "turns".
  std::vector<EnemyType> EnemyList(const json& list, const std::string& where, JsonFields& f) {
    std::vector<EnemyType> types;
    if (!list.is_array()) {
      f.issues().Error(where, "expected a list of enemy types");
      return types;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      std::string at = fmt::format("{}/{}", where, i);
      if (!list[i].is_string())
        f.issues().Error(at, "expected an enemy type name");
      else if (auto e = f.ParseNamed<EnemyType>(list[i].get<std::string>(), at, "enemy type"))
        types.push_back(*e);
    }
    return types;
  }

  // Reads the trigger, walls, spawn points and turns in that order, and adds the arena whatever
  // was wrong with them. The trigger comes first because its corner names the arena in later
  // messages.
  void ReadArena(JsonFields& f, const SourceRef& source) {
    ArenaData a;
    a.source = source;
    IssueSink& issues = f.issues();
    if (!f.Has("trigger"))
      issues.Error(f.path(), "an arena needs its \"trigger\" [column, row, width, height]");
    auto trigger = Area(f, "trigger");
    if (trigger) a.trigger = *trigger;
    // Named by its trigger's corner, so a designer finds the arena in the drawing.
    std::string arena =
        trigger ? "the arena at " + AreaPlace(s_, *trigger) : std::string("the arena");
    const json* walls = f.Raw("walls");
    if (walls) {
      if (!walls->is_array())
        issues.Error(f.PathOf("walls"), "expected a list of [column, row, width, height]");
      // The test for a list stays in the loop condition: a single number has size 1, and indexing
      // it would throw.
      for (size_t i = 0; walls->is_array() && i < walls->size(); ++i)
        if (auto rect = AreaValue((*walls)[i], fmt::format("{}/{}", f.PathOf("walls"), i), issues))
          a.walls.push_back(*rect);
    }
    // Without walls the hero walks out of the fight and the turns wait for enemies left behind.
    if (!walls || (walls->is_array() && walls->empty()))
      issues.Error(
          walls ? f.PathOf("walls") : f.path(),
          arena +
              " needs its \"walls\": [[column, row, width, height], ...], up while the fight runs");
    if (const json* points = f.Raw("spawnPoints")) {
      if (!points->is_array())
        issues.Error(f.PathOf("spawnPoints"), "expected a list of spawn points");
      for (size_t i = 0; points->is_array() && i < points->size(); ++i) {
        std::string path = fmt::format("{}/{}", f.PathOf("spawnPoints"), i);
        JsonFields p((*points)[i], path, issues);
        if (!(*points)[i].is_object()) {
          issues.Error(path, "expected {\"at\": [column, row], \"enemyTypes\": [...]}");
          continue;
        }
        SpawnPointData point;
        auto pos = Point(p, "at");
        if (!p.Has("at")) issues.Error(path, "missing \"at\": [column, row]");
        if (const json* types = p.Raw("enemyTypes"))
          point.enemyTypes = EnemyList(*types, p.PathOf("enemyTypes"), p);
        if (point.enemyTypes.empty() && !p.Has("enemyTypes"))
          issues.Error(path, "missing \"enemyTypes\": the enemy types allowed at this point");
        p.Finish();
        // A point with no usable position is dropped only here, after its other fields have been
        // checked.
        if (pos) {
          point.position = *pos;
          a.spawnPoints.push_back(std::move(point));
        }
      }
    }
    if (const json* turns = f.Raw("turns")) {
      if (!turns->is_array())
        issues.Error(f.PathOf("turns"), "expected a list of turns (lists of enemy types)");
      for (size_t i = 0; turns->is_array() && i < turns->size(); ++i) {
        std::string path = fmt::format("{}/{}", f.PathOf("turns"), i);
        auto turn = EnemyList((*turns)[i], path, f);
        // Only a turn written as [] is reported; one emptied by unknown names already has those
        // errors. The number is the index in the file, from 0, while the overlay counts turns from
        // 1.
        if ((*turns)[i].is_array() && (*turns)[i].empty())
          issues.Error(
              path, fmt::format("turn {} of {} has no enemies: a turn needs at least one enemy", i,
                                arena));
        a.turns.push_back(std::move(turn));
      }
    }
    a.gate = f.Text("gate").value_or("");
    a.cameraFollow = f.Bool("cameraFollow").value_or(false);
    s_.arenas.push_back(std::move(a));
  }

  void ReadParallax(const json& parallax) {
    if (!parallax.is_array()) {
      issues_.Error("/parallax", "expected a list of layers");
      return;
    }
    for (size_t i = 0; i < parallax.size(); ++i) {
      std::string path = fmt::format("/parallax/{}", i);
      JsonFields f(parallax[i], path, issues_);
      if (!parallax[i].is_object()) {
        issues_.Error(path, "expected a layer object");
        continue;
      }
      ParallaxLayerData layer;
      layer.name = f.Text("name").value_or(fmt::format("Layer-{}", i));
      layer.sprite = f.Text("sprite").value_or("");
      if (layer.sprite.empty())
        issues_.Error(f.PathOf("sprite"), "a layer needs the id of its picture");
      auto factor = f.Number("factor", Content::Ranges::kParallaxFactor);
      if (!f.Has("factor"))
        issues_.Error(
            path, "a layer needs its \"factor\" (0 fixed in the world, 1 moves with the camera)");
      layer.parallaxFactor = static_cast<float>(factor.value_or(0));
      // The defaults cover the whole map: with 60 rows, bottom 59 gives `bottomY` 0 and a height
      // of 60 tiles, centred at 30. `bottom` is a row counted from the top, and the picture stands
      // on its lower edge; bottom 49 would lift it by 10 tiles.
      double bottom = f.Number("bottom", Content::Ranges::kParallaxBottom).value_or(s_.rows - 1);
      double height = f.Number("height", Content::Ranges::kParallaxHeight).value_or(s_.rows);
      float bottomY = (static_cast<float>(s_.rows) - 1 - static_cast<float>(bottom)) * s_.tileSize;
      float h = static_cast<float>(height) * s_.tileSize;
      layer.position = {s_.Width() * 0.5f, bottomY + h * 0.5f};
      layer.size = {s_.Width(), h};
      f.Finish();
      s_.parallax.push_back(std::move(layer));
    }
  }

  void ReadFixedCamera(const json& fixed) {
    JsonFields f(fixed, "/fixedCamera", issues_);
    if (!fixed.is_object()) {
      issues_.Error("/fixedCamera", "expected {\"at\": [column, row], \"size\": tiles}");
      return;
    }
    FixedCameraData camera;
    if (!f.Has("at"))
      issues_.Error("/fixedCamera", "missing \"at\": the tile at the centre of the view");
    auto at = Point(f, "at");
    if (at) camera.position = *at + glm::vec2(0, s_.tileSize * 0.5f);
    auto size = f.Number("size", Content::Ranges::kCameraSize);
    // Without "size" the view takes the section's camera size, turned back into tiles here, which
    // is why "camera" is read earlier.
    camera.size = static_cast<float>(size.value_or(s_.cameraSize / s_.tileSize)) * s_.tileSize;
    f.Finish();
    if (at) s_.fixedCamera = camera;
  }

 public:
  // Gives an end that no object placed its default at a bottom corner of the map. Must follow
  // Read, since the width depends on the map and the tile size.
  void FinishEnds() {
    if (!leftSet_) s_.leftSideMap = {0, 0};
    if (!rightSet_) s_.rightSideMap = {s_.Width(), 0};
  }

 private:
  SectionData& s_;
  IssueSink& issues_;
  std::vector<std::string> rows_;
  std::map<char, const json*> legend_;
  int leftEnds_ = 0;
  int rightEnds_ = 0;
  bool leftSet_ = false;
  bool rightSet_ = false;
};

// "line 3, column 14" of a byte offset.
std::string TextPosition(std::string_view text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return fmt::format("line {}, column {}", line, column);
}

}  // namespace

// Bad JSON becomes a single issue and an otherwise empty section. With readable JSON the section
// comes back even when it has errors, so callers have to ask HasErrors before using it.
SectionParseResult ParseSection(std::string_view text, std::string file, std::string id) {
  SectionParseResult result;
  result.section.id = std::move(id);
  result.section.file = file;
  IssueSink issues(result.issues, std::move(file));
  json root;
  try {
    root = engine::ParseJson(text);
  } catch (const json::parse_error& e) {
    std::string message = e.what();
    if (auto pos = message.find("syntax error"); pos != std::string::npos)
      message = message.substr(pos);
    // `byte` counts from 1 and is 0 when the place is unknown.
    issues.Error(TextPosition(text, e.byte > 0 ? e.byte - 1 : 0), "not valid JSON: " + message);
    return result;
  } catch (const json::exception& e) {
    // Well-formed but unreadable, such as a number too large for a double.
    issues.Error(TextPosition(text, 0), std::string("not valid JSON: ") + e.what());
    return result;
  }
  SectionReader reader(result.section, issues);
  reader.Read(root);
  reader.FinishEnds();
  if (result.section.rows > 0 && result.section.columns > 0) CheckSection(result.section, issues);
  // After CheckSection, so the count of dropped issues includes its own.
  issues.Finish();
  return result;
}

// A file that cannot be read gives a result with one error, in the same form as a parse error, and
// the FileError goes no further. The id is the file name without its extension: "s0.json" gives
// "s0".
SectionParseResult LoadSectionFile(const std::filesystem::path& path) {
  std::string text;
  try {
    text = engine::ReadTextFile(path.string(), kMaxSectionFileBytes, "section files");
  } catch (const engine::FileError& e) {
    SectionParseResult result;
    result.section.id = path.stem().string();
    result.section.file = path.string();
    std::string why = e.what();
    // Drops the path and two more characters from the front of the message, as the issue prints
    // the file itself; min keeps substr from throwing on a shorter message.
    result.issues.push_back({SectionIssue::Severity::Error, path.string(), "",
                             why.substr(std::min(why.size(), path.string().size() + 2))});
    return result;
  }
  return ParseSection(text, path.string(), path.stem().string());
}

}  // namespace Valdrin::Maps
