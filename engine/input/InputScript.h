#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class World;

// A timed list of control changes, one per line:
//   <frame> press <Button>      hold a button from that frame on
//   <frame> release <Button>    let it go
//   <frame> axis <Axis> <value> set an axis to a value in -1..1 (it stays until changed)
//   <frame> pointer down|move|up <id> <x> <y>
//                               a mouse (id 0) or finger (1, 2, ...) at canvas position x, y
//                               (1920 x 1080, y down), delivered just before that frame as a
//                               device's would be
// Frames count from 0, the first frame the script is played in. Blank lines and text after '#'
// are ignored. Lines may come in any order; changes of one frame apply in file order.
struct InputScript {
  enum class Kind { Press, Release, Axis, PointerDown, PointerMove, PointerUp };
  struct Event {
    std::uint64_t frame = 0;
    Kind kind = Kind::Press;
    std::string control;
    float value = 0;
    // Pointer lines: the pointer's id and canvas position.
    int pointer = 0;
    float x = 0, y = 0;

    bool IsPointer() const { return kind >= Kind::PointerDown; }
  };
  std::vector<Event> events;

  // The controls a script may name: buttons take press and release, axes take axis.
  struct Controls {
    std::vector<std::string_view> buttons;
    std::vector<std::string_view> axes;
  };
  static constexpr std::size_t kMaxBytes =
      32 * 1024 * 1024;  // about an hour of changes every frame
  static constexpr std::size_t kMaxLineLength = 1024;
  // Mouse 0 and up to 63 fingers at once.
  static constexpr int kMaxPointerId = 63;

  // Throw std::runtime_error naming the source, the line and the fault. With `controls`, every
  // control must be one of them, of the right kind (buttons for press/release, axes for axis).
  static InputScript Parse(std::string_view text, const std::string& source,
                           const Controls* controls = nullptr);
  // Reads a regular file of at most kMaxBytes (see engine::ReadTextFile), then parses it.
  static InputScript Load(const std::string& path, const Controls* controls = nullptr);
};

// Feeds a script into the World's Input, frame by frame, ahead of the Input latch. Pointer lines go
// to the pointer sink (the UI) at the end of the frame before theirs, where a device's pointer
// events fall, so they hit what that frame drew; without a sink they are skipped.
class InputScriptPlayer : public System {
 public:
  using PointerSink = std::function<void(const InputScript::Event&)>;

  explicit InputScriptPlayer(World& world) : world_(world) {}

  void Play(InputScript script);
  void SetPointerSink(PointerSink sink) { pointerSink_ = std::move(sink); }
  bool Finished() const { return next_ >= script_.events.size(); }
  std::uint64_t FramesPlayed() const { return frame_; }

  int Order() const override { return -200; }
  void EarlyUpdate() override;
  // The next frame's pointer lines, up to its first control line (file order is kept). Called by
  // InputScriptPointers, after every other system's end of frame.
  void DeliverPointers();

 private:
  void Apply(const InputScript::Event& e);

  World& world_;
  PointerSink pointerSink_;
  InputScript script_;
  size_t next_ = 0;
  std::uint64_t frame_ = 0;
  bool playing_ = false;
};

// Delivers the script's pointer lines between frames: last in the end of the frame, where the
// front end's pointer events come in.
class InputScriptPointers : public System {
 public:
  explicit InputScriptPointers(World& world) : world_(world) {}
  int Order() const override { return 1000; }
  void EndFrame() override;

 private:
  World& world_;
};

}  // namespace engine
