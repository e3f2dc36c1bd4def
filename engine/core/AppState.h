#pragma once

#include <string_view>

#include "engine/core/Multicast.h"
#include "engine/core/System.h"

namespace engine {

class World;

enum class AppState { Foreground, Background };

constexpr std::string_view AppStateName(AppState state) {
  return state == AppState::Foreground ? "Foreground" : "Background";
}

// The application foreground/background notifier. The front end reports the window's focus and
// minimise events; only real changes reach the listeners, so a focus event that follows a restore
// is not a second return to the foreground. A run starts in the foreground.
class AppStateNotifier : public Service {
 public:
  explicit AppStateNotifier(World&) {}

  Multicast<AppState> AppStateChanged;

  void Report(AppState state) {
    if (state == current_) return;
    current_ = state;
    AppStateChanged.Invoke(state);
  }
  AppState Current() const { return current_; }

 private:
  AppState current_ = AppState::Foreground;
};

}  // namespace engine
