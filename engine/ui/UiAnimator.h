#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/ui/UiAnimatorController.h"

namespace engine {

class GameObject;
class World;

// The windows' animator (engine/animator's Animator poses world decorations). Plays a
// UiAnimatorController on its object: one state at a time, its clip's curves applied to
// the object and its children each frame (in the Animate phase), moving between states as the
// parameters (triggers, bools, ints, floats) and exit times allow. A trigger stays set until a
// transition uses it or it is reset. Enabling the animator starts again from the default state
// (the parameters keep their values).
class UiAnimator : public Component {
 public:
  std::shared_ptr<const UiAnimatorController> controller;
  // Real time: animates while the game is paused.
  bool unscaledTime = false;
  float speed = 1;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;

  // Jumps to a state (unknown names log a warning and change nothing).
  void Play(std::string_view state, float normalizedTime = 0);
  // Empty while there is no controller.
  std::string_view CurrentStateName() const;
  bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
  // Time in the current state over its clip's length (grows past 1; a loop's fraction is the
  // part after the point).
  float NormalizedTime() const;
  // The current state does not loop and has played to the end of its clip.
  bool IsStateFinished() const;

  // Advances by `seconds` (the UiAnimators system calls this each frame).
  void Step(float seconds);

 protected:
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  void EnsureParameters();
  float* Parameter(std::string_view name, AnimParameterType type, const char* action);
  const float* Parameter(std::string_view name) const;
  bool Holds(const AnimTransition& t) const;
  void Enter(int state, float time);
  void Apply();
  GameObject* Resolve(size_t curve, const std::string& path);

  const UiAnimatorController* bound_ = nullptr;
  std::vector<float> values_;
  int state_ = -1;
  float time_ = 0;
  std::vector<Ref<GameObject>> targets_;
};

// Runs every enabled animator of a World after Update and the routines.
class UiAnimators : public System {
 public:
  explicit UiAnimators(World& world) : world_(world) {}
  void Add(UiAnimator& a) { animators_.push_back(&a); }
  void Remove(UiAnimator& a);
  void Animate() override;

 private:
  World& world_;
  std::vector<UiAnimator*> animators_;
};

}  // namespace engine
