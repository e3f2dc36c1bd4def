/*
 * Stores tweens in reusable slots and advances them once per frame. The factory methods fill a
 * slot through Create and return a handle that checks a generation number before touching it.
 * Animate walks the active indices, lets Begin capture the start value on a tween's first step,
 * and has Step sample the curve, write to the target and run the callbacks. Ending a tween takes
 * two stages: Free marks the slot dead at once, while Compact later releases its callables and
 * makes the index reusable. Killing with completion goes through the same Step as a normal finish.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {
// Bit i stands for component i of the vec4, which is how Write tests it.
constexpr std::uint8_t kX = 1, kY = 2, kZ = 4, kW = 8;
constexpr std::uint8_t kXy = kX | kY, kXyz = kX | kY | kZ, kAll = kXyz | kW;

constexpr float kPi = 3.14159265358979f;

glm::vec4 V4(glm::vec3 v) { return {v, 0}; }
glm::vec4 V4(glm::vec2 v) { return {v, 0, 0}; }
glm::vec4 V4(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(glm::vec4 v) { return {v.x, v.y, v.z, v.w}; }
}  // namespace

Tweens::Tweens(World& world) : world_(world) {}
Tweens::~Tweens() = default;

Tween Tweens::Create(Property property, void* subject, const Object* key, const GameObject* owner,
                     glm::vec4 to, float duration, std::uint8_t mask, bool partial) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = slotCount_++;
    // Chunks hold 256 slots, so index 256 is the first to need a second chunk. Slots already
    // handed out stay where they are.
    if ((index >> kChunkBits) >= chunks_.size()) chunks_.push_back(std::make_unique<Slot[]>(kChunkSize));
  }
  Slot& s = At(index);
  // The generation must outlive the reset: if it went back to its default, an old handle to this
  // slot could match the new tween.
  std::uint32_t generation = s.generation;
  s = Slot{};
  s.generation = generation;
  s.live = true;
  s.property = property;
  s.subject = subject;
  s.key = key;
  s.owner = owner;
  // The slot shares ownership of the token, so it can still ask whether the target lives after the
  // target itself is gone. A null key leaves the token empty, and the tween then counts as having
  // a living target.
  if (key) {
    s.token = key->Token();
    s.alive = s.token.get();
  }
  s.to = to;
  s.duration = std::max(0.0f, duration);
  s.mask = mask;
  s.partial = partial;
  active_.push_back(index);
  ++liveCount_;
  return Tween(this, index, generation);
}

Tween Tweens::Move(Transform& t, glm::vec3 to, float d) {
  // The key is the GameObject rather than the Transform, so its lifetime ends the tween and Kill
  // or Pause must be given the GameObject to find it.
  return Create(Property::Position, &t, &t.gameObject(), &t.gameObject(), V4(to), d, kXyz);
}
Tween Tweens::MoveX(Transform& t, float to, float d) {
  return Create(Property::Position, &t, &t.gameObject(), &t.gameObject(), {to, 0, 0, 0}, d, kX, true);
}
Tween Tweens::MoveY(Transform& t, float to, float d) {
  return Create(Property::Position, &t, &t.gameObject(), &t.gameObject(), {0, to, 0, 0}, d, kY, true);
}
Tween Tweens::MoveLocal(Transform& t, glm::vec3 to, float d) {
  return Create(Property::LocalPosition, &t, &t.gameObject(), &t.gameObject(), V4(to), d, kXyz);
}
Tween Tweens::MoveLocalX(Transform& t, float to, float d) {
  return Create(Property::LocalPosition, &t, &t.gameObject(), &t.gameObject(), {to, 0, 0, 0}, d, kX, true);
}
Tween Tweens::MoveLocalY(Transform& t, float to, float d) {
  return Create(Property::LocalPosition, &t, &t.gameObject(), &t.gameObject(), {0, to, 0, 0}, d, kY, true);
}
Tween Tweens::AnchorPos(UiRect& r, glm::vec2 to, float d) {
  return Create(Property::AnchoredPosition, &r, &r, &r.gameObject(), V4(to), d, kXy);
}
Tween Tweens::AnchorPosX(UiRect& r, float to, float d) {
  return Create(Property::AnchoredPosition, &r, &r, &r.gameObject(), {to, 0, 0, 0}, d, kX, true);
}
Tween Tweens::AnchorPosY(UiRect& r, float to, float d) {
  return Create(Property::AnchoredPosition, &r, &r, &r.gameObject(), {0, to, 0, 0}, d, kY, true);
}
Tween Tweens::Scale(Transform& t, glm::vec3 to, float d) {
  return Create(Property::Scale, &t, &t.gameObject(), &t.gameObject(), V4(to), d, kXyz);
}
Tween Tweens::ColorTo(Graphic& g, const Color& to, float d) {
  return Create(Property::GraphicColor, &g, &g, &g.gameObject(), V4(to), d, kAll);
}
Tween Tweens::ColorTo(SpriteRenderer& s, const Color& to, float d) {
  return Create(Property::SpriteColor, &s, &s, &s.gameObject(), V4(to), d, kAll);
}
Tween Tweens::Fade(Graphic& g, float alpha, float d) {
  // Only alpha is driven; the zeros for r, g and b are placeholders that Write replaces with the
  // current color.
  return Create(Property::GraphicColor, &g, &g, &g.gameObject(), {0, 0, 0, alpha}, d, kW, true);
}
Tween Tweens::Fade(SpriteRenderer& s, float alpha, float d) {
  return Create(Property::SpriteColor, &s, &s, &s.gameObject(), {0, 0, 0, alpha}, d, kW, true);
}
Tween Tweens::Fade(CanvasGroup& g, float alpha, float d) {
  // Single-value properties such as this one travel in x and need no read-back, hence no partial
  // flag.
  return Create(Property::GroupAlpha, &g, &g, &g.gameObject(), {alpha, 0, 0, 0}, d, kX);
}
Tween Tweens::Fill(Image& i, float amount, float d) {
  return Create(Property::Fill, &i, &i, &i.gameObject(), {amount, 0, 0, 0}, d, kX);
}

Tween Tweens::PunchScale(Transform& t, glm::vec3 punch, float d, int vibrato, float elasticity) {
  Tween tween = Create(Property::PunchScale, &t, &t.gameObject(), &t.gameObject(), V4(punch), d, kXyz);
  Slot& s = At(tween.index_);
  // Linear keeps the swings evenly spaced in time, since the ease is applied to the phase of the
  // swing and not to its size. Setting another ease later bunches them up.
  s.ease = Ease::Linear;
  s.vibrato = std::max(1, vibrato);
  s.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  return tween;
}

Tween Tweens::ShakeScale(Transform& t, float d, glm::vec3 strength, int vibrato, float randomness,
                         bool fadeOut) {
  Tween tween = Create(Property::ShakeScale, &t, &t.gameObject(), &t.gameObject(), V4(strength), d, kXyz);
  Slot& s = At(tween.index_);
  s.ease = Ease::Linear;
  s.vibrato = std::max(1, vibrato);
  s.randomness = std::clamp(randomness, 0.0f, 180.0f);
  s.fadeOut = fadeOut;
  return tween;
}

Tween Tweens::Value(Object* target, float from, float to, float d, std::function<void(float)> onValue) {
  Tween tween = Create(Property::Value, nullptr, target, nullptr, {to, 0, 0, 0}, d, kX);
  Slot& s = At(tween.index_);
  // Recording the component's GameObject lets calls on that object reach this tween too. The cast
  // gives null for a null target, leaving a free tween.
  if (auto* c = dynamic_cast<Component*>(target)) s.owner = &c->gameObject();
  s.from = {from, 0, 0, 0};
  // There is no property to read a start from, so it is fixed here and Begin won't replace it.
  s.hasFrom = true;
  s.onValue = std::move(onValue);
  return tween;
}

bool Tweens::Alive(const Slot& s) const {
  // An object queued for destruction is gone as far as its tweens are concerned.
  if (s.token && (!s.token->alive || (s.owner && s.owner->IsDestroying()))) return false;
  return !s.link || s.link->alive;
}

bool Tweens::Matches(const Slot& s, const Object& target) const {
  return s.live && (s.key == &target || s.owner == &target);
}

glm::vec4 Tweens::Read(const Slot& s) const {
  switch (s.property) {
    case Property::Position: return V4(static_cast<Transform*>(s.subject)->Position());
    case Property::LocalPosition: return V4(static_cast<Transform*>(s.subject)->LocalPosition());
    case Property::AnchoredPosition: return V4(static_cast<UiRect*>(s.subject)->anchoredPosition);
    case Property::Scale:
    case Property::PunchScale:
    case Property::ShakeScale: return V4(static_cast<Transform*>(s.subject)->LocalScale());
    case Property::GraphicColor: return V4(static_cast<Graphic*>(s.subject)->color);
    case Property::SpriteColor: return V4(static_cast<SpriteRenderer*>(s.subject)->color);
    case Property::GroupAlpha: return {static_cast<CanvasGroup*>(s.subject)->alpha, 0, 0, 0};
    case Property::Fill: return {static_cast<Image*>(s.subject)->fillAmount, 0, 0, 0};
    case Property::Value: return s.from;
  }
  return {};
}

void Tweens::Write(Slot& s, glm::vec4 v) {
  // Reading back at write time, not at the start, lets tweens on different axes run together:
  // MoveX has mask 1, so y and z keep whatever a MoveY or other code has just set.
  if (s.partial) {
    glm::vec4 current = Read(s);
    for (int i = 0; i < 4; ++i)
      if (!(s.mask & (1 << i))) v[i] = current[i];
  }
  switch (s.property) {
    case Property::Position: static_cast<Transform*>(s.subject)->SetPosition(v); break;
    case Property::LocalPosition: static_cast<Transform*>(s.subject)->SetLocalPosition(v); break;
    case Property::AnchoredPosition: static_cast<UiRect*>(s.subject)->anchoredPosition = v; break;
    case Property::Scale:
    case Property::PunchScale:
    case Property::ShakeScale: static_cast<Transform*>(s.subject)->SetLocalScale(v); break;
    case Property::GraphicColor: static_cast<Graphic*>(s.subject)->color = ToColor(v); break;
    case Property::SpriteColor: static_cast<SpriteRenderer*>(s.subject)->color = ToColor(v); break;
    case Property::GroupAlpha: static_cast<CanvasGroup*>(s.subject)->alpha = v.x; break;
    case Property::Fill: static_cast<Image*>(s.subject)->fillAmount = v.x; break;
    case Property::Value:
      if (s.onValue) s.onValue(v.x);
      break;
  }
}

void Tweens::Begin(Slot& s) {
  s.started = true;
  // Read only now, after any delay, so the tween starts from where the target is at this moment. A
  // value given through From takes precedence.
  if (!s.hasFrom) s.from = Read(s);
  // Punch and shake already treat `to` as an offset from the start, so adding the start would
  // count it twice.
  if (s.relative && s.property != Property::PunchScale && s.property != Property::ShakeScale)
    s.to = s.from + s.to;
  s.change = s.to - s.from;
  if (s.property == Property::ShakeScale) {
    // With vibrato 10 over 0.5 s this gives 5 moves and 6 points. The first and last stay zero, so
    // the shake leaves from and returns to the start scale. At least 2 moves are needed for one
    // point in between to be off zero.
    int moves = std::max(2, static_cast<int>(std::lround(s.vibrato * s.duration)));
    Random& random = world_.random();
    s.shake.assign(static_cast<size_t>(moves) + 1, glm::vec3(0));
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 1; i < moves; ++i) {
      // For 5 moves the strengths of points 1 to 4 are 1, 0.8, 0.6 and 0.4.
      float strength = s.fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(moves) : 1.0f;
      float radians = angle * kPi / 180;
      s.shake[static_cast<size_t>(i)] = glm::vec3(s.to) * glm::vec3(std::cos(radians), std::sin(radians), 0) * strength;
      angle += 180 + random.Range(-s.randomness, s.randomness);
    }
  }
}

glm::vec4 Tweens::Sample(const Slot& s, double elapsed, bool finished) const {
  int loop = 0;
  double p = 1;
  if (finished) {
    // A finished tween is placed at the end of its last loop whatever the elapsed time, so
    // overshoot from a long frame doesn't show. An endless tween killed with completion ends as if
    // in its first loop.
    loop = s.loops > 0 ? s.loops - 1 : 0;
  } else if (s.duration > 0) {
    // At 1.5 s with a duration of 0.6 s, loop is 2 and p is (1.5 - 1.2) / 0.6 = 0.5.
    loop = static_cast<int>(elapsed / s.duration);
    p = (elapsed - static_cast<double>(loop) * s.duration) / s.duration;
  }
  // Odd loops run backwards, so a finished Yoyo tween with 2 loops ends at its start value.
  if (s.loopType == LoopType::Yoyo && (loop & 1)) p = 1 - p;
  float t = static_cast<float>(p);
  glm::vec4 v;
  if (s.property == Property::PunchScale) {
    // Each unit of vibrato is half a sine wave, alternating towards the punch and away from it.
    // With vibrato 10, t = 0.05 gives a full swing times 0.95, and t = 0.15 an opposite one times
    // 0.85 and the elasticity. The factor 1 - t makes the offset zero at the end.
    float swing = std::sin(Evaluate(s.ease, t) * static_cast<float>(s.vibrato) * kPi);
    if (swing < 0) swing *= s.elasticity;
    v = s.from + s.to * ((1 - t) * swing);
  } else if (s.property == Property::ShakeScale) {
    float at = Evaluate(s.ease, t) * static_cast<float>(s.shake.size() - 1);
    // Capped so that i + 1 stays in range: with 6 points and t = 1, `at` is 5, i becomes 4 and f
    // is 1, which lands on the last point.
    size_t i = std::min(static_cast<size_t>(at), s.shake.size() - 2);
    float f = at - static_cast<float>(i);
    v = s.from + V4(s.shake[i] + (s.shake[i + 1] - s.shake[i]) * f);
  } else {
    v = s.from + s.change * Evaluate(s.ease, t);
    // Each completed loop adds one full change, so loop 2 of a 0 to 10 tween runs from 20 to 30.
    if (s.loopType == LoopType::Incremental) v += s.change * static_cast<float>(loop);
  }
  if (s.snapping) v = glm::round(v);
  return v;
}

void Tweens::Step(std::uint32_t index, double elapsed, bool finished) {
  Slot& s = At(index);
  std::uint32_t generation = s.generation;
  // Writing a Value tween calls user code, so it needs the full Alive check beforehand; the other
  // properties only need the target to exist.
  if (s.property == Property::Value && !Alive(s)) {
    Free(s);
    return;
  }
  Write(s, Sample(s, elapsed, finished));
  // Callbacks may kill or restart this tween; the generation tells.
  if (s.onUpdate && s.generation == generation) {
    if (!Alive(s)) {
      Free(s);
      return;
    }
    s.onUpdate();
  }
  // Catches a callback that killed this tween, in which case there is nothing left to finish.
  if (!finished || s.generation != generation || !s.live) return;
  // The callback is moved out and the slot freed before it runs, so inside it the handle is
  // already inactive and the tween no longer counts as live.
  auto done = std::move(s.onComplete);
  s.onComplete = nullptr;
  bool alive = Alive(s);
  Free(s);
  if (done && alive) done();
}

void Tweens::Free(Slot& s) {
  if (!s.live) return;
  // Callables are released in Compact: one of them may be running right now.
  s.live = false;
  // Invalidates every handle to this tween at once, even though the index stays in active_ until
  // Compact.
  ++s.generation;
  --liveCount_;
  dirty_ = true;
}

void Tweens::Compact() {
  // While Animate loops over active_, entries must not be removed and indices must not return to
  // free_, or a new tween could reuse a slot the loop still has to visit.
  if (!dirty_ || animating_) return;
  dirty_ = false;
  // Keeps the order of the survivors, so tweens go on updating in the order they were created.
  std::erase_if(active_, [this](std::uint32_t index) {
    Slot& s = At(index);
    if (s.live) return false;
    s.onComplete = nullptr;
    s.onUpdate = nullptr;
    s.onValue = nullptr;
    s.token.reset();
    s.alive = nullptr;
    s.link.reset();
    s.shake.clear();
    free_.push_back(index);
    return true;
  });
}

void Tweens::Animate() {
  Compact();
  const Time& time = world_.time();
  double scaled = time.DeltaTime(), unscaled = time.UnscaledDeltaTime();
  animating_ = true;
  // The count is fixed up front so tweens appended by callbacks wait for the next frame. Indexing
  // instead of iterators keeps the loop valid when active_ grows.
  size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    std::uint32_t index = active_[i];
    Slot& s = At(index);
    if (!s.live || s.paused) continue;
    if (!TargetExists(s)) {
      Free(s);
      continue;
    }
    double step = s.unscaled ? unscaled : scaled;
    if (s.delay > 0) {
      s.delay -= static_cast<float>(step);
      if (s.delay > 0) continue;
      // The part of the frame beyond the delay is played: with 0.1 s of delay left and a 0.25 s
      // step, the tween advances 0.15 s now.
      step = -s.delay;
      s.delay = 0;
    }
    // Standing still (scaled time while paused): nothing changes, so nothing is called.
    if (step <= 0 && s.started && s.duration > 0) continue;
    if (!s.started) Begin(s);
    s.elapsed += step;
    // A hair of slack so 36 frames of 1/60 s finish a 0.6 s tween despite rounding.
    bool finished = s.loops >= 0 && s.elapsed >= static_cast<double>(s.duration) * s.loops - 1e-6;
    Step(index, s.elapsed, finished);
  }
  // Must be cleared before the call below, which does nothing while it is set.
  animating_ = false;
  Compact();
}

void Tweens::KillSlot(std::uint32_t index, bool complete) {
  Slot& s = At(index);
  if (!s.live) return;
  if (!complete || !Alive(s)) {
    Free(s);
    return;
  }
  // Completing during the delay still needs the start value, the change and, for a shake, its
  // points, all of which Begin sets up.
  if (!s.started) Begin(s);
  Step(index, s.elapsed, true);
}

int Tweens::Kill(const Object& target, bool complete) {
  // Matches are gathered first because completion callbacks may add tweens to active_ while the
  // kills run.
  std::vector<std::uint32_t> hits;
  for (std::uint32_t index : active_)
    if (Matches(At(index), target)) hits.push_back(index);
  for (std::uint32_t index : hits) KillSlot(index, complete);
  Compact();
  return static_cast<int>(hits.size());
}

int Tweens::Pause(const Object& target) {
  int n = 0;
  for (std::uint32_t index : active_)
    if (Matches(At(index), target)) {
      At(index).paused = true;
      ++n;
    }
  return n;
}

int Tweens::Play(const Object& target) {
  int n = 0;
  for (std::uint32_t index : active_)
    if (Matches(At(index), target)) {
      At(index).paused = false;
      ++n;
    }
  return n;
}

int Tweens::CountOf(const Object& target) const {
  int n = 0;
  // Matches also rejects dead slots, which can linger in active_ until the next Compact.
  for (std::uint32_t index : active_)
    if (Matches(At(index), target)) ++n;
  return n;
}

void Tweens::KillAll(bool complete) {
  std::vector<std::uint32_t> all;
  for (std::uint32_t index : active_)
    if (At(index).live) all.push_back(index);
  for (std::uint32_t index : all) KillSlot(index, complete);
  Compact();
}

Tweens::Slot* Tweens::Find(const Tween& h) {
  if (h.owner_ != this || h.index_ >= slotCount_) return nullptr;
  Slot& s = At(h.index_);
  // A slot that was freed or reused has a higher generation than the handle, so old handles
  // resolve to null.
  return s.live && s.generation == h.generation_ ? &s : nullptr;
}

const Tweens::Slot* Tweens::Find(const Tween& h) const { return const_cast<Tweens*>(this)->Find(h); }

void Tweens::SetFrom(const Tween& h, glm::vec4 value) {
  Slot* s = Find(h);
  if (!s) return;
  s->hasFrom = true;
  s->from = value;
  // Begin won't run again for a started tween, so the change has to be recomputed here.
  if (s->started) s->change = s->to - s->from;
  // The target shows the start value at once, even during a delay. Value tweens are left out
  // because writing would call onValue.
  if (s->property != Property::Value && Alive(*s)) Write(*s, value);
}

// ---- Tween handle

Tweens::Slot* Tweens::SlotOf(const Tween& h) { return h.owner_ ? h.owner_->Find(h) : nullptr; }

Tween Tween::SetEase(Ease ease) const {
  if (auto* s = Tweens::SlotOf(*this)) s->ease = ease;
  return *this;
}
Tween Tween::SetDelay(float seconds) const {
  if (auto* s = Tweens::SlotOf(*this)) s->delay = std::max(0.0f, seconds);
  return *this;
}
Tween Tween::SetLoops(int count, LoopType type) const {
  if (auto* s = Tweens::SlotOf(*this)) {
    // A count of 0 becomes 1, and any negative count means endless.
    s->loops = count < 0 ? -1 : std::max(1, count);
    s->loopType = type;
  }
  return *this;
}
Tween Tween::SetUnscaled(bool unscaled) const {
  if (auto* s = Tweens::SlotOf(*this)) s->unscaled = unscaled;
  return *this;
}
Tween Tween::SetSnapping(bool snapping) const {
  if (auto* s = Tweens::SlotOf(*this)) s->snapping = snapping;
  return *this;
}
Tween Tween::SetRelative(bool relative) const {
  if (auto* s = Tweens::SlotOf(*this)) s->relative = relative;
  return *this;
}
Tween Tween::From(float value) const {
  // Every component: whichever one the tween drives (x, y or alpha) gets it.
  if (owner_) owner_->SetFrom(*this, glm::vec4(value));
  return *this;
}
Tween Tween::From(glm::vec2 value) const {
  if (owner_) owner_->SetFrom(*this, {value, 0, 0});
  return *this;
}
Tween Tween::From(glm::vec3 value) const {
  if (owner_) owner_->SetFrom(*this, {value, 0});
  return *this;
}
Tween Tween::From(const Color& c) const {
  if (owner_) owner_->SetFrom(*this, {c.r, c.g, c.b, c.a});
  return *this;
}
Tween Tween::SetLink(const Object& object) const {
  // There is one link per tween, so a second call replaces the first.
  if (auto* s = Tweens::SlotOf(*this)) s->link = object.Token();
  return *this;
}
Tween Tween::OnComplete(std::function<void()> callback) const {
  if (auto* s = Tweens::SlotOf(*this)) s->onComplete = std::move(callback);
  return *this;
}
Tween Tween::OnUpdate(std::function<void()> callback) const {
  if (auto* s = Tweens::SlotOf(*this)) s->onUpdate = std::move(callback);
  return *this;
}
bool Tween::IsActive() const { return Tweens::SlotOf(*this) != nullptr; }
bool Tween::IsPlaying() const {
  auto* s = Tweens::SlotOf(*this);
  // A tween still waiting out its delay counts as playing.
  return s && !s->paused;
}
float Tween::Elapsed() const {
  auto* s = Tweens::SlotOf(*this);
  return s ? static_cast<float>(s->elapsed) : 0.0f;
}
void Tween::Pause() const {
  if (auto* s = Tweens::SlotOf(*this)) s->paused = true;
}
void Tween::Play() const {
  if (auto* s = Tweens::SlotOf(*this)) s->paused = false;
}
void Tween::Kill(bool complete) const {
  // The lookup also proves owner_ is non-null and index_ current before they are used directly.
  if (Tweens::SlotOf(*this)) {
    owner_->KillSlot(index_, complete);
    owner_->Compact();
  }
}

}  // namespace engine
