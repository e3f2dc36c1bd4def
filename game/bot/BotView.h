#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "game/level/SectionData.h"

// What the autoplay bot is given each frame: only what a player sees on screen (the map, the
// hero and how it moves, enemies, pickups, elevators, the window on top) and nothing it could
// use to change the game. The game fills it (game/wiring/BotEyes); the bot answers with controls.
namespace Valdrin::Bot {

// How the hero moves, in world units and seconds, as a player learns it by playing.
struct HeroMotion {
  float runSpeed = 20;
  float jumpSpeed = 80;
  // The leap off a cling wall.
  float clingJumpSpeed = 100;
  // Downward acceleration (positive).
  float gravity = 196.2f;
  float halfWidth = 1.2f;
  float height = 8;
  // The dash: straight ahead at this speed for this long, neither rising nor falling.
  float dashSpeed = 100;
  float dashSeconds = 0.2f;
};

struct HeroSeen {
  glm::vec2 feet{0, 0};
  glm::vec2 velocity{0, 0};
  bool grounded = false;
  bool clinging = false;
  // Crouched after a hard landing: it can neither run nor jump until it stands up.
  bool crouching = false;
  bool facingRight = true;
  // False while a gate walks the hero or the hero is frozen: the controls do nothing then.
  bool underControl = false;
  int hp = 0;
  int hpMax = 0;
  HeroMotion motion;
};

// A blow marked on the ground before it lands (a giant leg's glowing spot): whoever is within
// `radius` of `at` when it comes down is hit.
struct StrikeSeen {
  glm::vec2 at{0, 0};
  float radius = 0;
};

enum class Screen {
  // No level on screen yet (loading, a transition), or it ended.
  Waiting,
  Playing,
  // A window asks for an answer.
  Popup,
  Over,
};

enum class PopupKind { None, HeroTrial, BoosterChoice, Other };

struct BotView {
  Screen screen = Screen::Waiting;
  PopupKind popup = PopupKind::None;
  // The booster choice as it shows: whether a card is switched on (its "Continue" button is
  // shown then), and whether the keyboard focus is on that button.
  bool boosterCardOn = false;
  bool continueFocused = false;
  // The section on screen and the level's sections in order.
  std::shared_ptr<const Maps::SectionData> section;
  std::vector<std::string> levelSections;
  // The maps of the level's sections, as the player learns them (null when unknown).
  std::vector<std::shared_ptr<const Maps::SectionData>> levelMaps;
  std::optional<HeroSeen> hero;
  // Living enemies and pickups lying about, by their feet.
  std::vector<glm::vec2> enemies;
  std::vector<glm::vec2> pickups;
  std::vector<StrikeSeen> strikes;
  // The top centre of each elevator's platform, in the order of the section's elevators.
  std::vector<glm::vec2> elevators;
  // Names of the section's gates that are hidden (an arena's gate before the fight is won).
  std::vector<std::string> hiddenGates;
  // Once Over: whether the level was won, and the stars the end screen shows.
  bool won = false;
  int stars = 0;
};

// The controls the bot holds this frame, as a player's fingers would.
struct BotControls {
  float horizontal = 0;
  bool fire = false;
  bool jump = false;
  bool dash = false;
  bool skill = false;
  // The item button pressed this frame (an index into Controls::kItems), or -1.
  int item = -1;
  bool uiSubmit = false;
  bool uiCancel = false;
  // Moves the keyboard focus of a window, as the arrow keys do.
  bool uiUp = false;
  bool uiDown = false;
};

}  // namespace Valdrin::Bot
