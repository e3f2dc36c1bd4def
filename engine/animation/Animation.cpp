/*
 * Evaluates keyed timelines at a given time: a binary search finds the key in force, and the
 * numeric timelines then blend it towards the following key. The search needs keys sorted by time,
 * and the Sample methods need at least one key.
 */
#include "engine/animation/Animation.h"

#include <algorithm>

namespace engine {

namespace {

// Index of the last key at or before `time`, or -1 before the first key.
template <class Keys>
int KeyBefore(const Keys& keys, float time) {
  // Finds the first key later than `time` and steps back one. With keys at 0, 1, 1 and 2, a time
  // of 1 gives index 2, so the last of equal keys wins.
  auto it = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const auto& key) { return t < key.time; });
  return static_cast<int>(it - keys.begin()) - 1;
}

template <class Keys>
float Progress(const Keys& keys, int i, float time) {
  const auto& k = keys[i];
  // A stepped key holds its value right up to the next key's time.
  if (k.curve == Curve::Stepped) return 0;
  float span = keys[i + 1].time - k.time;
  return span > 0 ? (time - k.time) / span : 1;
}

}  // namespace

void BoneTimeline::Sample(float time, float& a, float& b) const {
  int i = KeyBefore(keys, time);
  if (i < 0) i = 0;
  const Key& k = keys[i];
  if (i + 1 >= static_cast<int>(keys.size()) || time < k.time) {
    a = k.a;
    b = k.b;
    return;
  }
  float t = Progress(keys, i, time);
  const Key& n = keys[i + 1];
  a = k.a + (n.a - k.a) * t;
  b = k.b + (n.b - k.b) * t;
}

Color ColorTimeline::Sample(float time) const {
  int i = KeyBefore(keys, time);
  if (i < 0) i = 0;
  const Key& k = keys[i];
  if (i + 1 >= static_cast<int>(keys.size()) || time < k.time) return k.color;
  return Lerp(k.color, keys[i + 1].color, Progress(keys, i, time));
}

float ConstraintTimeline::Sample(float time) const {
  int i = KeyBefore(keys, time);
  if (i < 0) i = 0;
  const Key& k = keys[i];
  if (i + 1 >= static_cast<int>(keys.size()) || time < k.time) return k.mix;
  return k.mix + (keys[i + 1].mix - k.mix) * Progress(keys, i, time);
}

// An empty key list is fine here: the index is -1 and the result null.
const AttachmentTimeline::Key* AttachmentTimeline::At(float time) const {
  int i = KeyBefore(keys, time);
  return i < 0 ? nullptr : &keys[i];
}

}  // namespace engine
