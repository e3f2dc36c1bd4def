#pragma once

#include <string_view>

namespace engine {

// The usual easing curves: f(0) = 0, f(1) = 1; Back overshoots, Bounce and Elastic wobble.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Eased progress for t in 0..1 (t is clamped).
float Evaluate(Ease ease, float t);
std::string_view EaseName(Ease ease);
// By name ("OutBack"); false when unknown.
bool ParseEase(std::string_view name, Ease& out);

}  // namespace engine
