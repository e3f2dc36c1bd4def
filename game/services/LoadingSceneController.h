#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Slider;
class Text;
class World;
struct SceneLoad;
}  // namespace engine

namespace ThirdPartySDK {

// The game's first screen. It loads `nextSceneName` in the background with its activation held
// back while the bar fills over `duration` seconds (time the advertising and analytics services,
// started with it, use to load and to fetch the remote switch), then shows the app-open ad when
// remote configuration and the advertising rules allow, and lets the main scene take over when
// the ad closes, or 3 s after the bar filled if it never says so.
class LoadingSceneController : public engine::Behaviour {
 public:
  static constexpr std::string_view kScene = "Loading";

  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> processPercentTxt;
  engine::Ref<engine::GameObject> endProcessPanel;
  std::string nextSceneName = "Game";
  float duration = 5;
  std::shared_ptr<engine::SceneLoad> asyncOperation;
  bool aoaClosed = false;

  // Registers the scene "Loading": the loading screen, releasing `nextScene` when done.
  static void Register(engine::World& world, std::string nextScene);
  // "Loading {0}%" of a bar value, to the nearest percent (an exact half to the even one).
  static std::string PercentText(float value);

  engine::Routine RunProgessScene();
  void ShowAOAOnEndProcess();
  void OnCloseAOA();

 protected:
  void Start() override;
};

}  // namespace ThirdPartySDK
