#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/config/EnumNames.h"

namespace engine {
class GameObject;
class Random;
class Transform;
}  // namespace engine

namespace Tessary::Utilities {

// Delayed actions and small conversion helpers shared by every part of the game.
class Extentions {
 public:
  using Action = std::function<void()>;

  static constexpr std::string_view STR_KEY = "k";
  static constexpr std::string_view kSpawnPool = "SpawnObj";
  static constexpr std::string_view kDamageTextTemplate = "DamageText";

  // Runs `callback` after `time` seconds of scaled game time, as a routine of `mono`. Nothing
  // happens when mono's object is inactive; the action is dropped if the object is deactivated or
  // destroyed first. The handle is empty when nothing was started.
  static engine::RoutineHandle StartDelayAction(engine::Behaviour* mono, float time, Action callback);
  // The same on real time, which runs on while the game is paused.
  static engine::RoutineHandle StartDelayActionUnscaleTime(engine::Behaviour* mono, float time, Action callback);
  // Runs `callback` at the end of this frame, after the draw list is built.
  static engine::RoutineHandle StartActionEndOfFrame(engine::Behaviour* mono, Action callback);

  // The routines behind the three starters, for callers that start them on their own.
  static engine::Routine Delay(Action callback, float time);
  static engine::Routine DelayUnscaleTime(Action callback, float time);
  static engine::Routine DelayEndOfFrame(Action callback);

  // Where a floating damage number appears: x shifted by [-4, 4], y by [1, 3], z unchanged.
  static glm::vec3 SpawnTextPosition(glm::vec3 position, engine::Random& random);
  // Takes a damage number from the pool "SpawnObj" at SpawnTextPosition, with no rotation. Null
  // when there is no World or the template is not registered.
  static engine::GameObject* SpawnText(glm::vec3 position, std::string_view textTemplate = kDamageTextTemplate);

  // Shuffles in place with the operating system's cryptographic generator and returns the list.
  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& list) {
    size_t n = list.size();
    while (n > 1) {
      size_t k = CryptoIndexBelow(n);
      --n;
      std::swap(list[k], list[n]);
    }
    return list;
  }

  // The target's x and z with tf's y.
  static glm::vec3 GetLookHorizontalPosition(const engine::Transform& tf, const engine::Transform& target);
  static glm::vec3 GetLookHorizontalPosition(const engine::Transform& tf, glm::vec3 target);
  static glm::vec3 GetWorldPosition(const engine::Transform& rect);
  // angle modulo 360 with the sign of angle, then minus 360 above 180: 270 gives -90, -270 stays.
  static float WrapAngle(float angle);
  static std::string ToDictKey(int value);
  // Throws std::invalid_argument when the text after the first character is not an integer.
  static int DictKeyToInt(std::string_view key);
  static bool NotEquals(std::string_view a, std::string_view b) { return a != b; }
  // The member whose name matches, ignoring case; empty when none does.
  template <Valdrin::NamedEnum E>
  static std::optional<E> ToEnum(std::string_view value) {
    return Valdrin::ParseEnum<E>(value, true);
  }

  // Invariant culture: "," between thousands, "." before decimals. 999,999 / 2M / 2.50M / 1.50B.
  static std::string ToShortString(std::int64_t number);
  static std::string ToShortString(int number) { return ToShortString(static_cast<std::int64_t>(number)); }
  // Truncates toward zero first.
  static std::string ToShortString(float number);
  // Total hours, minutes and seconds as "HH:MM:SS" (hours keep growing past 24).
  static std::string GetFormattedTimerShort(std::chrono::duration<double> span);
  // The world point at the centre of the main camera's view, z = 0 (the origin without a camera).
  static glm::vec3 GetScreenCenter();

 private:
  // Uniform index in [0, n) from cryptographic random bytes, by rejection so no index is favoured.
  static size_t CryptoIndexBelow(size_t n);
};

}  // namespace Tessary::Utilities
