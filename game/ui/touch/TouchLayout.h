#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/System.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/Display.h"

namespace engine {
class World;
}

namespace Valdrin::UI {

// One control of the gameplay screen that the player may move and resize.
struct TouchControlInfo {
  // Its name in saved layouts (the control it drives).
  std::string_view id;
  // Its object under the gameplay screen's root.
  std::string_view hudObject;
  // What the layout editor calls it.
  std::string_view label;
  // The picture the editor shows for it.
  std::string_view sprite;
  glm::vec2 size;
  // Its place in the default layout (canvas units, centre).
  glm::vec2 defaultCenter;
};

// Every movable control, in the order the editor steps through them.
std::span<const TouchControlInfo> TouchControlInfos();
const TouchControlInfo* FindTouchControl(std::string_view id);
// The pause button keeps its corner when the layout is mirrored: the top left is the quest
// button's.
inline constexpr std::string_view kPauseControl = "Pause";
inline constexpr std::string_view kJoystickControl = "Joystick";

// The sizes of the controls and the quest button, which stays put.
const engine::ControlLayoutRules& TouchLayoutRules();
engine::ControlLayout DefaultTouchLayout();
// Mirrors the layout for left-handed play (the pause button stays).
void MirrorTouchLayout(engine::ControlLayout& layout);

// The touch switches of the settings popup.
struct TouchSettings {
  // Unset: floating on touch screens only.
  std::optional<bool> floatingJoystick;
  bool slideBetweenButtons = false;
  // A short buzz on each press of an on-screen button (when vibration is on).
  bool vibrateOnPress = true;
  bool operator==(const TouchSettings&) const = default;
};

// The player's on-screen controls: one layout per screen orientation and the touch switches, kept
// in their own file in the data folder (written whole or not at all). A file that cannot be read,
// or a layout in it that breaks the rules (a control off the screen, on top of another), is
// reported (Message) and gives the defaults; the file is left as it is until the next save.
class TouchLayoutStore : public engine::Service {
 public:
  static constexpr std::string_view kFileName = "touch-controls.json";
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;

  // Kept in memory only (tests, and worlds without a data folder).
  explicit TouchLayoutStore(engine::World& world);
  // Reads `path` when it exists; saves go there.
  TouchLayoutStore(engine::World& world, std::string path);

  const engine::ControlLayout& Layout(engine::ScreenOrientation orientation) const;
  // The layout of the orientation the screen has now.
  const engine::ControlLayout& Current() const;
  engine::ScreenOrientation CurrentOrientation() const;
  // Keeps a layout the rules accept and saves; returns false (and keeps the old one) otherwise.
  bool SetLayout(engine::ScreenOrientation orientation, engine::ControlLayout layout);

  const TouchSettings& Settings() const { return settings_; }
  bool FloatingJoystick() const;
  // Applies the switches at once (slide between buttons is the UI's) and saves.
  void SetSettings(const TouchSettings& settings);

  // Counts every change, so screens showing a layout know when to show it again.
  int Revision() const { return revision_; }
  // What went wrong reading the file, for the player; empty when nothing did.
  const std::string& Message() const { return message_; }
  const std::string& Path() const { return path_; }
  // Called after each save reached the file (the browser copies its data folder then).
  std::function<void()> afterWrite;

 private:
  void Load();
  void Save();
  void Report(std::string message);

  engine::World& world_;
  std::string path_;
  engine::ControlLayout landscape_;
  engine::ControlLayout portrait_;
  TouchSettings settings_;
  int revision_ = 0;
  std::string message_;
};

}  // namespace Valdrin::UI
