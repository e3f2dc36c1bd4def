#pragma once

#include "engine/core/Ref.h"
#include "game/core/ui/Window.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Valdrin::UI {

// The bar over the home menu after a win of one of the first levels: it fills toward a hero
// reward and, once full, unlocks Nova (made the current hero, with its default gun).
class PopupProcessReward : public Tessary::UI::Window {
 public:
  engine::Ref<engine::Image> progess;
  engine::Ref<engine::Text> percenText;
  engine::Ref<engine::GameObject> tapToContinue;
  engine::Ref<engine::GameObject> rewardItem;
  engine::Ref<engine::GameObject> processRoot;
  engine::Ref<engine::GameObject> claimBtn;

  void InitProcess(int startPoint, int endPoint);
  void RunProgess(int startPoint, int endPoint);
  void UpdatePercentText(float value);
  static float GetProgessValue(int startPoint, int endPoint, int currentPoint);
  void OnClickBackBtn();
  bool OnBack() override {
    OnClickBackBtn();
    return true;
  }
};

}  // namespace Valdrin::UI
