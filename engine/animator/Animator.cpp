#include "engine/animator/Animator.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

const AnimatorState* AnimatorController::Find(std::string_view name) const {
  for (auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::SetInteger(std::string_view name, int value) {
  integers_[std::string(name)] = value;
  ApplySprite(name, value);
}

int Animator::GetInteger(std::string_view name) const {
  auto it = integers_.find(name);
  return it == integers_.end() ? 0 : it->second;
}

GameObject* Animator::Target() { return target ? target.Get() : &gameObject(); }

void Animator::Start() {
  if (controller && state_.empty()) Enter(controller->defaultState);
}

void Animator::Update() { Step(world().time().DeltaTime()); }

void Animator::Enter(const std::string& state) {
  state_ = state;
  stateTime_ = 0;
  ApplyPose();
}

void Animator::Step(float deltaTime) {
  if (!controller) return;
  for (auto& t : controller->transitions) {
    if (!triggers_.contains(t.trigger) || (!t.from.empty() && t.from != state_)) continue;
    triggers_.erase(t.trigger);
    Enter(t.to);
    break;
  }
  const AnimatorState* s = controller->Find(state_);
  if (!s) return;
  stateTime_ += deltaTime * speed;
  float length = s->Length();
  if (length > 0 && stateTime_ >= length) {
    if (s->loop) {
      while (stateTime_ >= length) stateTime_ -= length;
    } else if (!s->next.empty()) {
      Enter(s->next);
      return;
    } else {
      stateTime_ = length;
    }
  }
  ApplyPose();
}

void Animator::ApplyPose() {
  GameObject* t = Target();
  if (!controller || !t) return;
  Transform& tf = t->transform();
  if (!restTaken_) {
    restRotation_ = tf.LocalRotation();
    restScale_ = tf.LocalScale();
    restPosition_ = tf.LocalPosition();
    restTaken_ = true;
  }
  const AnimatorState* s = controller->Find(state_);
  AnimatorKey pose;
  if (s && !s->keys.empty()) {
    auto after = std::find_if(s->keys.begin(), s->keys.end(), [&](const AnimatorKey& k) { return k.time > stateTime_; });
    if (after == s->keys.begin()) {
      pose = s->keys.front();
    } else if (after == s->keys.end()) {
      pose = s->keys.back();
    } else {
      const AnimatorKey& a = *(after - 1);
      const AnimatorKey& b = *after;
      float f = (stateTime_ - a.time) / (b.time - a.time);
      pose.rotation = a.rotation + (b.rotation - a.rotation) * f;
      pose.scale = a.scale + (b.scale - a.scale) * f;
      pose.offset = a.offset + (b.offset - a.offset) * f;
    }
  }
  tf.SetLocalRotation(restRotation_ + pose.rotation);
  tf.SetLocalScale({restScale_.x * pose.scale.x, restScale_.y * pose.scale.y, restScale_.z});
  tf.SetLocalPosition(restPosition_ + glm::vec3(pose.offset, 0));
}

void Animator::ApplySprite(std::string_view parameter, int value) {
  if (!controller) return;
  auto byValue = controller->spritesByInteger.find(parameter);
  if (byValue == controller->spritesByInteger.end()) return;
  auto sprite = byValue->second.find(value);
  GameObject* t = Target();
  if (sprite == byValue->second.end() || !t) return;
  if (auto* renderer = t->GetComponent<SpriteRenderer>()) renderer->spriteId = sprite->second;
}

}  // namespace engine
