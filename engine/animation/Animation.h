#pragma once

#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// A user event declared by a skeleton, with the default values of its payload.
struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

// An event keyed in an animation; values start from the declaration and may be overridden per key.
struct Event {
  const EventData* data = nullptr;
  float time = 0;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;

  const std::string& Name() const { return data->name; }
};

// How a key moves to the next one.
enum class Curve { Linear, Stepped };

enum class BoneProperty { Rotate, Translate, Scale };

// Keys of one bone property. Rotation uses `a` (degrees, interpolated as written, so a key of 360
// spins once); translation and scale use (a, b) as (x, y).
struct BoneTimeline {
  struct Key {
    float time = 0;
    float a = 0, b = 0;
    Curve curve = Curve::Linear;
  };
  BoneProperty property = BoneProperty::Rotate;
  int bone = 0;
  std::vector<Key> keys;  // sorted by time, never empty

  // Before the first key the first key holds; after the last, the last.
  void Sample(float time, float& a, float& b) const;
};

struct ColorTimeline {
  struct Key {
    float time = 0;
    Color color;
    Curve curve = Curve::Linear;
  };
  int slot = 0;
  std::vector<Key> keys;

  Color Sample(float time) const;
};

// Switches a slot's attachment; an empty name hides the slot.
struct AttachmentTimeline {
  struct Key {
    float time = 0;
    std::string name;
  };
  int slot = 0;
  std::vector<Key> keys;

  // The key in force at `time`; null before the first key.
  const Key* At(float time) const;
};

// Keys of an aim constraint's mix (0 off, 1 fully aimed).
struct ConstraintTimeline {
  struct Key {
    float time = 0;
    float mix = 0;
    Curve curve = Curve::Linear;
  };
  int constraint = 0;
  std::vector<Key> keys;

  float Sample(float time) const;
};

struct Animation {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<ColorTimeline> colors;
  std::vector<AttachmentTimeline> attachments;
  std::vector<ConstraintTimeline> constraints;
  std::vector<Event> events;  // sorted by time
};

}  // namespace engine
