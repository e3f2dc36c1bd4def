#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/ui/Window.h"

namespace Tessary::Data {
class DataManager;
}

namespace Valdrin::UI {

class LevelInformation;

// Reports a lost level: what was picked up during the attempt (already credited when picked up)
// and the quest lines, none achieved. Continue shows an interstitial and goes home.
class MenuLose : public Tessary::UI::Window {
 public:
  engine::Ref<LevelInformation> levelInformation;
  std::string coinSprite = "ui.currency.coin";
  std::string mysticScrollSprite = "ui.currency.mysticScroll";
  engine::Ref<Tessary::Data::DataManager> data;

  void OnContinueButtonClick();
  bool OnBack() override {
    OnContinueButtonClick();
    return true;
  }

 protected:
  void OnEnable() override;

 private:
  bool closing_ = false;
};

}  // namespace Valdrin::UI
