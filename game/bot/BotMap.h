#pragma once

#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "game/bot/BotView.h"
#include "game/level/SectionData.h"

namespace Valdrin::Bot {

// The bot's picture of one section: every cell the hero can stand in, and the moves between them
// a player would make (walk a step, run and jump or drop to a landing, ride an elevator). Jumps
// and drops are found by playing them through the hero's movement on the tile map: run towards a
// column, jump at once, leap off a cling wall the moment it is touched, and see where the feet
// land. Built once per section and hero.
class BotMap {
 public:
  enum class Move { Walk, Arc, Ride };
  struct Edge {
    int to = -1;
    Move move = Move::Walk;
    // Arc: jump when leaving, then run towards targetX and stop over it; with `dash`, dash once
    // the jump stops rising (gaps too wide for a jump alone).
    bool jump = false;
    bool dash = false;
    float targetX = 0;
    float seconds = 0;
  };
  struct Node {
    int col = 0;
    int row = 0;
    // The elevator whose platform this cell stands on at one end (0 start, 1 end); -1 for ground.
    int elevator = -1;
    int end = -1;
    std::vector<Edge> edges;
  };

  BotMap(const Maps::SectionData& section, const HeroMotion& motion);

  const std::vector<Node>& nodes() const { return nodes_; }
  // Where the feet stand in a node.
  glm::vec2 Feet(int node) const;
  // The node of feet standing still here, or -1.
  int NodeAt(glm::vec2 feet) const;
  // The node nearest to a point (a gate), or -1 for a map without any; with `ground`, only
  // cells on the ground (not on an elevator's platform).
  int NearestNode(glm::vec2 point, bool ground = false) const;
  // The moves from `from` to `goal`, quickest first; empty when there is no way (or already
  // there). Moves in `banned` (node * kMaxEdges + edge) are not taken.
  struct Step {
    int from;
    int edge;
  };
  std::vector<Step> Route(int from, int goal, const std::vector<long long>& banned = {}) const;
  static long long Key(int node, int edge) { return static_cast<long long>(node) * 100000 + edge; }

  // Whether a hero box with its feet here overlaps anything solid (for tests and the planner).
  bool Blocked(glm::vec2 feet) const;

 private:
  struct Landing {
    int node = -1;
    float seconds = 0;
  };
  int Add(int col, int row, int elevator, int end);
  int Find(int col, int row) const;
  bool SolidCell(int col, int row) const;
  bool SupportCell(int col, int row) const;
  bool DeadlyCell(int col, int row) const;
  bool TouchesCling(glm::vec2 feet) const;
  bool TouchesDeadly(glm::vec2 feet) const;
  // A move being played frame by frame: run towards a column, maybe jump, maybe dash.
  struct Flight {
    glm::vec2 p{0, 0};
    float vy = 0;
    bool grounded = false;
    bool airborne = false;
    bool inCling = false;
    int clingHold = -1;
    int dashFrames = -1;
    float dashDir = 1;
    int frame = 0;
  };
  bool Supported(glm::vec2 feet) const;
  // False when there is no such move (off a cling wall only a jump leads).
  bool Launch(int start, float targetX, bool jump, Flight& flight) const;
  // Which way the hero runs this frame, towards targetX.
  float RunVelocity(const Flight& flight, float targetX) const;
  // One frame; true once the move is over, `out` telling where it landed (node -1: nowhere).
  bool Advance(int start, Flight& flight, float targetX, bool dash, Landing& out) const;
  Landing Simulate(int start, float targetX, bool jump, bool dash) const;
  // Simulate(start, target, true, dash) for each of `targets`, all on one side of the start.
  void SimulateJumps(int start, const std::vector<float>& targets, bool dash,
                     std::vector<Landing>& out) const;
  // Cells under an elevator's path: whoever stands there is in the platform's way.
  bool UnderElevator(int col, int row) const;
  void AddArcs(int node);
  std::vector<Step> Search(int from, int goal, const std::vector<long long>& banned) const;

  const Maps::SectionData& s_;
  HeroMotion m_;
  std::vector<Node> nodes_;
  std::map<std::pair<int, int>, int> byCell_;
  // Cells a platform (jump platform or an elevator at one of its ends) holds up from above.
  std::vector<bool> platformTop_;
  // Cells of the section's traps: the bot plans around them as around pits.
  std::vector<bool> trap_;
  // Solid cells (solid or cling) in rows [0, r) and columns [0, c), at r * (columns + 1) + c, and
  // cling cells in rows [0, r) of column c, at c * (rows + 1) + r: building the map asks about
  // boxes of cells millions of times, so each answer is a few look-ups.
  std::vector<int> solidSum_;
  std::vector<int> clingSum_;
  // The last route found: the pilot asks for the same one frame after frame.
  struct RouteQuery {
    int from = -1;
    int goal = -1;
    std::vector<long long> banned;
    std::vector<Step> steps;
  };
  mutable RouteQuery lastRoute_;
};

}  // namespace Valdrin::Bot
