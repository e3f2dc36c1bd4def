/*
 * Drives a keyframed state machine: each Step binds to the controller, advances the clock, writes
 * the current clip's pose to the objects and then takes at most one transition. Parameter values
 * sit in `values_`, parallel to the bound controller's parameter list, and a `state_` of -1 means
 * no state. The setters, Play and Step first call EnsureParameters, which resets values and state
 * when the controller pointer has changed; the getters read only what is already bound. Animators
 * steps its list by index, so animators can come and go during the pass.
 */
#include "engine/animator/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine {

int AnimatorController::StateIndex(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

// A default name that matches no state falls back to the first state; -1 comes back only when
// there are no states.
int AnimatorController::DefaultStateIndex() const {
  if (states.empty()) return -1;
  int named = defaultState.empty() ? -1 : StateIndex(defaultState);
  return named >= 0 ? named : 0;
}

// Compares pointers, so it costs nothing while the controller stays the same. On a change it loads
// the defaults and enters the default state, which poses the target at once.
void Animator::EnsureParameters() {
  if (bound_ == controller.get()) return;
  bound_ = controller.get();
  values_.clear();
  state_ = -1;
  if (!bound_) return;
  for (const AnimParameter& p : bound_->parameters) values_.push_back(p.defaultValue);
  Enter(bound_->DefaultStateIndex(), 0);
}

float* Animator::Parameter(std::string_view name, AnimParameterType type, const char* action) {
  EnsureParameters();
  int i = bound_ ? bound_->ParameterIndex(name) : -1;
  if (i < 0) {
    world().log().Warning("Animator '{}': no parameter '{}' to {}", gameObject().name, name,
                          action);
    return nullptr;
  }
  AnimParameterType declared = bound_->parameters[static_cast<size_t>(i)].type;
  // A trigger may be set like a bool and an int like a float, but not the other way round:
  // SetInteger on a Float parameter warns and changes nothing.
  bool compatible = declared == type ||
                    (type == AnimParameterType::Bool && declared == AnimParameterType::Trigger) ||
                    (type == AnimParameterType::Float && declared == AnimParameterType::Int);
  if (!compatible) {
    world().log().Warning("Animator '{}': parameter '{}' has another type", gameObject().name,
                          name);
    return nullptr;
  }
  // Points into `values_`, so it must not be kept past a rebind.
  return &values_[static_cast<size_t>(i)];
}

// Does not bind, so before the first EnsureParameters the getters give false or 0 rather than the
// declared defaults.
const float* Animator::Parameter(std::string_view name) const {
  int i = bound_ ? bound_->ParameterIndex(name) : -1;
  return i < 0 ? nullptr : &values_[static_cast<size_t>(i)];
}

void Animator::SetTrigger(std::string_view name) {
  if (float* v = Parameter(name, AnimParameterType::Trigger, "set")) *v = 1;
}
void Animator::ResetTrigger(std::string_view name) {
  if (float* v = Parameter(name, AnimParameterType::Trigger, "reset")) *v = 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (float* v = Parameter(name, AnimParameterType::Bool, "set")) *v = value ? 1.0f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  float* v = Parameter(name, AnimParameterType::Int, "set");
  if (!v) return;
  *v = static_cast<float>(value);
  // A non-null `v` implies `bound_` is set, which ApplySprite relies on. The sprite is picked only
  // here: defaults and SetFloat leave it alone.
  ApplySprite(name, value);
}
void Animator::SetFloat(std::string_view name, float value) {
  if (float* v = Parameter(name, AnimParameterType::Float, "set")) *v = value;
}
bool Animator::GetBool(std::string_view name) const {
  const float* v = Parameter(name);
  return v && *v != 0;
}
int Animator::GetInteger(std::string_view name) const {
  const float* v = Parameter(name);
  return v ? static_cast<int>(*v) : 0;
}
float Animator::GetFloat(std::string_view name) const {
  const float* v = Parameter(name);
  return v ? *v : 0;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  EnsureParameters();
  int i = bound_ ? bound_->StateIndex(state) : -1;
  if (i < 0) {
    world().log().Warning("Animator '{}': no state '{}' to play", gameObject().name, state);
    return;
  }
  // Converts to seconds: 0.5 in a 2-second clip starts at 1. Playing the current state restarts
  // it.
  Enter(i, normalizedTime * bound_->states[static_cast<size_t>(i)].clip.Length());
}

std::string_view Animator::CurrentStateName() const {
  // After a controller swap the old one may be gone, so its states are not read until the next
  // bind.
  if (!bound_ || state_ < 0 || bound_ != controller.get()) return {};
  return bound_->states[static_cast<size_t>(state_)].name;
}

float Animator::NormalizedTime() const {
  if (!bound_ || state_ < 0) return 0;
  float length = bound_->states[static_cast<size_t>(state_)].clip.Length();
  // A clip without length counts as fully played, so an empty non-looping state is finished at
  // once.
  return length > 0 ? time_ / length : 1;
}

bool Animator::IsStateFinished() const {
  if (!bound_ || state_ < 0) return false;
  return !bound_->states[static_cast<size_t>(state_)].clip.loop && NormalizedTime() >= 1;
}

bool Animator::Holds(const AnimTransition& t) const {
  if (t.hasExitTime || t.conditions.empty()) {
    const AnimClip& clip = bound_->states[static_cast<size_t>(state_)].clip;
    float n = NormalizedTime();
    // A loop is judged by its current round: 2.75 becomes 0.75 and passes an exit time of 0.5,
    // while 2.25 becomes 0.25 and does not. The fraction stays below 1, so a loop needs an exit
    // time below 1 to leave by it.
    if (clip.loop && n >= 1) n -= std::floor(n);
    if (n < (t.hasExitTime ? t.exitTime : 1)) return false;
  }
  for (const AnimCondition& c : t.conditions) {
    const float* v = Parameter(c.parameter);
    // A condition on an undeclared parameter blocks its transition without a warning.
    if (!v) return false;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = *v != 0;
        break;
      case ConditionMode::IfNot:
        ok = *v == 0;
        break;
      case ConditionMode::Greater:
        ok = *v > c.threshold;
        break;
      case ConditionMode::Less:
        ok = *v < c.threshold;
        break;
      case ConditionMode::Equals:
        ok = *v == c.threshold;
        break;
      case ConditionMode::NotEqual:
        ok = *v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::Enter(int state, float time) {
  state_ = state;
  time_ = time;
  // The cache is indexed by curve number of the current clip, so it means nothing for another
  // state. `rests_` is kept, so relative clips in every state share the same rest pose.
  targets_.clear();
  // Posing now shows the new state's start in this frame instead of one frame later.
  if (state_ >= 0) Apply();
}

void Animator::Step(float seconds) {
  EnsureParameters();
  if (!bound_ || state_ < 0) return;
  const AnimState& current = bound_->states[static_cast<size_t>(state_)];
  time_ += seconds * speed * current.speed;
  // The pose of this moment first, so a state left at its exit time ends on its last key.
  Apply();
  const std::string& name = current.name;
  for (const AnimTransition& t : bound_->transitions) {
    // A transition naming its `from` state may lead back to that state without `toSelf`; the flag
    // matters only when `from` is empty.
    bool fromHere = t.from.empty() ? (t.toSelf || t.to != name) : t.from == name;
    if (!fromHere || !Holds(t)) continue;
    int next = bound_->StateIndex(t.to);
    // Skipped before the triggers are cleared, so a transition to an unknown state uses none up.
    if (next < 0) continue;
    // Triggers are used up by the transition they fire.
    for (const AnimCondition& c : t.conditions) {
      int p = bound_->ParameterIndex(c.parameter);
      if (p >= 0 && bound_->parameters[static_cast<size_t>(p)].type == AnimParameterType::Trigger)
        values_[static_cast<size_t>(p)] = 0;
    }
    // Time played beyond the exit is dropped: leaving at 1.03 seconds of a 1-second clip still
    // starts the next state at 0.
    Enter(next, 0);
    return;
  }
}

GameObject* Animator::Root() {
  return target ? target.Get() : &gameObject();
}

GameObject* Animator::Resolve(size_t curve, const std::string& path) {
  GameObject* root = Root();
  if (!root) return nullptr;
  // The target may be set after the animator was enabled (a builder wires it afterwards).
  if (resolvedRoot_.Get() != root) {
    targets_.clear();
    resolvedRoot_ = root;
  }
  if (targets_.size() <= curve) targets_.resize(curve + 1);
  if (GameObject* g = targets_[curve].Get()) return g;
  Transform* t = path.empty() ? &root->transform() : root->transform().Find(path);
  // A child that isn't found is stored as null and looked up again on the next call, so one added
  // later is picked up.
  targets_[curve] = t ? &t->gameObject() : nullptr;
  return targets_[curve].Get();
}

// Captures the pose on first use and then returns the same one. Reading the live transform instead
// would pile offsets up: with rest x 5 and offset 2, the result has to stay 7 each frame, not go
// 7, 9, 11. The reference holds only until the next call, which may erase or grow `rests_`.
const Animator::Rest& Animator::RestOf(GameObject& object) {
  for (const Rest& r : rests_)
    if (r.object.Get() == &object) return r;
  std::erase_if(rests_, [](const Rest& r) { return !r.object; });
  const Transform& tf = object.transform();
  rests_.push_back({&object, tf.LocalPosition(), tf.LocalScale(), tf.LocalRotation()});
  return rests_.back();
}

// Needs a bound controller and a valid state, which both callers check.
void Animator::Apply() {
  const AnimClip& clip = bound_->states[static_cast<size_t>(state_)].clip;
  float length = clip.Length();
  float t = time_;
  // Only the sampling time wraps: 5 seconds in a 2-second loop samples at 1, while `time_` keeps
  // growing for NormalizedTime.
  if (clip.loop && length > 0) t = std::fmod(time_, length);
  for (size_t i = 0; i < clip.curves.size(); ++i) {
    const AnimCurve& curve = clip.curves[i];
    GameObject* object = Resolve(i, curve.path);
    if (!object) continue;
    // Holds a finished clip at its end, and keeps an explicit length shorter than the keys from
    // playing past it.
    glm::vec4 v = curve.Sample(std::min(t, length));
    Transform& tf = object->transform();
    switch (curve.property) {
      case AnimProperty::Position:
        if (clip.relative)
          tf.SetLocalPosition(RestOf(*object).position + glm::vec3(v.x, v.y, 0));
        else if (auto* rect = object->GetComponent<UiRect>())
          rect->anchoredPosition = {v.x, v.y};
        else
          tf.SetLocalPosition({v.x, v.y, tf.LocalPosition().z});
        break;
      case AnimProperty::Scale:
        if (clip.relative) {
          glm::vec3 rest = RestOf(*object).scale;
          tf.SetLocalScale({rest.x * v.x, rest.y * v.y, rest.z});
        } else {
          // Takes z from the key as well, so an absolute scale key has to supply it; the relative
          // branch keeps the rest z.
          tf.SetLocalScale({v.x, v.y, v.z});
        }
        break;
      case AnimProperty::Rotation:
        tf.SetLocalRotation(clip.relative ? RestOf(*object).rotation + v.x : v.x);
        break;
      case AnimProperty::Alpha:
        // The first component found takes the value, so a canvas group leaves the graphic's own
        // alpha untouched.
        if (auto* group = object->GetComponent<CanvasGroup>())
          group->alpha = v.x;
        else if (auto* graphic = object->GetComponent<Graphic>())
          graphic->color.a = v.x;
        else if (auto* sprite = object->GetComponent<SpriteRenderer>())
          sprite->color.a = v.x;
        break;
      case AnimProperty::Color:
        if (auto* graphic = object->GetComponent<Graphic>())
          graphic->color = {v.x, v.y, v.z, v.w};
        else if (auto* sprite = object->GetComponent<SpriteRenderer>())
          sprite->color = {v.x, v.y, v.z, v.w};
        break;
      case AnimProperty::Active:
        object->SetActive(v.x > 0.5f);
        break;
    }
  }
}

// A parameter or value without an entry leaves the current sprite in place.
void Animator::ApplySprite(std::string_view parameter, int value) {
  auto byValue = bound_->spritesByInteger.find(parameter);
  if (byValue == bound_->spritesByInteger.end()) return;
  auto sprite = byValue->second.find(value);
  GameObject* root = Root();
  if (sprite == byValue->second.end() || !root) return;
  if (auto* renderer = root->GetComponent<SpriteRenderer>()) renderer->spriteId = sprite->second;
}

void Animator::EngineEnable() {
  world().Get<Animators>().Add(*this);
  // Like a freshly loaded animator: back to the default state, parameters kept.
  bound_ = nullptr;
  std::vector<float> kept = values_;
  EnsureParameters();
  // On the first enable `kept` is empty, so the defaults stand. Values are matched by position,
  // and a controller with another parameter count starts from its defaults.
  if (bound_ && kept.size() == values_.size()) values_ = kept;
}

void Animator::EngineDisable() {
  world().Get<Animators>().Remove(*this);
}

void Animators::Remove(Animator& a) {
  auto it = std::find(animators_.begin(), animators_.end(), &a);
  // Leaves a hole instead of erasing, because this can run inside Animate, where a shift would
  // make the loop skip an animator.
  if (it != animators_.end()) *it = nullptr;
}

void Animators::Animate() {
  const Time& time = world_.time();
  // Animators may switch objects (and so other animators) on or off while this runs.
  for (size_t i = 0; i < animators_.size(); ++i)
    if (Animator* a = animators_[i])
      a->Step(a->unscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
  // The holes are closed only once the index loop is over.
  std::erase(animators_, nullptr);
}

}  // namespace engine
