#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/SkeletonData.h"
#include "engine/core/Multicast.h"

namespace engine {

class Skeleton;

// Mix durations between pairs of animations, with a default for the others.
class AnimationStateData {
 public:
  AnimationStateData() = default;
  explicit AnimationStateData(std::shared_ptr<const SkeletonData> data);

  float defaultMix = 0;
  void SetMix(const Animation* from, const Animation* to, float duration);
  // False when either animation is not in the skeleton data.
  bool SetMix(std::string_view from, std::string_view to, float duration);
  float GetMix(const Animation* from, const Animation* to) const;
  const SkeletonData* Data() const { return data_.get(); }

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::map<std::pair<const Animation*, const Animation*>, float> mixes_;
};

// One animation placed on a track. Entries are shared: a caller may keep one as long as it likes;
// once the entry has ended the state forgets it and changing its fields does nothing.
class TrackEntry : public std::enable_shared_from_this<TrackEntry> {
 public:
  const Animation* animation = nullptr;
  int trackIndex = 0;
  bool loop = false;
  // Seconds of the previous entry's track time before this one starts (queued entries), or
  // before it plays at all (an entry placed on an empty track).
  float delay = 0;
  float trackTime = 0;
  // A track whose entry passes trackEnd without a queued entry is emptied (empty animations).
  float trackEnd = std::numeric_limits<float>::max();
  float timeScale = 1;
  float alpha = 1;
  float mixDuration = 0;
  float mixTime = 0;
  // While the mix into the next entry is below these, this entry's attachment keys (and events)
  // still apply.
  float attachmentThreshold = 0;
  float eventThreshold = 0;

  Multicast<TrackEntry&> onStart;
  Multicast<TrackEntry&> onEnd;
  // Each time the animation reaches its end: every loop, or once when it does not loop.
  Multicast<TrackEntry&> onComplete;
  Multicast<TrackEntry&, const Event&> onEvent;

  const std::shared_ptr<TrackEntry>& MixingFrom() const { return mixingFrom_; }
  const std::shared_ptr<TrackEntry>& Next() const { return next_; }
  float AnimationTime() const;
  float Duration() const;
  bool IsComplete() const { return trackTime >= Duration(); }
  // 0 when the mix in has just begun, 1 once done (or without a mix).
  float MixProgress() const;

 private:
  friend class AnimationState;
  // Keeps the animation (and its events) valid for callers who keep the entry.
  std::shared_ptr<const AnimationStateData> data_;
  std::shared_ptr<TrackEntry> mixingFrom_;
  std::shared_ptr<TrackEntry> next_;
  float appliedTrackTime_ = -1;  // track time at the last Apply; -1 before the first
  bool started_ = false;
  bool ended_ = false;
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

// Plays animations on numbered tracks, lower tracks first, each one posing over the ones below it.
// Update advances time; Apply poses a skeleton and fires the callbacks of that frame. Callbacks
// run after the state has finished changing, so they may set or clear animations themselves.
class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const AnimationStateData> data);

  const AnimationStateData& Data() const { return *data_; }
  float timeScale = 1;

  void Update(float deltaSeconds);
  void Apply(Skeleton& skeleton);

  // Replaces what the track shows, mixing out of it; queued entries are dropped. Null when the
  // animation is missing.
  TrackEntryPtr SetAnimation(int track, const Animation* animation, bool loop);
  TrackEntryPtr SetAnimation(int track, std::string_view animationName, bool loop);
  // Queues behind the last entry of the track. A delay of 0 or less starts it when the previous
  // entry completes (its current loop), less its mix, plus the delay.
  TrackEntryPtr AddAnimation(int track, const Animation* animation, bool loop, float delay);
  TrackEntryPtr AddAnimation(int track, std::string_view animationName, bool loop, float delay);
  // Mixes the track out to nothing over `mixDuration`, then empties it.
  TrackEntryPtr SetEmptyAnimation(int track, float mixDuration);
  TrackEntryPtr AddEmptyAnimation(int track, float mixDuration, float delay);
  void ClearTrack(int track);
  void ClearTracks();

  // Null when the track is empty.
  TrackEntry* GetCurrent(int track) const;
  int TrackCount() const { return static_cast<int>(tracks_.size()); }
  static const Animation& EmptyAnimation();

  // Listeners of every entry, called after the entry's own.
  Multicast<TrackEntry&> onStart;
  Multicast<TrackEntry&> onEnd;
  Multicast<TrackEntry&> onComplete;
  Multicast<TrackEntry&, const Event&> onEvent;

 private:
  enum class Notice { Start, End, Complete, Event };
  struct Queued {
    Notice notice;
    TrackEntryPtr entry;
    const Event* event;
  };

  TrackEntryPtr NewEntry(int track, const Animation* animation, bool loop, const TrackEntry* last);
  void SetCurrent(int track, TrackEntryPtr entry);
  void UpdateMixingFrom(TrackEntry& to, float delta);
  void EndChain(TrackEntryPtr entry);
  void DropQueue(TrackEntry& entry);
  void ApplyTrack(Skeleton& skeleton, TrackEntry& entry);
  struct Accum;
  static void BlendPair(Accum& acc, std::uint8_t flag, int i, glm::vec2 current, glm::vec2 setup, float a, float b,
                        float weight);
  void ApplyEntry(Skeleton& skeleton, TrackEntry& entry, float weight, bool attachments,
                  bool events);
  void Queue(Notice notice, const TrackEntryPtr& entry, const Event* event = nullptr);
  void Drain();
  void EnsureTrack(int track);

  std::shared_ptr<const AnimationStateData> data_;
  std::vector<TrackEntryPtr> tracks_;
  std::vector<Queued> queue_;
  bool draining_ = false;

  // Per-track blending scratch: the pose below the track and the weighted change on top of it.
  struct Accum {
    float base[5] = {};
    float delta[5] = {};
    std::uint8_t mask = 0;        // which of rotate, translate, scale this track has keyed
    std::uint8_t keyedBelow = 0;  // the same for the tracks below, this frame
  };
  struct ColorAccum {
    Color base;
    float delta[4] = {};
    bool touched = false;
    bool keyedBelow = false, attachmentBelow = false;
  };
  struct Part {
    TrackEntry* entry;
    float weight;
    bool attachments, events;
  };
  std::vector<Part> parts_;
  struct MixAccum {
    float base = 0, delta = 0;
    bool touched = false, keyedBelow = false;
  };
  std::vector<MixAccum> constraintAccum_;
  std::vector<int> touchedConstraints_;
  std::vector<Accum> boneAccum_;
  std::vector<ColorAccum> colorAccum_;
  std::vector<int> touchedBones_;
  std::vector<int> touchedSlots_;
  std::vector<int> attachedSlots_;
};

}  // namespace engine
