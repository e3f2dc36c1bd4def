/*
 * Plays animations on numbered tracks, cross-fades between them and blends the result into a
 * skeleton. Update advances the clocks, switches to queued entries and drops finished ones; Apply
 * then samples every active track from the lowest up and writes the pose. On a track, `next_`
 * links the entries still waiting and `mixingFrom_` the older ones fading out. Notices go into a
 * queue that Drain empties after the track loops, so listeners may change tracks without
 * disturbing an iteration.
 */
#include "engine/animation/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Skeleton.h"

namespace engine {

namespace {

constexpr int kMaxTracks = 32;
// Bits for the properties a bone has keyed. In the accumulators' base and delta arrays, rotation
// uses index 0, translation 1 and 2, scale 3 and 4.
constexpr std::uint8_t kRotate = 1, kTranslate = 2, kScale = 4;

// The turn from `base` to `target` the short way round, so mixes never spin the long way.
float ShortestTurn(float base, float target) {
  // From 350 to 10 the remainder is -340, which becomes a turn of +20. The result lies between
  // -180 and 180.
  float d = std::fmod(target - base, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace

AnimationStateData::AnimationStateData(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)) {
  defaultMix = data_->defaultMix;
  for (const auto& m : data_->mixes) SetMix(m.from, m.to, m.duration);
}

// The pair is ordered and keyed by address: a mix from A to B says nothing about B to A.
void AnimationStateData::SetMix(const Animation* from, const Animation* to, float duration) {
  mixes_[{from, to}] = duration;
}

bool AnimationStateData::SetMix(std::string_view from, std::string_view to, float duration) {
  if (!data_) return false;
  const Animation* a = data_->FindAnimation(from);
  const Animation* b = data_->FindAnimation(to);
  if (!a || !b) return false;
  SetMix(a, b, duration);
  return true;
}

float AnimationStateData::GetMix(const Animation* from, const Animation* to) const {
  auto it = mixes_.find({from, to});
  return it == mixes_.end() ? defaultMix : it->second;
}

float TrackEntry::Duration() const { return animation ? animation->duration : 0; }

float TrackEntry::AnimationTime() const {
  float d = Duration();
  // With a duration of 1 and a track time of 2.5, a looping entry shows 0.5 and a non-looping one
  // holds its end at 1. The check on d keeps fmod from dividing by zero.
  if (loop && d > 0) return std::fmod(trackTime, d);
  return std::min(trackTime, d);
}

float TrackEntry::MixProgress() const {
  // With nothing to fade from, or no mix time, the entry counts as fully mixed in, which also
  // avoids a division by zero.
  if (!mixingFrom_ || mixDuration <= 0) return 1;
  return std::min(1.0f, mixTime / mixDuration);
}

AnimationState::AnimationState(std::shared_ptr<const AnimationStateData> data)
    : data_(std::move(data)) {}

const Animation& AnimationState::EmptyAnimation() {
  // One shared object, so its address can serve as a mix key like any other animation's. Having no
  // timelines, it adds nothing to the pose, and whatever it fades from relaxes to its base value.
  static const Animation empty{"<empty>", 0, {}, {}, {}, {}, {}};
  return empty;
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[track].get();
}

void AnimationState::EnsureTrack(int track) {
  if (track >= static_cast<int>(tracks_.size())) tracks_.resize(track + 1);
}

TrackEntryPtr AnimationState::NewEntry(int track, const Animation* animation, bool loop,
                                       const TrackEntry* last) {
  auto e = std::make_shared<TrackEntry>();
  e->data_ = data_;
  e->animation = animation;
  e->trackIndex = track;
  e->loop = loop;
  e->mixDuration = last ? data_->GetMix(last->animation, animation) : 0;
  return e;
}

void AnimationState::Queue(Notice notice, const TrackEntryPtr& entry, const Event* event) {
  // The queued copy of the shared pointer keeps the entry alive until its listeners have run, even
  // if the track has let go of it.
  queue_.push_back({notice, entry, event});
}

void AnimationState::SetCurrent(int track, TrackEntryPtr entry) {
  EnsureTrack(track);
  TrackEntryPtr from = std::move(tracks_[track]);
  tracks_[track] = entry;
  // The old entry keeps playing under the new one until the mix is done (the mix duration may
  // still be changed by the caller on the returned entry).
  entry->mixingFrom_ = std::move(from);
  entry->mixTime = 0;
  entry->started_ = true;
  Queue(Notice::Start, entry);
}

void AnimationState::DropQueue(TrackEntry& entry) {
  TrackEntryPtr next = std::move(entry.next_);
  // Walks the list by moving each link out, which also detaches the entries from one another in
  // case a caller still holds one.
  while (next) {
    next->ended_ = true;  // never started, so no end notice
    next = std::move(next->next_);
  }
}

void AnimationState::EndChain(TrackEntryPtr entry) {
  while (entry) {
    DropQueue(*entry);
    // The flag limits an entry to one end notice, however many paths reach it.
    if (!entry->ended_) {
      entry->ended_ = true;
      Queue(Notice::End, entry);
    }
    entry = std::move(entry->mixingFrom_);
  }
}

TrackEntryPtr AnimationState::SetAnimation(int track, const Animation* animation, bool loop) {
  if (!animation || track < 0 || track >= kMaxTracks) return nullptr;
  EnsureTrack(track);
  TrackEntryPtr current = tracks_[track];
  if (current) {
    // A negative applied time means Apply has not reached this entry yet. If A is playing and B
    // then C are set before the next Apply, C mixes from A with the A-to-C duration, and B gets
    // its end notice without having been visible.
    if (current->appliedTrackTime_ < 0) {
      // Never shown: replace it outright and mix from what it was mixing from.
      tracks_[track] = std::move(current->mixingFrom_);
      DropQueue(*current);
      current->ended_ = true;
      Queue(Notice::End, current);
      current = tracks_[track];
    } else {
      DropQueue(*current);
    }
  }
  TrackEntryPtr entry = NewEntry(track, animation, loop, current.get());
  SetCurrent(track, entry);
  // Unless called from within a listener, the start notice goes out before the caller receives the
  // entry, so listeners added to the returned entry miss it and those on the state hear it.
  Drain();
  return entry;
}

TrackEntryPtr AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  return SetAnimation(track, data_->Data() ? data_->Data()->FindAnimation(name) : nullptr, loop);
}

TrackEntryPtr AnimationState::AddAnimation(int track, const Animation* animation, bool loop,
                                           float delay) {
  if (!animation || track < 0 || track >= kMaxTracks) return nullptr;
  EnsureTrack(track);
  TrackEntry* last = tracks_[track].get();
  while (last && last->next_) last = last->next_.get();
  TrackEntryPtr entry = NewEntry(track, animation, loop, last);
  // On an empty track the entry becomes current at once; Update counts its delay down and Apply
  // skips it until then.
  if (!last) {
    entry->delay = std::max(delay, 0.0f);
    SetCurrent(track, entry);
    Drain();
    return entry;
  }
  // A queued delay is measured on the previous entry's track time. Zero or less counts back from
  // the end of its current loop, less the mix: with a duration of 1, a track time of 2.3 and a mix
  // of 0.2, a delay of 0 becomes 3 - 0.2 = 2.8, so the mix finishes as the loop does.
  if (delay <= 0) {
    float d = last->Duration();
    if (d > 0) {
      float end = last->loop ? d * (1 + std::floor(last->trackTime / d)) : std::max(d, last->trackTime);
      delay += end - entry->mixDuration;
    } else {
      delay += last->trackTime;
    }
  }
  entry->delay = delay;
  last->next_ = entry;
  return entry;
}

TrackEntryPtr AnimationState::AddAnimation(int track, std::string_view name, bool loop,
                                           float delay) {
  return AddAnimation(track, data_->Data() ? data_->Data()->FindAnimation(name) : nullptr, loop,
                      delay);
}

TrackEntryPtr AnimationState::SetEmptyAnimation(int track, float mixDuration) {
  TrackEntryPtr e = SetAnimation(track, &EmptyAnimation(), false);
  if (e) {
    e->mixDuration = mixDuration;
    // Lets Update clear the track once the fade is over.
    e->trackEnd = mixDuration;
  }
  return e;
}

TrackEntryPtr AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
  if (track < 0 || track >= kMaxTracks) return nullptr;
  // Has to be read before AddAnimation, which leaves the track occupied in either case.
  bool queued = GetCurrent(track) != nullptr;
  TrackEntryPtr e = AddAnimation(track, &EmptyAnimation(), false, delay);
  if (!e) return e;
  // A delay of 0 or less ends the mix out as the previous entry completes.
  if (queued && delay <= 0) e->delay += e->mixDuration - mixDuration;
  // For a previous entry lasting 1, a table mix of 0.2 and a requested mix of 0.5, the delay of
  // 0.8 has just become 0.5, so the fade still ends at 1.
  e->mixDuration = mixDuration;
  e->trackEnd = mixDuration;
  return e;
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size()) || !tracks_[track]) return;
  EndChain(std::move(tracks_[track]));
  tracks_[track] = nullptr;
  // Runs after the track is emptied, so listeners find no current entry. The skeleton keeps its
  // last pose, as clearing does not touch it.
  Drain();
}

void AnimationState::ClearTracks() {
  for (auto& t : tracks_)
    if (t) EndChain(std::move(t));
  tracks_.clear();
  Drain();
}

void AnimationState::UpdateMixingFrom(TrackEntry& to, float delta) {
  TrackEntry* from = to.mixingFrom_.get();
  if (!from) return;
  // Dropped only once it has been applied at the end of the mix, so what it keyed is left at the
  // pose it mixed out to.
  if (to.mixTime >= to.mixDuration && from->appliedTrackTime_ >= 0) {
    EndChain(std::move(to.mixingFrom_));
    return;
  }
  // The whole chain of fading entries advances. Each runs at its own time scale, while mix times
  // follow the state's time scale alone.
  UpdateMixingFrom(*from, delta);
  from->trackTime += delta * from->timeScale;
  to.mixTime += delta;
}

void AnimationState::Update(float deltaSeconds) {
  float delta = deltaSeconds * timeScale;
  for (size_t i = 0; i < tracks_.size(); ++i) {
    TrackEntryPtr current = tracks_[i];
    if (!current) continue;
    float d = delta * current->timeScale;
    // The part of the frame left after the delay still counts: a delay of 0.1 and a step of 0.3
    // start the entry at 0.2.
    if (current->delay > 0) {
      current->delay -= d;
      if (current->delay > 0) continue;
      d = -current->delay;
      current->delay = 0;
    }
    UpdateMixingFrom(*current, delta);
    if (TrackEntryPtr next = current->next_) {
      // With a track time of 0.9, a step of 0.2 and a delay of 1, the next entry is 0.1 late. That
      // excess is converted from the old entry's time scale to the new one's.
      float past = current->trackTime + d - next->delay;
      if (past >= 0) {
        // Switch to the queued entry, carrying over the part of the frame after its start.
        float leftover = current->timeScale == 0 ? 0 : past / current->timeScale;
        next->delay = 0;
        next->trackTime += leftover * next->timeScale;
        current->trackTime += d;
        // Must be unlinked before the switch. Otherwise the two entries would own each other, and
        // ending the old one would mark the new one as ended through DropQueue.
        current->next_ = nullptr;
        SetCurrent(static_cast<int>(i), next);
        // The old entry is applied once more (at no weight without a mix), so its completion is
        // reported before its end.
        next->mixTime = leftover;
        continue;
      }
    }
    current->trackTime += d;
    // An entry past its end stays while it is still fading something out or has a successor
    // waiting.
    if (!current->next_ && !current->mixingFrom_ && current->trackTime >= current->trackEnd) {
      tracks_[i] = nullptr;
      EndChain(std::move(current));
    }
  }
  Drain();
}

void AnimationState::Apply(Skeleton& skeleton) {
  size_t bones = skeleton.Bones().size(), slots = skeleton.Slots().size();
  boneAccum_.resize(bones);
  colorAccum_.resize(slots);
  // Cleared on every Apply, so "keyed below" refers to lower tracks in this pass and not to the
  // previous frame. The timelines index these arrays directly, so the skeleton needs every bone,
  // slot and constraint they name.
  for (Accum& a : boneAccum_) a.keyedBelow = 0;
  for (ColorAccum& c : colorAccum_) c.keyedBelow = c.attachmentBelow = false;
  constraintAccum_.resize(skeleton.Constraints().size());
  for (MixAccum& m : constraintAccum_) m.keyedBelow = false;
  for (size_t i = 0; i < tracks_.size(); ++i) {
    TrackEntry* e = tracks_[i].get();
    if (!e || e->delay > 0) continue;
    ApplyTrack(skeleton, *e);
  }
  Drain();
}

void AnimationState::ApplyTrack(Skeleton& skeleton, TrackEntry& entry) {
  touchedBones_.clear();
  touchedSlots_.clear();
  attachedSlots_.clear();
  touchedConstraints_.clear();
  parts_.clear();
  // The share not yet handed out, going from the newest entry to the oldest. Two successive mixes
  // at 0.5 give weights 0.5, 0.25 and 0.25 when every alpha is 1; a lower alpha leaves its part to
  // the base value.
  float share = 1;
  bool attachments = true, events = true;
  for (TrackEntry* e = &entry; e; e = e->mixingFrom_.get()) {
    float mix = e->MixProgress();
    parts_.push_back({e, share * mix * e->alpha, attachments, events});
    share *= 1 - mix;
    // The entry mixing out keeps its attachment keys (and events) below its thresholds.
    attachments = e->mixingFrom_ && mix < e->mixingFrom_->attachmentThreshold;
    events = e->mixingFrom_ && mix < e->mixingFrom_->eventThreshold;
  }
  // Oldest first, so the newest entry's attachment keys win.
  for (auto it = parts_.rbegin(); it != parts_.rend(); ++it)
    ApplyEntry(skeleton, *it->entry, it->weight, it->attachments, it->events);

  // The pose is written after all entries have added their weighted differences from one base, so
  // numeric results don't depend on entry order. A base of 10 with values 20 at 0.25 and 30 at
  // 0.75 gives 10 + 2.5 + 15 = 27.5.
  auto& bones = skeleton.Bones();
  for (int b : touchedBones_) {
    Accum& a = boneAccum_[b];
    Bone& bone = bones[b];
    if (a.mask & kRotate) bone.rotation = a.base[0] + a.delta[0];
    if (a.mask & kTranslate) {
      bone.x = a.base[1] + a.delta[1];
      bone.y = a.base[2] + a.delta[2];
    }
    if (a.mask & kScale) {
      bone.scaleX = a.base[3] + a.delta[3];
      bone.scaleY = a.base[4] + a.delta[4];
    }
    a.keyedBelow |= a.mask;
    // Resets the mask so that the next track takes a fresh base, which is now the value just
    // written.
    a.mask = 0;
  }
  auto& slots = skeleton.Slots();
  for (int s : touchedSlots_) {
    ColorAccum& c = colorAccum_[s];
    slots[s].color = {c.base.r + c.delta[0], c.base.g + c.delta[1], c.base.b + c.delta[2],
                      c.base.a + c.delta[3]};
    c.keyedBelow = true;
    c.touched = false;
  }
  // Set once the track is done, so that entries of the same track don't count as a lower track for
  // each other.
  for (int s : attachedSlots_) colorAccum_[s].attachmentBelow = true;
  auto& constraints = skeleton.Constraints();
  for (int i : touchedConstraints_) {
    MixAccum& m = constraintAccum_[i];
    constraints[i].mix = m.base + m.delta;
    m.keyedBelow = true;
    m.touched = false;
  }
}

// Adds one track's share of a two-value property (translation or scale) kept at base[i], base[i+1].
void AnimationState::BlendPair(Accum& acc, std::uint8_t flag, int i, glm::vec2 current, glm::vec2 setup, float a,
                               float b, float weight) {
  // The first entry to key the property fixes the base for the whole track; later ones add to the
  // same delta.
  if (!(acc.mask & flag)) {
    acc.mask |= flag;
    glm::vec2 from = (acc.keyedBelow & flag) ? current : setup;
    acc.base[i] = from.x;
    acc.base[i + 1] = from.y;
    acc.delta[i] = acc.delta[i + 1] = 0;
  }
  acc.delta[i] += (a - acc.base[i]) * weight;
  acc.delta[i + 1] += (b - acc.base[i + 1]) * weight;
}

// A property that no lower track keyed this frame blends from its set-up value, so overlays mix
// out to the set-up pose rather than to whatever they left behind.
void AnimationState::ApplyEntry(Skeleton& skeleton, TrackEntry& entry, float weight,
                                bool attachments, bool events) {
  const Animation& anim = *entry.animation;
  float time = entry.AnimationTime();
  auto& bones = skeleton.Bones();
  for (const BoneTimeline& tl : anim.bones) {
    Accum& acc = boneAccum_[tl.bone];
    const Bone& bone = bones[tl.bone];
    const BoneData& setup = *bone.data;
    // Tested before any flag is set, so a bone is listed once per track even when several
    // timelines key it.
    if (acc.mask == 0) touchedBones_.push_back(tl.bone);
    float a, b;
    tl.Sample(time, a, b);
    switch (tl.property) {
      case BoneProperty::Rotate:
        if (!(acc.mask & kRotate)) {
          acc.mask |= kRotate;
          acc.base[0] = (acc.keyedBelow & kRotate) ? bone.rotation : setup.rotation;
          acc.delta[0] = 0;
        }
        // Measured from the base, so a base of 350 and a key of 10 at weight 0.5 turn on to 360
        // instead of back to 180.
        acc.delta[0] += ShortestTurn(acc.base[0], a) * weight;
        break;
      case BoneProperty::Translate:
        BlendPair(acc, kTranslate, 1, {bone.x, bone.y}, {setup.x, setup.y}, a, b, weight);
        break;
      case BoneProperty::Scale:
        BlendPair(acc, kScale, 3, {bone.scaleX, bone.scaleY}, {setup.scaleX, setup.scaleY}, a, b, weight);
        break;
    }
  }
  auto& slots = skeleton.Slots();
  for (const ColorTimeline& tl : anim.colors) {
    ColorAccum& c = colorAccum_[tl.slot];
    if (!c.touched) {
      c.touched = true;
      touchedSlots_.push_back(tl.slot);
      c.base = c.keyedBelow ? slots[tl.slot].color : slots[tl.slot].data->color;
      c.delta[0] = c.delta[1] = c.delta[2] = c.delta[3] = 0;
    }
    Color v = tl.Sample(time);
    c.delta[0] += (v.r - c.base.r) * weight;
    c.delta[1] += (v.g - c.base.g) * weight;
    c.delta[2] += (v.b - c.base.b) * weight;
    c.delta[3] += (v.a - c.base.a) * weight;
  }
  auto& constraints = skeleton.Constraints();
  for (const ConstraintTimeline& tl : anim.constraints) {
    MixAccum& m = constraintAccum_[tl.constraint];
    if (!m.touched) {
      m.touched = true;
      touchedConstraints_.push_back(tl.constraint);
      m.base = m.keyedBelow ? constraints[tl.constraint].mix : constraints[tl.constraint].data->mix;
      m.delta = 0;
    }
    m.delta += (tl.Sample(time) - m.base) * weight;
  }
  if (attachments) {
    for (const AttachmentTimeline& tl : anim.attachments) {
      const AttachmentTimeline::Key* key = tl.At(time);
      // Before its first key a track shows the set-up attachment, unless a lower track chose.
      if (!key && colorAccum_[tl.slot].attachmentBelow) continue;
      const std::string& name = key ? key->name : slots[tl.slot].data->attachment;
      // Attachments can't be blended: the name switches whole, whatever the weight, and the
      // skeleton is called just when it differs.
      if (slots[tl.slot].attachmentName != name) skeleton.SetSlotAttachment(tl.slot, name);
      attachedSlots_.push_back(tl.slot);
    }
  }

  // Keyed events and completions between the last Apply and now, loop by loop.
  float prev = entry.appliedTrackTime_, now = entry.trackTime;
  entry.appliedTrackTime_ = now;
  // Notices cover times after `prev` up to and including `now`, so a key on a frame boundary is
  // reported once. Before the first Apply `prev` is negative, which lets keys at time 0 fire. A
  // paused or rewound track reports nothing in this pass.
  if (now <= prev) return;
  float d = anim.duration;
  TrackEntryPtr self = entry.shared_from_this();
  auto fire = [&](float offset) {
    // Holds back keyed events alone; completions are queued even for an entry past its event
    // threshold.
    if (!events) return;
    for (const Event& ev : anim.events) {
      float t = ev.time + offset;
      if (t > prev && t <= now) Queue(Notice::Event, self, &ev);
    }
  };
  if (entry.loop && d > 0) {
    // With a duration of 1, going from 0.9 to 2.2 visits loops 0 to 2 and reports completions at 1
    // and 2. A jump from 0 to 10.5 starts at loop 7, so earlier events and completions are
    // skipped.
    float first = std::floor(std::max(prev, 0.0f) / d), last = std::floor(now / d);
    // A frame longer than a few loops only reports the last ones.
    first = std::max(first, last - 3);
    for (float k = first; k <= last; ++k) {
      fire(k * d);
      float end = (k + 1) * d;
      if (end > prev && end <= now) Queue(Notice::Complete, self);
    }
  } else {
    fire(0);
    // Completes once, on crossing the end. An animation without length, looping or not, also lands
    // here and completes the first time it is applied.
    if (d > prev && d <= now) Queue(Notice::Complete, self);
  }
}

void AnimationState::Drain() {
  // A listener that changes tracks gets back here while the outer loop is running; its notices
  // join the end of the queue and are delivered by that loop.
  if (draining_) return;
  draining_ = true;
  for (size_t i = 0; i < queue_.size(); ++i) {
    // Copied because a listener may grow the queue and move its elements. The copy also keeps the
    // entry alive during the calls.
    Queued q = queue_[i];
    TrackEntry& e = *q.entry;
    switch (q.notice) {
      case Notice::Start:
        e.onStart.Invoke(e);
        onStart.Invoke(e);
        break;
      case Notice::End:
        e.onEnd.Invoke(e);
        onEnd.Invoke(e);
        break;
      case Notice::Complete:
        e.onComplete.Invoke(e);
        onComplete.Invoke(e);
        break;
      case Notice::Event:
        e.onEvent.Invoke(e, *q.event);
        onEvent.Invoke(e, *q.event);
        break;
    }
  }
  queue_.clear();
  draining_ = false;
}

}  // namespace engine
