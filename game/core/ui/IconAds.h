#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace Tessary::UI {

// Marks an advertisement icon; shows its image whenever the icon is enabled.
class IconAds : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> image;

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace Tessary::UI
