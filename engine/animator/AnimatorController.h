#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animator/AnimationClip.h"

namespace engine {

enum class AnimParameterType { Trigger, Bool, Int, Float };

struct AnimParameter {
  std::string name;
  AnimParameterType type = AnimParameterType::Trigger;
  float defaultValue = 0;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// If / IfNot test a bool or trigger; the others compare an int or float with the threshold.
struct AnimCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

// From one state (or, with an empty `from`, from any state) to another once every condition
// holds and, with an exit time, the state has played that fraction of its clip. A transition with
// neither conditions nor exit time waits for the end of the clip (exit time 1). An any-state
// transition leaves its own target state alone unless `toSelf` (then it restarts it).
struct AnimTransition {
  std::string from;
  std::string to;
  std::vector<AnimCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  bool toSelf = false;

  AnimTransition& When(std::string parameter, ConditionMode mode = ConditionMode::If,
                       float threshold = 0) {
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
  }
  AnimTransition& ExitTime(float normalized) {
    hasExitTime = true;
    exitTime = normalized;
    return *this;
  }
  AnimTransition& ToSelf() {
    toSelf = true;
    return *this;
  }
};

struct AnimState {
  std::string name;
  AnimClip clip;
  float speed = 1;
};

// The shared description of an animator: parameters, states (the first is where it starts unless
// defaultState names another) and transitions, checked in the order they were added.
class AnimatorController {
 public:
  std::vector<AnimParameter> parameters;
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;
  std::string defaultState;
  // Setting integer parameter p to v shows sprite spritesByInteger[p][v] on the target's sprite
  // renderer (a plant's variant, a jump pad's look).
  std::map<std::string, std::map<int, std::string>, std::less<>> spritesByInteger;

  AnimatorController& Parameter(std::string name, AnimParameterType type, float defaultValue = 0) {
    parameters.push_back({std::move(name), type, defaultValue});
    return *this;
  }
  AnimState& State(std::string name, AnimClip clip = {}) {
    states.push_back({std::move(name), std::move(clip), 1});
    return states.back();
  }
  AnimTransition& Transition(std::string from, std::string to) {
    transitions.push_back({std::move(from), std::move(to), {}, false, 1, false});
    return transitions.back();
  }

  int StateIndex(std::string_view name) const;
  int ParameterIndex(std::string_view name) const;
  int DefaultStateIndex() const;
};

}  // namespace engine
