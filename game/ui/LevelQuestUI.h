#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Valdrin::UI {

// One quest line of the level information panel: its state mark and its text.
class LevelQuestUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> stateImage;
  engine::Ref<engine::Text> questDescriptionText;

  void InitQuestValue(const std::string& stateSprite, const std::string& questDescription);
};

}  // namespace Valdrin::UI
