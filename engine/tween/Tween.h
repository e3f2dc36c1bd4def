#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Color.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Tweens;

enum class LoopType {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every other loop runs backwards
  Incremental,  // each loop continues from where the last one ended
};

// Handle to a running tween: a slot id plus a generation, so it stays safe to use (and simply does
// nothing) once the tween has finished or was killed. Setters return the handle for chaining:
//   tweens.AnchorPos(rect, {0, 0}, 0.6f).SetEase(Ease::OutBack).SetUnscaled().OnComplete(done);
// A handle is valid as long as its World.
class Tween {
 public:
  Tween() = default;

  Tween SetEase(Ease ease) const;
  Tween SetDelay(float seconds) const;
  // count -1 loops forever.
  Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
  // Runs on real time, untouched by the time scale (windows animate while the game is paused).
  Tween SetUnscaled(bool unscaled = true) const;
  // Rounds the animated values to whole units.
  Tween SetSnapping(bool snapping = true) const;
  // The end value is an offset from the start value.
  Tween SetRelative(bool relative = true) const;
  // Starts from this value instead of the current one, which the target takes at once.
  Tween From(float value) const;
  Tween From(glm::vec2 value) const;
  Tween From(glm::vec3 value) const;
  Tween From(const Color& value) const;
  // Also stops (without callbacks) when this object is destroyed; for callbacks that use an
  // object other than the target.
  Tween SetLink(const Object& object) const;
  // Runs after the tween's last update, unless its target (or link) is gone.
  Tween OnComplete(std::function<void()> callback) const;
  // Runs after each update that changed the value.
  Tween OnUpdate(std::function<void()> callback) const;

  bool IsActive() const;
  bool IsPlaying() const;
  explicit operator bool() const { return IsActive(); }
  // Seconds played, loops included (delay excluded).
  float Elapsed() const;

  void Pause() const;
  void Play() const;
  // With `complete` the target jumps to its end value and OnComplete runs.
  void Kill(bool complete = false) const;
  void Complete() const { Kill(true); }

  friend bool operator==(const Tween&, const Tween&) = default;

 private:
  friend class Tweens;
  Tween(Tweens* owner, std::uint32_t index, std::uint32_t generation)
      : owner_(owner), index_(index), generation_(generation) {}

  Tweens* owner_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
