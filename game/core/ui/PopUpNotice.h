#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/core/ui/Window.h"

namespace engine {
class Text;
}

namespace Tessary::UI {

// A short message popup ("Not enough currency", "No Ad to load!") that closes itself after 5
// seconds of game time or from its button.
class PopUpNotice : public Window {
 public:
  static constexpr std::string_view kNoAdsText = "No Ad to load!";

  engine::Ref<engine::Text> content;
  std::function<void()> onClose;

  void InitContentNotice(std::string text);
  void InitNoAdsNotice(std::function<void()> onCloseAction);
  // Closes every popup, then runs onClose when set.
  void BackBtn();
  bool OnBack() override {
    BackBtn();
    return true;
  }

 protected:
  void OnEnable() override;
};

}  // namespace Tessary::UI
