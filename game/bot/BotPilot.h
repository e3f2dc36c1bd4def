#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/bot/BotMap.h"
#include "game/bot/BotView.h"

namespace Valdrin::Bot {

// The autoplay bot's decisions, one frame at a time: it answers the windows that ask, heads for
// the gate that leads towards the level's last one (by the level's sections and their gates),
// follows its route cell by cell (walking, jumping where the jump was found to land, waiting
// for elevators), stops to shoot enemies ahead and uses the skill when they come close.
class BotPilot {
 public:
  BotControls Decide(const BotView& view);

  // The gate of `section` to take next towards the level's end (its name; empty when none leads
  // there): the one that ends the level, else the first step of the fewest crossings to it.
  static std::string NextGate(const BotView& view);

  // The answer to the window on screen, as one press of its controls.
  static BotControls AnswerPopup(const BotView& view);

  // Whether a hero can step onto an elevator's platform now at `now`, last seen moving along
  // `heading`, at its start (end 0) or end (1): within `tolerance` of that end, and with
  // `leaving` (a jump onto it) also on its way out again.
  static bool Boardable(const Maps::ElevatorData& data, glm::vec2 now, glm::vec2 heading, int end,
                        bool leaving, float tolerance);

 private:
  enum class Mode { Ground, Air };

  BotMap& MapFor(const BotView& view);
  void FollowRoute(const BotView& view, const HeroSeen& hero, BotControls& out);
  bool Fight(const BotView& view, const HeroSeen& hero, BotControls& out);
  // Out of the reach of a strike marked on the ground.
  bool Dodge(const BotView& view, const HeroSeen& hero, BotControls& out);
  BotControls Choose(const BotView& view);
  bool ElevatorAt(const BotView& view, int elevator, int end, bool leaving) const;
  // Standing on an elevator's platform (wherever it is on its way).
  bool OnPlatform(const BotView& view, const HeroSeen& hero) const;
  void PressJump(BotControls& out);

  std::map<std::string, std::unique_ptr<BotMap>> maps_;
  const Maps::SectionData* section_ = nullptr;
  BotMap* map_ = nullptr;
  Mode mode_ = Mode::Ground;
  BotMap::Edge edge_;
  int airFrames_ = 0;
  bool leftGround_ = false;
  bool dashed_ = false;
  int dashFrames_ = 0;
  float launchDir_ = 1;
  int frame_ = 0;
  int lastJumpFrame_ = -100;
  int lastSkillFrame_ = -1000;
  int lastItemFrame_ = -1000;
  int itemsPressed_ = 0;
  int lastPopupFrame_ = -100;
  // Stuck: frames on the same node without getting anywhere, and the moves given up on.
  int node_ = -1;
  int sameNodeFrames_ = 0;
  std::vector<long long> banned_;
  int fightFrames_ = 0;
  // Frames left of going after the enemies that hold the hero back.
  int huntFrames_ = 0;
  int fightRest_ = 0;
  // The elevators' platforms the frame before: which way each is going.
  std::vector<glm::vec2> lastElevators_;
};

}  // namespace Valdrin::Bot
