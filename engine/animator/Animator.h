#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animator/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {

class GameObject;
class World;

// The state-machine animator of windows and world decorations alike. Plays an AnimatorController
// on its target (default: its own object): one state at a time, its clip's curves applied to the
// target and its children each frame (in the Animate phase), moving between states as the
// parameters (triggers, bools, ints, floats) and exit times allow. A trigger stays set until a
// transition uses it or it is reset. Enabling the animator starts again from the default state
// (the parameters keep their values).
class Animator : public Component {
 public:
  std::shared_ptr<const AnimatorController> controller;
  // The object the clips' paths start from and whose sprite the integer parameters pick.
  Ref<GameObject> target;
  // Real time: animates while the game is paused (windows).
  bool unscaledTime = false;
  // Scales playback, so neighbouring decorations move out of step.
  float speed = 1;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  // A set trigger reads as true.
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;

  // Jumps to a state (unknown names log a warning and change nothing).
  void Play(std::string_view state, float normalizedTime = 0);
  // Empty while there is no controller.
  std::string_view CurrentStateName() const;
  bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
  // Seconds played in the current state (before looping).
  float StateTime() const { return time_; }
  // Time in the current state over its clip's length (grows past 1; a loop's fraction is the
  // part after the point).
  float NormalizedTime() const;
  // The current state does not loop and has played to the end of its clip.
  bool IsStateFinished() const;

  // Advances by `seconds` (the Animators system calls this each frame).
  void Step(float seconds);

 protected:
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  struct Rest {
    Ref<GameObject> object;
    glm::vec3 position{0};
    glm::vec3 scale{1};
    float rotation = 0;
  };

  void EnsureParameters();
  float* Parameter(std::string_view name, AnimParameterType type, const char* action);
  const float* Parameter(std::string_view name) const;
  bool Holds(const AnimTransition& t) const;
  void Enter(int state, float time);
  void Apply();
  GameObject* Root();
  GameObject* Resolve(size_t curve, const std::string& path);
  const Rest& RestOf(GameObject& object);
  void ApplySprite(std::string_view parameter, int value);

  const AnimatorController* bound_ = nullptr;
  std::vector<float> values_;
  int state_ = -1;
  float time_ = 0;
  Ref<GameObject> resolvedRoot_;
  std::vector<Ref<GameObject>> targets_;
  std::vector<Rest> rests_;
};

// Runs every enabled animator of a World after Update and the routines.
class Animators : public System {
 public:
  explicit Animators(World& world) : world_(world) {}
  void Add(Animator& a) { animators_.push_back(&a); }
  void Remove(Animator& a);
  void Animate() override;

 private:
  World& world_;
  std::vector<Animator*> animators_;
};

}  // namespace engine
