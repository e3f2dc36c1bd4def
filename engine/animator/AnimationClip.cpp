/*
 * Keeps each curve's keys in time order and samples them by finding the two keys around a time and
 * blending with the earlier key's ease.
 */
#include "engine/animator/AnimationClip.h"

#include <algorithm>

namespace engine {

// A key at a time already in use goes after the existing one, so two keys at one time form a jump.
AnimCurve& AnimCurve::Key(float time, glm::vec4 value, Ease ease) {
  Keyframe key{time, value, ease};
  auto at = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  keys.insert(at, key);
  return *this;
}

glm::vec4 AnimCurve::Sample(float time) const {
  if (keys.empty()) return glm::vec4(0);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The early returns leave a time strictly inside the key range, so both `next` and its
  // predecessor exist.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  if (property == AnimProperty::Active) return a.value;
  float span = b.time - a.time;
  // With keys at 1 and 3, time 1.5 gives t = 0.25.
  float t = span > 0 ? (time - a.time) / span : 1;
  return a.value + (b.value - a.value) * Evaluate(a.ease, t);
}

// The reference is valid only until `curves` grows again.
AnimCurve& AnimClip::Curve(std::string path, AnimProperty property) {
  AnimCurve& c = curves.emplace_back();
  c.path = std::move(path);
  c.property = property;
  return c;
}

float AnimClip::Length() const {
  if (length > 0) return length;
  float last = 0;
  for (const AnimCurve& c : curves)
    if (!c.keys.empty()) last = std::max(last, c.keys.back().time);
  return last;
}

}  // namespace engine
