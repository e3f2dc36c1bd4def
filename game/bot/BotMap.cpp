/*
 * Builds a graph of the places in a section where the hero can stand and finds the quickest route
 * through it. The constructor turns the tiles into lookup tables, makes nodes from standable cells
 * and elevator ends, and joins them by rides, walks and finally arcs. Arcs come from flying the
 * hero frame by frame with its own motion values, so the tables and nodes must be complete before
 * the first flight. Routes are then searched over edges weighted in seconds. Rows count down from
 * the top of the map while world y counts up.
 */
#include "game/bot/BotMap.h"

#include <algorithm>

#include <cmath>
#include <glm/geometric.hpp>
#include <queue>

namespace Valdrin::Bot {

namespace {

using Maps::TileKind;

// Length of one simulated frame in seconds; frame counts are turned into edge times with it.
constexpr float kStep = 1.0f / 60.0f;
// How far a cling area reaches out from a wall's face.
constexpr float kClingReach = 0.4f;
// Frames between touching a cling wall and the leap off it: the touch shows on the next frame and
// the press is read on the one after.
constexpr int kClingFrames = 2;
// 240 frames are 4 seconds; a flight still in the air after that counts as landing nowhere.
constexpr int kMaxSimFrames = 240;
// The widest run-up of a jump, in tiles.
constexpr int kReach = 14;
// A move through the air costs a little more than the same time walking: a landing can miss.
constexpr float kArcPenalty = 0.25f;
// Seconds added to the travel time of a ride, so a walk or jump that takes as long is preferred.
constexpr float kRideWait = 2.0f;

}  // namespace

BotMap::BotMap(const Maps::SectionData& section, const HeroMotion& motion)
    : s_(section), m_(motion) {
  float t = s_.tileSize;
  size_t cols = static_cast<size_t>(std::max(0, s_.columns)),
         rows = static_cast<size_t>(std::max(0, s_.rows));
  // Both tables have a leading line of zeros, so the sums need no special case at the first row or
  // column.
  solidSum_.assign((rows + 1) * (cols + 1), 0);
  clingSum_.assign(cols * (rows + 1), 0);
  for (size_t r = 0; r < rows; ++r)
    for (size_t c = 0; c < cols; ++c) {
      TileKind k = s_.At(static_cast<int>(c), static_cast<int>(r));
      int solid = k == TileKind::Solid || k == TileKind::WallCling;
      // Entry (r, c) counts the solid cells above row r and left of column c. The cell above and
      // the cell to the left both include the diagonal one, so that is taken off once.
      solidSum_[(r + 1) * (cols + 1) + c + 1] = solid + solidSum_[r * (cols + 1) + c + 1] +
                                                solidSum_[(r + 1) * (cols + 1) + c] -
                                                solidSum_[r * (cols + 1) + c];
      // A running count down each column, enough to ask whether a range of rows holds a cling
      // wall.
      clingSum_[c * (rows + 1) + r + 1] =
          clingSum_[c * (rows + 1) + r] + (k == TileKind::WallCling ? 1 : 0);
    }
  platformTop_.assign(static_cast<size_t>(s_.columns) * static_cast<size_t>(s_.rows), false);
  auto markPlatform = [&](glm::vec2 top, float width) {
    // Gives the cell whose top edge is the platform's surface: with 10 rows of size 1, a top at 3
    // is row 7.
    int row = static_cast<int>(std::lround(static_cast<float>(s_.rows) - top.y / t));
    // Only the cells the platform covers whole: feet near its ends slip off its edge.
    int c0 = static_cast<int>(std::ceil((top.x - width / 2) / t - 0.01f));
    // With tiles of size 1, a platform 3 wide centred at 5 spans 3.5 to 6.5 and marks columns 4
    // and 5. The 0.01 keeps an edge lying exactly on a tile border from being rounded away.
    int c1 = static_cast<int>(std::floor((top.x + width / 2) / t + 0.01f)) - 1;
    std::vector<int> cols;
    for (int c = c0; c <= c1; ++c)
      if (c >= 0 && c < s_.columns && row >= 0 && row < s_.rows) {
        platformTop_[static_cast<size_t>(row) * static_cast<size_t>(s_.columns) +
                     static_cast<size_t>(c)] = true;
        cols.push_back(c);
      }
    return std::pair{row, cols};
  };
  for (auto& p : s_.jumpPlatforms) markPlatform(p.position, p.width);
  trap_.assign(platformTop_.size(), false);
  for (auto& trap : s_.traps)
    for (int r = 0; r < s_.rows; ++r)
      for (int c = 0; c < s_.columns; ++c) {
        glm::vec2 centre{(static_cast<float>(c) + 0.5f) * t,
                         (static_cast<float>(s_.rows - 1 - r) + 0.5f) * t};
        // A cell counts as a trap only when its centre lies inside the area; one merely grazed
        // stays usable.
        if (trap.area.Contains(centre))
          trap_[static_cast<size_t>(r) * static_cast<size_t>(s_.columns) + static_cast<size_t>(c)] =
              true;
      }
  // Rows the body takes up, its own included: a height of 1.8 on tiles of size 1 gives 2, so one
  // cell above the feet must be free.
  int headroom = std::max(1, static_cast<int>(std::ceil(m_.height / t - 0.01f)));
  for (int r = 0; r < s_.rows; ++r)
    for (int c = 0; c < s_.columns; ++c) {
      // The node is the cell the feet are in, and row r + 1 is what carries them.
      if (SolidCell(c, r) || DeadlyCell(c, r) || !SupportCell(c, r + 1) || UnderElevator(c, r))
        continue;
      bool room = true;
      for (int up = 1; up < headroom && room; ++up) room = !SolidCell(c, r - up);
      if (room) Add(c, r, -1, -1);
    }
  // Both ends of every elevator: cells standing on its platform, joined by the ride.
  for (size_t e = 0; e < s_.elevators.size(); ++e) {
    auto& el = s_.elevators[e];
    // Marked only after the ground nodes were made, so an elevator's stop gives no ground node,
    // yet the flights simulated later can land on it.
    auto [rowA, colsA] = markPlatform(el.posStart, el.width);
    auto [rowB, colsB] = markPlatform(el.posEnd, el.width);
    std::vector<int> a, b;
    // A cell that already is a node is reused, which links the ride with the walks and jumps from
    // there.
    for (int c : colsA)
      a.push_back(Find(c, rowA - 1) >= 0 ? Find(c, rowA - 1)
                                         : Add(c, rowA - 1, static_cast<int>(e), 0));
    for (int c : colsB)
      b.push_back(Find(c, rowB - 1) >= 0 ? Find(c, rowB - 1)
                                         : Add(c, rowB - 1, static_cast<int>(e), 1));
    // A way of 6 at speed 2 costs 3 + 2 = 5 seconds. The lower bound on the speed avoids a
    // division by zero.
    float seconds = glm::length(el.posEnd - el.posStart) / std::max(0.1f, el.speed) + kRideWait;
    // Cells are paired by their place on the platform, since the hero rides without moving along
    // it. The shorter list sets the limit when the map's edge cut one of them.
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
      nodes_[static_cast<size_t>(a[i])].edges.push_back(
          {b[i], Move::Ride, false, false, 0, seconds});
      nodes_[static_cast<size_t>(b[i])].edges.push_back(
          {a[i], Move::Ride, false, false, 0, seconds});
    }
  }
  for (size_t n = 0; n < nodes_.size(); ++n) {
    Node& node = nodes_[n];
    for (int side : {-1, 1}) {
      // Walking links neighbours in the same row only; every change of height is left to arcs and
      // rides.
      int next = Find(node.col + side, node.row);
      if (next >= 0 && !Blocked(Feet(next)))
        node.edges.push_back({next, Move::Walk, false, false, Feet(next).x, t / m_.runSpeed});
    }
  }
  // Must come last: arcs are dropped where a walk or ride already leads to the same node.
  for (size_t n = 0; n < nodes_.size(); ++n) AddArcs(static_cast<int>(n));
}

bool BotMap::UnderElevator(int col, int row) const {
  float t = s_.tileSize;
  glm::vec2 feet{(static_cast<float>(col) + 0.5f) * t, static_cast<float>(s_.rows - 1 - row) * t};
  for (auto& e : s_.elevators) {
    // Covers the whole rectangle between the two stops, widened by half the hero and lowered by
    // its height, so nobody waits where the platform would reach the body.
    float x0 = std::min(e.posStart.x, e.posEnd.x) - e.width / 2 - m_.halfWidth;
    float x1 = std::max(e.posStart.x, e.posEnd.x) + e.width / 2 + m_.halfWidth;
    float y0 = std::min(e.posStart.y, e.posEnd.y) - m_.height;
    float y1 = std::max(e.posStart.y, e.posEnd.y);
    // The margin at the top leaves out feet level with the highest stop, as they stand on the
    // platform or beside it.
    if (feet.x > x0 && feet.x < x1 && feet.y > y0 && feet.y < y1 - 0.01f) return true;
  }
  return false;
}

int BotMap::Add(int col, int row, int elevator, int end) {
  int id = static_cast<int>(nodes_.size());
  nodes_.push_back({col, row, elevator, end, {}});
  // A second node for the same cell would take over this entry, so callers must make sure the cell
  // has none yet.
  byCell_[{col, row}] = id;
  return id;
}

int BotMap::Find(int col, int row) const {
  auto it = byCell_.find({col, row});
  return it == byCell_.end() ? -1 : it->second;
}

bool BotMap::SolidCell(int col, int row) const {
  // Past the sides is wall, the same rule Blocked follows.
  if (col < 0 || col >= s_.columns) return true;
  TileKind k = s_.At(col, row);
  return k == TileKind::Solid || k == TileKind::WallCling;
}

bool BotMap::SupportCell(int col, int row) const {
  if (col < 0 || col >= s_.columns || row < 0 || row >= s_.rows) return false;
  TileKind k = s_.At(col, row);
  // One-way tiles and platforms carry the hero but are missing from the solid table, so a jump
  // passes up through them.
  return k == TileKind::Solid || k == TileKind::WallCling || k == TileKind::OneWay ||
         platformTop_[static_cast<size_t>(row) * static_cast<size_t>(s_.columns) +
                      static_cast<size_t>(col)];
}

bool BotMap::DeadlyCell(int col, int row) const {
  if (col < 0 || col >= s_.columns || row < 0 || row >= s_.rows) return false;
  return s_.At(col, row) == TileKind::Abyss ||
         trap_[static_cast<size_t>(row) * static_cast<size_t>(s_.columns) +
               static_cast<size_t>(col)];
}

glm::vec2 BotMap::Feet(int node) const {
  // The middle of the cell's bottom edge: with 10 rows of size 1, column 2 and row 6 give (2.5,
  // 3).
  const Node& n = nodes_[static_cast<size_t>(node)];
  return {(static_cast<float>(n.col) + 0.5f) * s_.tileSize,
          static_cast<float>(s_.rows - 1 - n.row) * s_.tileSize};
}

int BotMap::NodeAt(glm::vec2 feet) const {
  float t = s_.tileSize;
  float rowF = static_cast<float>(s_.rows - 1) - feet.y / t;
  int row = static_cast<int>(std::lround(rowF));
  // Feet more than 0.3 of a tile off a row's floor are in the air and belong to no node. With 10
  // rows of size 1, y = 3.2 still finds row 6, but 3.4 finds nothing.
  if (std::abs(rowF - static_cast<float>(row)) > 0.3f) return -1;
  int col = static_cast<int>(std::floor(feet.x / t));
  // The neighbours are tried as well, because the hero can stand with its middle past the edge of
  // what carries it.
  for (int dc : {0, 1, -1})
    if (int n = Find(col + dc, row); n >= 0) return n;
  return -1;
}

int BotMap::NearestNode(glm::vec2 point, bool ground) const {
  int best = -1;
  float bestD = 0;
  for (size_t n = 0; n < nodes_.size(); ++n) {
    if (ground && nodes_[n].elevator >= 0) continue;
    glm::vec2 d = Feet(static_cast<int>(n)) - point;
    // A node above the point costs more: gates stand on the ground.
    float dist = d.x * d.x + (d.y > 0 ? 4 : 1) * d.y * d.y;
    // Squared distances are compared: a node 1 above scores 4, as much as one 2 to the side. On a
    // tie the earlier node stays.
    if (best < 0 || dist < bestD) {
      best = static_cast<int>(n);
      bestD = dist;
    }
  }
  return best;
}

bool BotMap::Blocked(glm::vec2 feet) const {
  float t = s_.tileSize;
  // The box is drawn in by 0.05 on every side, so standing on a floor or leaning on a wall is not
  // an overlap.
  float x0 = feet.x - m_.halfWidth + 0.05f, x1 = feet.x + m_.halfWidth - 0.05f;
  float y0 = feet.y + 0.05f, y1 = feet.y + m_.height - 0.05f;
  int c0 = static_cast<int>(std::floor(x0 / t)), c1 = static_cast<int>(std::floor(x1 / t));
  int up0 = static_cast<int>(std::floor(y0 / t)), up1 = static_cast<int>(std::floor(y1 / t));
  if (c0 > c1 || up0 > up1) return false;
  // Beyond the left and right edges is wall; above and below the map is open.
  if (c0 < 0 || c1 >= s_.columns) return true;
  int r0 = std::max(0, s_.rows - 1 - up1), r1 = std::min(s_.rows - 1, s_.rows - 1 - up0);
  if (r0 > r1) return false;
  auto at = [this](int r, int c) {
    return solidSum_[static_cast<size_t>(r) * static_cast<size_t>(s_.columns + 1) +
                     static_cast<size_t>(c)];
  };
  // Solid cells in the rectangle from four table entries, so the cost does not grow with the size
  // of the body.
  return at(r1 + 1, c1 + 1) - at(r0, c1 + 1) - at(r1 + 1, c0) + at(r0, c0) > 0;
}

bool BotMap::TouchesCling(glm::vec2 feet) const {
  float t = s_.tileSize;
  float y0 = feet.y + 0.05f, y1 = feet.y + m_.height - 0.05f;
  int up0 = static_cast<int>(std::floor(y0 / t)), up1 = static_cast<int>(std::floor(y1 / t));
  int r0 = std::max(0, s_.rows - 1 - up1), r1 = std::min(s_.rows - 1, s_.rows - 1 - up0);
  if (r0 > r1) return false;
  // One probe on each side: at x = 3.5 with a half width of 0.4 and tiles of size 1, the points
  // 2.7 and 4.3 test columns 2 and 4.
  for (float x : {feet.x - m_.halfWidth - kClingReach, feet.x + m_.halfWidth + kClingReach}) {
    int c = static_cast<int>(std::floor(x / t));
    if (c < 0 || c >= s_.columns) continue;
    size_t column = static_cast<size_t>(c) * static_cast<size_t>(s_.rows + 1);
    if (clingSum_[column + static_cast<size_t>(r1) + 1] >
        clingSum_[column + static_cast<size_t>(r0)])
      return true;
  }
  return false;
}

bool BotMap::TouchesDeadly(glm::vec2 feet) const {
  float t = s_.tileSize;
  float x0 = feet.x - m_.halfWidth * 0.5f, x1 = feet.x + m_.halfWidth * 0.5f;
  // Tests the middle half of the body's width at two heights: just below the feet, for a deadly
  // floor, and half a tile up, for the cell the hero is in.
  for (int c = static_cast<int>(std::floor(x0 / t)); c <= static_cast<int>(std::floor(x1 / t)); ++c)
    for (float y : {feet.y - 0.1f, feet.y + t * 0.5f})
      if (DeadlyCell(c, s_.rows - 1 - static_cast<int>(std::floor(y / t)))) return true;
  return false;
}

bool BotMap::Supported(glm::vec2 feet) const {
  float t = s_.tileSize;
  int row = static_cast<int>(std::lround(static_cast<float>(s_.rows) - feet.y / t));
  // The feet must be level with the top of a row; anything else is still falling.
  if (std::abs(static_cast<float>(s_.rows - row) * t - feet.y) > 0.01f) return false;
  // One of two points halfway out from the middle is enough, so the hero may overhang an edge by
  // part of its width.
  for (float x : {feet.x - m_.halfWidth * 0.5f, feet.x + m_.halfWidth * 0.5f})
    if (SupportCell(static_cast<int>(std::floor(x / t)), row)) return true;
  return false;
}

bool BotMap::Launch(int start, float targetX, bool jump, Flight& f) const {
  f.p = Feet(start);
  bool clingStart = TouchesCling(f.p);
  // A hero touching a cling wall holds on to it: only a jump gets it off.
  if (clingStart && !jump) return false;
  f.vy = jump ? (clingStart ? m_.clingJumpSpeed : m_.jumpSpeed) : 0;
  f.grounded = !jump;
  f.airborne = false;
  // A wall touched at the start is not a new touch, so it does not trigger another hold on the
  // first frame.
  f.inCling = clingStart;
  f.clingHold = -1;
  // -1 stands for a dash not yet used. The direction is fixed at launch and does not follow the
  // target afterwards.
  f.dashFrames = -1;
  f.dashDir = targetX >= f.p.x ? 1.0f : -1.0f;
  f.frame = 0;
  return true;
}

float BotMap::RunVelocity(const Flight& f, float targetX) const {
  float dx = targetX - f.p.x;
  // Stops within half a frame's travel of the target, since a full step would overshoot and swing
  // back and forth. At speed 6 that is 0.05.
  return std::abs(dx) <= m_.runSpeed * kStep * 0.5f ? 0 : (dx > 0 ? m_.runSpeed : -m_.runSpeed);
}

bool BotMap::Advance(int start, Flight& f, float targetX, bool dash, Landing& out) const {
  float t = s_.tileSize;
  // Moves the flight on by one frame and returns true when it has ended. Only a landing on a node
  // other than the start fills the result; deadly ground, a fall out of the map or a landing
  // elsewhere leave it empty.
  int frame = f.frame++;
  glm::vec2& p = f.p;
  float& vy = f.vy;
  float dx = targetX - p.x;
  float vx = RunVelocity(f, targetX);
  if (f.clingHold >= 0) {
    vx = 0;
    vy = -0.5f;
    // The hold counts 2, 1, 0, so the leap comes on the third frame after the touch; until then
    // the hero slides slowly and does not run.
    if (f.clingHold-- == 0) vy = m_.clingJumpSpeed;
  }
  // The dash starts on the first frame in which the hero no longer rises. Its counter ends at 0,
  // not at -1, so a flight has only one; 0.2 seconds are 12 frames.
  if (dash && f.dashFrames < 0 && f.airborne && vy <= 0)
    f.dashFrames = std::max(1, static_cast<int>(std::lround(m_.dashSeconds / kStep)));
  bool dashing = f.dashFrames > 0;
  if (dashing) {
    --f.dashFrames;
    vx = f.dashDir * m_.dashSpeed;
    vy = 0;
  }
  // Standing still across the sub-steps asks the same question four times: once is enough.
  for (int sub = 0; sub < (vx == 0 ? 1 : 4); ++sub) {
    // Quarter steps bring the hero close to a wall instead of losing the whole frame's move: speed
    // 6 is 0.1 a frame, tried in pieces of 0.025.
    glm::vec2 next{p.x + vx * kStep / 4, p.y};
    if (Blocked(next)) break;
    p = next;
  }
  out = {};
  if (f.grounded) {
    if (Supported(p)) return std::abs(dx) <= m_.runSpeed * kStep * 0.5f;  // a walk, not an arc
    f.grounded = false;
    // Stepping off an edge starts the fall from rest.
    vy = 0;
  } else if (frame > 0 && f.clingHold < 0 && !dashing) {
    // Left out on the first frame, which uses the full launch speed, and during a hold or dash,
    // which set the vertical speed themselves.
    vy -= m_.gravity * kStep;
  }
  f.airborne = true;
  float ny = p.y + vy * kStep;
  if (vy > 0) {
    if (Blocked({p.x, ny}))
      vy = 0;
    else
      p.y = ny;
  } else {
    bool landed = false;
    // Checks each tile border crossed in this frame from the top down, so a fast fall cannot skip
    // a thin platform. Falling from 3.05 to 2.9 on tiles of size 1 tests the border at 3.
    for (int k = static_cast<int>(std::floor(p.y / t + 1e-4f));
         k >= static_cast<int>(std::ceil(ny / t)); --k) {
      glm::vec2 at{p.x, static_cast<float>(k) * t};
      if (at.y > p.y + 1e-4f || Blocked(at)) continue;
      if (Supported(at)) {
        p = at;
        landed = true;
        break;
      }
    }
    if (landed) {
      if (TouchesDeadly(p)) return true;
      int node = NodeAt(p);
      // The frame counter starts at 0, so landing in frame 29 took 30 steps, or 0.5 seconds.
      if (node >= 0 && node != start) out = {node, static_cast<float>(frame + 1) * kStep};
      return true;
    }
    p.y = ny;
  }
  if (TouchesDeadly(p) || p.y < -t) return true;
  bool cling = TouchesCling(p);
  // Only a fresh touch starts a hold; without the flag from the frame before, a hero still beside
  // the wall would be caught again after its leap.
  if (cling && !f.inCling && f.airborne) f.clingHold = kClingFrames;
  f.inCling = cling;
  return false;
}

BotMap::Landing BotMap::Simulate(int start, float targetX, bool jump, bool dash) const {
  Flight f;
  if (!Launch(start, targetX, jump, f)) return {};
  Landing out;
  while (f.frame < kMaxSimFrames)
    if (Advance(start, f, targetX, dash, out)) return out;
  return {};
}

void BotMap::SimulateJumps(int start, const std::vector<float>& targets, bool dash,
                           std::vector<Landing>& out) const {
  out.assign(targets.size(), {});
  // Gives each target the landing that Simulate would, but flies the part they have in common only
  // once. All targets must lie on the same side of the start, because the dash direction is taken
  // from the first.
  Flight shared;
  if (targets.empty() || !Launch(start, targets.front(), true, shared)) return;
  // The farthest target leads: the others part from it one by one as the hero comes over them.
  size_t lead = 0;
  for (size_t i = 1; i < targets.size(); ++i)
    if (std::abs(targets[i] - shared.p.x) > std::abs(targets[lead] - shared.p.x)) lead = i;
  std::vector<size_t> together;
  for (size_t i = 0; i < targets.size(); ++i) together.push_back(i);
  Landing landing;
  while (shared.frame < kMaxSimFrames) {
    // A jump's target only sets which way the hero runs this frame: while that is the same, the
    // flights are one.
    float vx = RunVelocity(shared, targets[lead]);
    for (auto it = together.begin(); it != together.end();) {
      // The exact comparison works because the speed is one of three fixed values: 0, plus or
      // minus the run speed.
      if (*it == lead || RunVelocity(shared, targets[*it]) == vx) {
        ++it;
        continue;
      }
      // The copy carries everything up to this frame, so only the rest of this target's flight is
      // simulated separately. With targets 1, 2 and 3 columns away, the first parts over column 1
      // and the second over column 2.
      Flight own = shared;
      while (own.frame < kMaxSimFrames)
        if (Advance(start, own, targets[*it], dash, out[*it])) break;
      it = together.erase(it);
    }
    if (Advance(start, shared, targets[lead], dash, landing)) {
      // Whoever is still with the leader ran the same way in every frame and so lands where it
      // does.
      for (size_t i : together) out[i] = landing;
      return;
    }
  }
}

void BotMap::AddArcs(int n) {
  Node& node = nodes_[static_cast<size_t>(n)];
  float t = s_.tileSize;
  auto targetOf = [&](int dc) { return (static_cast<float>(node.col + dc) + 0.5f) * t; };
  // The jump towards each column within reach and, where it lands nowhere, the jump with a dash;
  // those towards one side are flown together.
  std::vector<Landing> jumps(2 * kReach + 1), dashes(2 * kReach + 1);
  // Results are stored at kReach + dc: offset -14 is index 0, straight up is 14 and offset 14 is
  // 28.
  jumps[kReach] = Simulate(n, targetOf(0), true, false);
  for (int side : {-1, 1}) {
    std::vector<float> targets;
    std::vector<Landing> landings;
    for (int k = 1; k <= kReach; ++k) targets.push_back(targetOf(side * k));
    SimulateJumps(n, targets, false, landings);
    std::vector<int> missed;
    for (int k = 1; k <= kReach; ++k) {
      jumps[static_cast<size_t>(kReach + side * k)] = landings[static_cast<size_t>(k - 1)];
      if (landings[static_cast<size_t>(k - 1)].node < 0) missed.push_back(k);
    }
    // Only the columns the plain jump missed are flown again, now with a dash.
    targets.clear();
    for (int k : missed) targets.push_back(targetOf(side * k));
    SimulateJumps(n, targets, true, landings);
    for (size_t i = 0; i < missed.size(); ++i)
      dashes[static_cast<size_t>(kReach + side * missed[i])] = landings[i];
  }
  std::map<int, Edge> best;
  for (int dc = -kReach; dc <= kReach; ++dc) {
    float targetX = targetOf(dc);
    for (bool jump : {true, false}) {
      // Stepping off is tried only towards a side without a neighbouring node; elsewhere walking
      // covers it.
      if (!jump && (dc == 0 || Find(node.col + (dc > 0 ? 1 : -1), node.row) >= 0)) continue;
      Landing l =
          jump ? jumps[static_cast<size_t>(kReach + dc)] : Simulate(n, targetX, false, false);
      bool dash = false;
      // A dash only where the jump alone lands nowhere: it costs a press and a risk.
      if (l.node < 0 && jump && dc != 0) {
        l = dashes[static_cast<size_t>(kReach + dc)];
        dash = true;
      }
      if (l.node < 0) continue;
      // A flight of 0.8 seconds costs 1.05, or 1.3 with a dash.
      float cost = l.seconds + kArcPenalty * (dash ? 2 : 1);
      // Several targets can end on the same node; the cheapest is kept, and on equal cost the one
      // found first.
      auto it = best.find(l.node);
      if (it == best.end() || cost < it->second.seconds)
        best[l.node] = {l.node, Move::Arc, jump, dash, targetX, cost};
    }
  }
  for (auto& entry : best) {
    // A named copy: clang 14 cannot capture a structured binding in a lambda.
    const int to = entry.first;
    bool walked = std::any_of(node.edges.begin(), node.edges.end(),
                              [&](const Edge& e) { return e.to == to; });
    if (!walked) node.edges.push_back(entry.second);
  }
}

std::vector<BotMap::Step> BotMap::Route(int from, int goal,
                                        const std::vector<long long>& banned) const {
  // An unknown node, given as -1, and a goal already reached both yield an empty route.
  if (from < 0 || goal < 0 || from == goal) return {};
  // Repeating the last question returns the stored steps without a search. The banned list is
  // compared in order, so the same bans in another order search again.
  if (lastRoute_.from == from && lastRoute_.goal == goal && lastRoute_.banned == banned)
    return lastRoute_.steps;
  lastRoute_ = {from, goal, banned, Search(from, goal, banned)};
  return lastRoute_.steps;
}

std::vector<BotMap::Step> BotMap::Search(int from, int goal,
                                         const std::vector<long long>& banned) const {
  std::vector<float> dist(nodes_.size(), 1e30f);
  std::vector<Step> via(nodes_.size(), {-1, -1});
  using Item = std::pair<float, int>;
  // The cheapest open node comes out first. A node can be queued several times, once for each
  // improvement.
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  dist[static_cast<size_t>(from)] = 0;
  open.push({0, from});
  while (!open.empty()) {
    auto [d, n] = open.top();
    open.pop();
    // An entry that a cheaper one has overtaken since it was queued is skipped.
    if (d > dist[static_cast<size_t>(n)]) continue;
    // No edge has a negative cost, so the goal's distance is final once it is taken out.
    if (n == goal) break;
    const Node& node = nodes_[static_cast<size_t>(n)];
    for (size_t e = 0; e < node.edges.size(); ++e) {
      // Bans apply to single edges, named by node and edge index, so the other ways out of the
      // node stay open.
      if (!banned.empty() &&
          std::find(banned.begin(), banned.end(), Key(n, static_cast<int>(e))) != banned.end())
        continue;
      const Edge& edge = node.edges[e];
      float nd = d + edge.seconds;
      if (nd < dist[static_cast<size_t>(edge.to)]) {
        dist[static_cast<size_t>(edge.to)] = nd;
        via[static_cast<size_t>(edge.to)] = {n, static_cast<int>(e)};
        open.push({nd, edge.to});
      }
    }
  }
  // Still -1 when the goal was never reached, for instance because the bans cut it off.
  if (via[static_cast<size_t>(goal)].from < 0) return {};
  std::vector<Step> steps;
  // Follows the steps back from the goal, so they come out last first and are reversed below.
  for (int at = goal; at != from; at = via[static_cast<size_t>(at)].from)
    steps.push_back(via[static_cast<size_t>(at)]);
  std::reverse(steps.begin(), steps.end());
  return steps;
}

}  // namespace Valdrin::Bot
