#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/tween/Ease.h"

namespace engine {

// What a curve animates on its object. Position is the anchored position of a UI rectangle (the
// local position when the object has none); rotation is the local z-rotation in degrees; alpha goes
// to a canvas group, else a UI graphic, else a sprite renderer; colour to a UI graphic or a sprite
// renderer; active switches the object on while the value is above 0.5.
enum class AnimProperty { Position, Scale, Rotation, Alpha, Color, Active };

struct Keyframe {
  float time = 0;
  glm::vec4 value{0};
  // Easing from this key to the next (ignored by Active, which steps).
  Ease ease = Ease::Linear;
};

// One property of one object below the animator: `path` is a child path ("Panel/Icon"), empty
// for the animator's own object. Keys are kept in time order.
struct AnimCurve {
  std::string path;
  AnimProperty property = AnimProperty::Position;
  std::vector<Keyframe> keys;

  AnimCurve& Key(float time, glm::vec4 value, Ease ease = Ease::Linear);
  AnimCurve& Key(float time, float value, Ease ease = Ease::Linear) {
    return Key(time, glm::vec4(value), ease);
  }
  glm::vec4 Sample(float time) const;
};

// Keyframed curves played by an animator state.
struct AnimClip {
  std::string name;
  bool loop = false;
  // Seconds; 0 means "up to the last key".
  float length = 0;
  // Position, scale and rotation keys are taken relative to the object's rest pose (the pose it had
  // when the animator first touched it): an offset, a factor and an added angle. Decorations placed
  // anywhere in a map sway about their own place this way.
  bool relative = false;
  std::vector<AnimCurve> curves;

  AnimCurve& Curve(std::string path, AnimProperty property);
  float Length() const;
};

}  // namespace engine
