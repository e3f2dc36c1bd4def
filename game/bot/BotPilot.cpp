#include "game/bot/BotPilot.h"

#include <algorithm>

#include <cmath>
#include <deque>
#include <glm/geometric.hpp>

namespace Valdrin::Bot {

namespace {

// Frames between answers to a window: it has time to react to the last one.
constexpr int kPopupInterval = 30;
// Enemies within this many tiles (ahead or behind) are shot at; within the nearer range ahead
// the bot holds its ground while shooting.
constexpr float kFireRange = 18;
constexpr float kHoldRange = 9;
constexpr float kHoldHeight = 4;
// Holding ground gives up after this long on one fight, then walks on for a while.
constexpr int kMaxFightFrames = 600;
constexpr int kFightRestFrames = 180;
constexpr int kSkillInterval = 120;
constexpr float kSkillRange = 10;
// Now and then an enemy close by gets a thrown item, the molotov and the freeze bomb in turn, as a
// player taps the HUD's item buttons (a button with nothing behind it does nothing).
constexpr int kItemInterval = 480;
constexpr int kThrownItems[] = {3, 4};
// Frames on one cell before the move being tried is given up for another.
constexpr int kStuckFrames = 240;
// Frames on one cell with enemies about before the bot goes after them, as high up as a screen
// shows (a hornet hovering over an arena dives only at a hero close below it).
constexpr int kHuntFrames = 90;
constexpr float kHuntHeight = 16;

// A marked strike is left with this much room to spare (tiles).
constexpr float kStrikeMargin = 0.4f;

float Sign(float v) {
  return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

const Maps::SectionData* MapOf(const BotView& view, const std::string& id) {
  for (size_t i = 0; i < view.levelSections.size() && i < view.levelMaps.size(); ++i)
    if (view.levelSections[i] == id) return view.levelMaps[i].get();
  return nullptr;
}

}  // namespace

std::string BotPilot::NextGate(const BotView& view) {
  if (!view.section) return {};
  const Maps::SectionData& here = *view.section;
  for (auto& g : here.gates)
    if (g.endLevel) return g.name;
  // Crossings from each section to one with the level's last gate, found backwards.
  std::map<std::string, int> toEnd;
  std::deque<std::string> open;
  for (size_t i = 0; i < view.levelMaps.size(); ++i)
    if (view.levelMaps[i])
      for (auto& g : view.levelMaps[i]->gates)
        if (g.endLevel && !toEnd.count(view.levelSections[i])) {
          toEnd[view.levelSections[i]] = 0;
          open.push_back(view.levelSections[i]);
        }
  // A boss's den ends the level with the boss and has no last gate: the level's last section is
  // where it ends.
  if (open.empty() && !view.levelSections.empty()) {
    // Already there: no gate leads on.
    if (view.levelSections.back() == here.id) return {};
    toEnd[view.levelSections.back()] = 0;
    open.push_back(view.levelSections.back());
  }
  while (!open.empty()) {
    std::string id = open.front();
    open.pop_front();
    for (size_t i = 0; i < view.levelMaps.size(); ++i) {
      if (!view.levelMaps[i] || toEnd.count(view.levelSections[i])) continue;
      for (auto& g : view.levelMaps[i]->gates)
        if (g.next == id) {
          toEnd[view.levelSections[i]] = toEnd[id] + 1;
          open.push_back(view.levelSections[i]);
          break;
        }
    }
  }
  std::string best;
  int bestCount = 1 << 30;
  for (auto& g : here.gates) {
    if (g.next.empty() || !MapOf(view, g.next)) continue;
    auto it = toEnd.find(g.next);
    if (it != toEnd.end() && it->second < bestCount) {
      bestCount = it->second;
      best = g.name;
    }
  }
  return best;
}

BotMap& BotPilot::MapFor(const BotView& view) {
  // Keyed by the section's content too: a section edited and reloaded gets a new picture.
  std::string key =
      view.section->id + "@" + std::to_string(reinterpret_cast<std::uintptr_t>(view.section.get()));
  auto& slot = maps_[key];
  if (!slot) slot = std::make_unique<BotMap>(*view.section, view.hero->motion);
  return *slot;
}

void BotPilot::PressJump(BotControls& out) {
  // A press needs a frame up in between: the button is read as pressed when it goes down.
  if (frame_ - lastJumpFrame_ >= 2) {
    out.jump = true;
    lastJumpFrame_ = frame_;
  }
}

bool BotPilot::ElevatorAt(const BotView& view, int elevator, int end, bool leaving) const {
  if (elevator < 0 || elevator >= static_cast<int>(view.elevators.size())) return true;
  auto& data = section_->elevators[static_cast<size_t>(elevator)];
  glm::vec2 now = view.elevators[static_cast<size_t>(elevator)];
  glm::vec2 heading{0, 0};
  if (static_cast<size_t>(elevator) < lastElevators_.size())
    heading = now - lastElevators_[static_cast<size_t>(elevator)];
  return Boardable(data, now, heading, end, leaving, section_->tileSize);
}

bool BotPilot::Boardable(const Maps::ElevatorData& data, glm::vec2 now, glm::vec2 heading, int end,
                         bool leaving, float tolerance) {
  glm::vec2 want = end == 0 ? data.posStart : data.posEnd;
  glm::vec2 other = end == 0 ? data.posEnd : data.posStart;
  // Within a tile: the step onto it takes a moment.
  if (glm::length(now - want) >= tolerance) return false;
  // A jump onto it waits until it turns back: coming in, it would meet the hero on the way up
  // (or pass under it on the way down); going out, the hero comes down on it.
  return !leaving || glm::dot(heading, other - want) >= 0;
}

bool BotPilot::OnPlatform(const BotView& view, const HeroSeen& hero) const {
  if (!hero.grounded) return false;
  for (size_t e = 0; e < view.elevators.size() && e < section_->elevators.size(); ++e) {
    glm::vec2 top = view.elevators[e];
    if (std::abs(hero.feet.y - top.y) < 0.3f * section_->tileSize &&
        std::abs(hero.feet.x - top.x) < section_->elevators[e].width / 2)
      return true;
  }
  return false;
}

BotControls BotPilot::Decide(const BotView& view) {
  BotControls out = Choose(view);
  lastElevators_ = view.elevators;
  return out;
}

BotControls BotPilot::AnswerPopup(const BotView& view) {
  BotControls out;
  switch (view.popup) {
    case PopupKind::HeroTrial:
      // Left to run out, which declines it: the run keeps its hero.
      break;
    case PopupKind::BoosterChoice:
      // The focused card (the first, when the window opens) is switched on; "Continue" shows
      // below the cards, the focus goes down to it and presses it.
      if (!view.boosterCardOn)
        out.uiSubmit = true;
      else if (!view.continueFocused)
        out.uiDown = true;
      else
        out.uiSubmit = true;
      break;
    case PopupKind::Other:
    case PopupKind::None:
      // Any other window that asks (the revive) gets its main action.
      out.uiSubmit = true;
      break;
  }
  return out;
}

BotControls BotPilot::Choose(const BotView& view) {
  ++frame_;
  BotControls out;
  if (view.screen == Screen::Popup) {
    if (frame_ - lastPopupFrame_ >= kPopupInterval) {
      out = AnswerPopup(view);
      if (out.uiSubmit || out.uiDown || out.uiUp) lastPopupFrame_ = frame_;
    }
    return out;
  }
  if (view.screen != Screen::Playing || !view.hero || !view.section || !view.hero->underControl) {
    mode_ = Mode::Ground;
    return out;
  }
  const HeroSeen& hero = *view.hero;
  if (section_ != view.section.get()) {
    section_ = view.section.get();
    map_ = &MapFor(view);
    mode_ = Mode::Ground;
    banned_.clear();
    node_ = -1;
    huntFrames_ = 0;
    // The last section's elevators say nothing of where these are going.
    lastElevators_.clear();
  }
  float t = section_->tileSize;
  for (glm::vec2 e : view.enemies) {
    glm::vec2 d = (e - hero.feet) / t;
    if (std::abs(d.x) < kFireRange && std::abs(d.y) < kFireRange * 0.6f) out.fire = true;
    if (glm::length(d) < kSkillRange && frame_ - lastSkillFrame_ >= kSkillInterval) {
      out.skill = true;
      lastSkillFrame_ = frame_;
    }
    if (glm::length(d) < kSkillRange && frame_ - lastItemFrame_ >= kItemInterval) {
      out.item = kThrownItems[itemsPressed_++ % 2];
      lastItemFrame_ = frame_;
    }
  }
  if (hero.clinging) PressJump(out);
  if (mode_ == Mode::Air) {
    ++airFrames_;
    // A jump that lands where it left counts as time on that cell (an unseen wall).
    ++sameNodeFrames_;
    if (!hero.grounded) leftGround_ = true;
    if (edge_.dash && !dashed_ && leftGround_ && hero.velocity.y <= 0) {
      out.dash = true;
      dashed_ = true;
      dashFrames_ = static_cast<int>(hero.motion.dashSeconds * 60) + 3;
    }
    // Landed; or a jump that never left the ground (an enemy in the way, a press lost) is
    // planned again.
    if (hero.grounded && (leftGround_ || airFrames_ > 90)) {
      mode_ = Mode::Ground;
    } else if (!leftGround_ && edge_.jump) {
      // Still on the ground: the jump has not been taken yet (a crouch after a hard landing
      // swallows it); no running into the gap meanwhile.
      if (!hero.crouching) {
        PressJump(out);
        out.horizontal = launchDir_;
      }
      return out;
    } else {
      float dx = edge_.targetX - hero.feet.x;
      if (std::abs(dx) > hero.motion.runSpeed / 120.0f) out.horizontal = Sign(dx);
      // A dash goes the way the hero faces: no turning back until it is over.
      if (dashFrames_ > 0) {
        --dashFrames_;
        out.horizontal = launchDir_;
      }
      return out;
    }
  }
  if (hero.crouching) return out;
  if (hero.grounded && Dodge(view, hero, out)) return out;
  bool fighting = hero.grounded && Fight(view, hero, out);
  if (!fighting) FollowRoute(view, hero, out);
  return out;
}

bool BotPilot::Dodge(const BotView& view, const HeroSeen& hero, BotControls& out) {
  float t = section_->tileSize;
  const HeroMotion& m = hero.motion;
  auto inStrike = [&](float x, const StrikeSeen& s) {
    return std::abs(x - s.at.x) < s.radius + m.halfWidth + kStrikeMargin * t &&
           hero.feet.y < s.at.y + s.radius && hero.feet.y + m.height > s.at.y - s.radius;
  };
  for (const StrikeSeen& strike : view.strikes) {
    if (!inStrike(hero.feet.x, strike)) continue;
    // Out to the nearer side of its reach, unless a wall or another marked spot is there.
    float away = hero.feet.x >= strike.at.x ? 1.0f : -1.0f;
    float reach = strike.radius + m.halfWidth + kStrikeMargin * t;
    auto clear = [&](float dir) {
      float x = strike.at.x + dir * (reach + 0.5f * t);
      if (map_->Blocked({x, hero.feet.y + 0.1f})) return false;
      for (const StrikeSeen& other : view.strikes)
        if (&other != &strike && inStrike(x, other)) return false;
      return true;
    };
    if (!clear(away) && clear(-away)) away = -away;
    out.horizontal = away;
    out.fire = true;
    return true;
  }
  return false;
}

bool BotPilot::Fight(const BotView& view, const HeroSeen& hero, BotControls& out) {
  if (fightRest_ > 0) {
    --fightRest_;
    return false;
  }
  float t = section_->tileSize;
  const glm::vec2* nearest = nullptr;
  for (const glm::vec2& e : view.enemies) {
    glm::vec2 d = (e - hero.feet) / t;
    if (std::abs(d.x) < kHoldRange && std::abs(d.y) < kHoldHeight &&
        (!nearest || std::abs(e.x - hero.feet.x) < std::abs(nearest->x - hero.feet.x)))
      nearest = &e;
  }
  if (!nearest) {
    fightFrames_ = 0;
    return false;
  }
  if (++fightFrames_ > kMaxFightFrames) {
    fightFrames_ = 0;
    fightRest_ = kFightRestFrames;
    return false;
  }
  // Face it (the gun shoots ahead) and hold still.
  bool right = nearest->x > hero.feet.x;
  if (right != hero.facingRight) out.horizontal = right ? 1.0f : -1.0f;
  out.fire = true;
  return true;
}

void BotPilot::FollowRoute(const BotView& view, const HeroSeen& hero, BotControls& out) {
  std::string gateName = NextGate(view);
  const Maps::GateData* gate = gateName.empty() ? nullptr : section_->FindGate(gateName);
  if (!gate) {
    // No gate leads on (a boss's den ends the level with the boss): go after the enemies, or
    // across the map to find them.
    const glm::vec2* prey = nullptr;
    for (const glm::vec2& e : view.enemies)
      if (!prey || std::abs(e.x - hero.feet.x) < std::abs(prey->x - hero.feet.x)) prey = &e;
    float toward = prey ? prey->x : section_->rightSideMap.x;
    if (std::abs(toward - hero.feet.x) > kHoldRange * section_->tileSize * 0.5f)
      out.horizontal = Sign(toward - hero.feet.x);
    return;
  }
  bool hidden = std::find(view.hiddenGates.begin(), view.hiddenGates.end(), gate->name) !=
                view.hiddenGates.end();
  int goal = map_->NodeAt(gate->posPlayerIn);
  if (goal < 0) goal = map_->NearestNode(gate->posPlayerIn);
  int here = map_->NodeAt(hero.feet);
  if (here < 0) {
    // On a moving platform between its ends (the ride goes on), or somewhere the map does not
    // know, such as under an elevator's path: back to the nearest place it knows.
    if (edge_.move != BotMap::Move::Ride && !OnPlatform(view, hero)) {
      // Out from under a platform's path too: it would come down on the hero.
      int nearest = map_->NearestNode(hero.feet, true);
      if (nearest >= 0) out.horizontal = Sign(map_->Feet(nearest).x - hero.feet.x);
      if (++sameNodeFrames_ > kStuckFrames) {
        sameNodeFrames_ = 0;
        PressJump(out);
      }
    }
    return;
  }
  if (here != node_) {
    node_ = here;
    sameNodeFrames_ = 0;
  }
  auto route = map_->Route(here, goal, banned_);
  if (route.empty()) {
    // At the gate: walk into it (a hidden one opens when its arena is won).
    if (!hidden) out.horizontal = Sign(gate->posPlayerIn.x - hero.feet.x);
    if (here != goal && ++sameNodeFrames_ > kStuckFrames) {
      banned_.clear();
      sameNodeFrames_ = 0;
      PressJump(out);
    }
    return;
  }
  // Held back on one cell while enemies are about (an arena's walls are up): go and fight them,
  // for a while, however many cells that takes.
  if (huntFrames_ > 0 || sameNodeFrames_ > kHuntFrames) {
    const glm::vec2* prey = nullptr;
    for (const glm::vec2& e : view.enemies)
      if (std::abs(e.y - hero.feet.y) < kHuntHeight * section_->tileSize &&
          (!prey || std::abs(e.x - hero.feet.x) < std::abs(prey->x - hero.feet.x)))
        prey = &e;
    if (prey) {
      if (huntFrames_ == 0) huntFrames_ = kHuntFrames * 4;
      if (--huntFrames_ == 0) sameNodeFrames_ = 0;
      out.horizontal = Sign(prey->x - hero.feet.x);
      out.fire = true;
      return;
    }
    huntFrames_ = 0;
  }
  BotMap::Step step = route.front();
  const BotMap::Node& from = map_->nodes()[static_cast<size_t>(step.from)];
  edge_ = from.edges[static_cast<size_t>(step.edge)];
  const BotMap::Node& to = map_->nodes()[static_cast<size_t>(edge_.to)];
  // Enemies in sight (an arena's walls up) keep the hero where it is: not stuck.
  // Enemies in sight explain standing still (not stuck); waiting for an elevator too.
  bool waiting = false;
  if (++sameNodeFrames_ > kStuckFrames && !out.fire) {
    banned_.push_back(BotMap::Key(step.from, step.edge));
    sameNodeFrames_ = 0;
  }
  switch (edge_.move) {
    case BotMap::Move::Ride:
      // Stand on the platform until it reaches the other end.
      return;
    case BotMap::Move::Walk:
      if (to.elevator >= 0 && from.elevator != to.elevator &&
          !ElevatorAt(view, to.elevator, to.end, false))
        waiting = true;
      else
        out.horizontal = Sign(map_->Feet(edge_.to).x - hero.feet.x);
      break;
    case BotMap::Move::Arc: {
      if (to.elevator >= 0 && !ElevatorAt(view, to.elevator, to.end, true)) {
        waiting = true;
        break;
      }
      float dx = map_->Feet(step.from).x - hero.feet.x;
      if (std::abs(dx) > section_->tileSize * 0.3f) {
        out.horizontal = Sign(dx);
        break;
      }
      out.horizontal = Sign(edge_.targetX - hero.feet.x);
      launchDir_ = edge_.targetX >= hero.feet.x ? 1.0f : -1.0f;
      dashFrames_ = 0;
      if (edge_.jump) PressJump(out);
      mode_ = Mode::Air;
      airFrames_ = 0;
      leftGround_ = false;
      dashed_ = false;
      break;
    }
  }
  if (waiting) sameNodeFrames_ = 0;
}

}  // namespace Valdrin::Bot
