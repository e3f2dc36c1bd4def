#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/System.h"

namespace engine {

class World;

// Writes what the game's controls read, frame by frame, as an input script (InputScript's format):
// a line for each change of a button's held state or an axis's value, so playing the script back
// gives every frame the same controls. Runs right after the Input latch, so it sees the frame's
// reading whatever wrote it (devices, on-screen controls fed into Input, another script). Only the
// named controls are kept: the script's reader knows no others.
class InputRecorder : public System {
 public:
  explicit InputRecorder(World& world) : world_(world) {}

  void Start(std::set<std::string, std::less<>> controls);
  bool Recording() const { return recording_; }
  std::uint64_t FramesRecorded() const { return frame_; }
  // A pointer event that came in before the frame about to be recorded: a "pointer" line
  // (InputScript's format). `phase` is down, move or up.
  void RecordPointer(std::string_view phase, int pointerId, float x, float y);
  // The lines so far (no header).
  const std::string& Lines() const { return lines_; }

  int Order() const override { return -99; }
  void EarlyUpdate() override;

 private:
  World& world_;
  bool recording_ = false;
  std::set<std::string, std::less<>> controls_;
  std::map<std::string, bool, std::less<>> buttons_;
  std::map<std::string, float, std::less<>> axes_;
  std::uint64_t frame_ = 0;
  std::string lines_;
};

}  // namespace engine
