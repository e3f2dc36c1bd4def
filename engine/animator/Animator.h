#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// One pose of a small frame animation, relative to the target's rest pose.
struct AnimatorKey {
  float time = 0;
  float rotation = 0;
  glm::vec2 scale{1, 1};
  glm::vec2 offset{0, 0};
};

struct AnimatorState {
  std::string name;
  std::vector<AnimatorKey> keys;  // in time order; empty keeps the rest pose
  bool loop = true;
  // Where a state that does not loop goes when it ends; empty stays on its last pose.
  std::string next;
  float Length() const { return keys.empty() ? 0 : keys.back().time; }
};

// A trigger moves the animator from `from` (empty: any state) to `to`.
struct AnimatorTransition {
  std::string from;
  std::string trigger;
  std::string to;
};

// The authored state machine, shared by every animator that plays it.
struct AnimatorController {
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;
  // Setting integer parameter p to v shows sprite spritesByInteger[p][v] on the target's
  // SpriteRenderer (a plant's variant, a platform's look).
  std::map<std::string, std::map<int, std::string>, std::less<>> spritesByInteger;

  const AnimatorState* Find(std::string_view name) const;
};

// A state machine animation driven by named parameters (triggers and integers), as decorations
// use: "Idle" and "Impact" triggers pick the state, integers pick the variant, and `speed`
// scales playback so neighbours move out of step. Poses go to `target` (default: own object).
class Animator : public Behaviour {
 public:
  std::shared_ptr<const AnimatorController> controller;
  Ref<GameObject> target;
  float speed = 1;

  // A trigger stays set until a transition uses it (or ResetTrigger), as in the usual animators.
  void SetTrigger(std::string_view name) { triggers_.insert(std::string(name)); }
  void ResetTrigger(std::string_view name) { triggers_.erase(std::string(name)); }
  bool IsTriggerSet(std::string_view name) const { return triggers_.contains(std::string(name)); }
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  bool HasInteger(std::string_view name) const { return integers_.contains(std::string(name)); }

  const std::string& CurrentState() const { return state_; }
  float StateTime() const { return stateTime_; }
  // Advances by `deltaTime` seconds of game time (Update calls it with the frame's time).
  void Step(float deltaTime);

 protected:
  void Start() override;
  void Update() override;

 private:
  GameObject* Target();
  void Enter(const std::string& state);
  void ApplyPose();
  void ApplySprite(std::string_view parameter, int value);

  std::set<std::string> triggers_;
  std::map<std::string, int, std::less<>> integers_;
  std::string state_;
  float stateTime_ = 0;
  bool restTaken_ = false;
  float restRotation_ = 0;
  glm::vec3 restScale_{1, 1, 1};
  glm::vec3 restPosition_{0, 0, 0};
};

}  // namespace engine
