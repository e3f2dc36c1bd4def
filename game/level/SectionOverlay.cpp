/*
 * Draws the parts of a section that matter to a designer into the world pass of a draw list. Add
 * makes one Pen and passes it to the helpers, so everything lands on one layer and outlines and
 * text scale with the tile. Within that layer the order number puts filled shapes at 0, lines at
 * 1, diamonds at 2 and text at 3. Nothing is kept between calls.
 */
#include "game/level/SectionOverlay.h"

#include <string>

#include <fmt/format.h>

#include "game/config/EnumNames.h"

namespace Valdrin::Maps {

namespace {

using engine::Color;
using engine::DrawList;

// Wraps the draw list for the length of one Add call: `list` is a reference, and `tile` turns
// outline and font sizes given in tiles into world units.
struct Pen {
  DrawList& list;
  float tile;

  void Shape(engine::ShapeKind kind, glm::vec2 centre, glm::vec2 size, Color fill,
             Color outline = Color::Clear(), int order = 0) {
    engine::ShapeDraw s;
    s.kind = kind;
    s.transform = engine::Affine2::Translation(centre);
    s.size = size;
    s.fill = fill;
    s.outline = outline;
    // A clear outline colour, the default, also sets the width to 0.
    s.outlineWidth = outline.a > 0 ? tile * 0.08f : 0;
    list.AddWorld(std::move(s), SectionOverlay::kLayer, order);
  }
  void Diamond(glm::vec2 centre, float r, Color fill) {
    engine::ShapeDraw s;
    s.kind = engine::ShapeKind::Polygon;
    s.transform = engine::Affine2::Translation(centre);
    // Points are relative to `centre`, since the transform moves them there.
    s.points = {{0, r}, {r, 0}, {0, -r}, {-r, 0}};
    s.fill = fill;
    s.outline = Color::Rgb(0x1B1F3B);
    s.outlineWidth = tile * 0.08f;
    list.AddWorld(std::move(s), SectionOverlay::kLayer, 2);
  }
  void Outline(const WorldRect& r, Color color, float width) {
    engine::LineDraw l;
    // Four corners suffice because `loop` joins the last to the first.
    l.points = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    l.loop = true;
    l.width = width;
    l.color = color;
    list.AddWorld(std::move(l), SectionOverlay::kLayer, 1);
  }
  void Line(glm::vec2 a, glm::vec2 b, Color color, float width) {
    engine::LineDraw l;
    l.points = {a, b};
    l.width = width;
    l.color = color;
    list.AddWorld(std::move(l), SectionOverlay::kLayer, 1);
  }
  void Text(std::string text, glm::vec2 at, Color color, float size = 0.55f,
            engine::TextAlign align = engine::TextAlign::Center) {
    engine::TextDraw t;
    t.text = std::move(text);
    t.position = at;
    t.fontSize = tile * size;
    t.color = color;
    t.outline = Color::Rgb(0x1B1F3B);
    t.outlineWidth = tile * 0.06f;
    t.align = align;
    list.AddWorld(std::move(t), SectionOverlay::kLayer, 3);
  }
};

std::string TypesText(const std::vector<EnemyType>& types) {
  std::string text;
  for (EnemyType t : types) text += (text.empty() ? "" : " ") + std::string(EnumName(t));
  return text;
}

void AddRuler(const SectionData& s, Pen& pen) {
  Color ruler = Color::Rgb(0xF4F4F8, 0.35f);
  // The end is included, so 40 columns get a line at 40 on the far edge, while 45 columns stop at
  // 40.
  for (int c = 0; c <= s.columns; c += 10) {
    float x = static_cast<float>(c) * s.tileSize;
    pen.Line({x, 0}, {x, s.Height()}, ruler, s.tileSize * 0.04f);
    pen.Text(std::to_string(c), {x + s.tileSize * 0.2f, s.Height() - s.tileSize * 0.8f},
             Color::Rgb(0xF4F4F8), 0.5f, engine::TextAlign::Left);
  }
  for (int r = 0; r <= s.rows; r += 10) {
    // Rows count from the top: with 60 rows of size 1, row 10 is drawn at y 50.
    float y = s.Height() - static_cast<float>(r) * s.tileSize;
    pen.Line({0, y}, {s.Width(), y}, ruler, s.tileSize * 0.04f);
    // Row 0 would print its label on the same spot as that of column 0.
    if (r > 0)
      pen.Text(std::to_string(r), {s.tileSize * 0.2f, y - s.tileSize * 0.8f}, Color::Rgb(0xF4F4F8),
               0.5f, engine::TextAlign::Left);
  }
}

void AddGates(const SectionData& s, Pen& pen) {
  float t = s.tileSize;
  for (const GateData& g : s.gates) {
    glm::vec2 at = g.posPlayerIn;
    // Centred 1.5 tiles up, so a box 3 tiles high stands on the gate's position.
    pen.Shape(engine::ShapeKind::Rect, at + glm::vec2(0, t * 1.5f), {t * 1.2f, t * 3},
              SectionOverlay::kGate.WithAlpha(0.35f), SectionOverlay::kGate);
    std::string flags;
    if (g.startLevel) flags += " start";
    if (g.entry) flags += " entry";
    if (g.endLevel) flags += " END";
    if (g.landfall) flags += " landfall";
    // Both texts sit above the 3-tile box, the name at 4.2 and the target below it at 3.4.
    pen.Text(g.name + flags, at + glm::vec2(0, t * 4.2f), SectionOverlay::kGate);
    if (!g.next.empty())
      pen.Text("-> " + g.next, at + glm::vec2(0, t * 3.4f), SectionOverlay::kGate);
    // The walk out of the gate, ending where the hero gets its controls back.
    pen.Line(at + glm::vec2(0, t * 0.3f), g.posPlayerOut + glm::vec2(0, t * 0.3f),
             SectionOverlay::kGate, t * 0.12f);
    pen.Shape(engine::ShapeKind::Ellipse, g.posPlayerOut + glm::vec2(0, t * 0.3f),
              {t * 0.4f, t * 0.4f}, SectionOverlay::kGate);
  }
}

void AddArenas(const SectionData& s, Pen& pen) {
  float t = s.tileSize;
  int index = 0;
  for (const ArenaData& a : s.arenas) {
    pen.Outline(a.trigger, SectionOverlay::kArena, t * 0.15f);
    for (const WorldRect& w : a.walls)
      pen.Shape(engine::ShapeKind::Rect, w.Center(), w.Size(),
                SectionOverlay::kArena.WithAlpha(0.45f), SectionOverlay::kArena);
    for (const SpawnPointData& p : a.spawnPoints) {
      pen.Shape(engine::ShapeKind::Ellipse, p.position + glm::vec2(0, t * 0.5f), {t, t},
                SectionOverlay::kSpawn, Color::Rgb(0x1B1F3B));
      pen.Text(TypesText(p.enemyTypes), p.position + glm::vec2(0, t * 1.4f), SectionOverlay::kSpawn,
               0.45f);
    }
    // Arenas are numbered from 0 and turns from 1, giving text such as "arena 0  [1] a b  [2] c
    // -> gate g".
    std::string turns = fmt::format("arena {}", index++);
    int turn = 1;
    for (auto& list : a.turns) turns += fmt::format("  [{}] {}", turn++, TypesText(list));
    if (!a.gate.empty()) turns += "  -> gate " + a.gate;
    pen.Text(turns, {a.trigger.min.x + t * 0.3f, a.trigger.max.y - t * 0.8f},
             SectionOverlay::kArena, 0.5f, engine::TextAlign::Left);
  }
}

}  // namespace

void SectionOverlay::Add(const SectionData& s, DrawList& list) {
  Pen pen{list, s.tileSize};
  float t = s.tileSize;
  AddRuler(s, pen);
  for (const TrapData& trap : s.traps)
    pen.Shape(engine::ShapeKind::Rect, trap.area.Center(), trap.area.Size(), kTrap.WithAlpha(0.35f),
              kTrap);
  for (const TutorialTriggerData& tut : s.tutorials)
    pen.Outline(tut.area, Color::Rgb(0x9BE7FF, 0.7f), t * 0.08f);
  for (const ElevatorData& e : s.elevators) {
    pen.Line(e.posStart, e.posEnd, kElevator, t * 0.15f);
    // Marks both stops with a bar as wide as the platform.
    for (glm::vec2 end : {e.posStart, e.posEnd})
      pen.Shape(engine::ShapeKind::Rect, end, {e.width, t * 0.25f}, kElevator.WithAlpha(0.5f),
                kElevator);
  }
  for (const RevivePointData& r : s.revivePoints) {
    glm::vec2 c = r.position + glm::vec2(0, t * 0.6f);
    // Two crossing lines, each one tile long, make a plus centred 0.6 tiles above the point.
    pen.Line(c - glm::vec2(t * 0.5f, 0), c + glm::vec2(t * 0.5f, 0), kRevive, t * 0.18f);
    pen.Line(c - glm::vec2(0, t * 0.5f), c + glm::vec2(0, t * 0.5f), kRevive, t * 0.18f);
  }
  AddArenas(s, pen);
  for (const EnemyMarkerData& e : s.enemies) {
    // Centre offset and half-height are both 0.6 tiles, so the lowest corner touches the marker's
    // position.
    pen.Diamond(e.position + glm::vec2(0, t * 0.6f), t * 0.6f, kEnemy);
    pen.Text(std::string(EnumName(e.enemyType)), e.position + glm::vec2(0, t * 1.6f), kEnemy,
             0.45f);
  }
  AddGates(s, pen);
}

}  // namespace Valdrin::Maps
