#pragma once

#include <any>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Valdrin::UI {

// The coin and mystic-scroll balances on a menu. Follows every change posted on the event bus
// while enabled; its add button leads to the shop.
class CurrencyBar : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> coinText;
  engine::Ref<engine::Text> mysticText;

  void SetCurrencyValue(int mystic, int coin);
  void OnChangeCoin(engine::Component* sender, const std::any& data);
  void OnChangeMystic(engine::Component* sender, const std::any& data);
  void AddButtonClick();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Valdrin::UI
