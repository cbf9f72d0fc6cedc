#pragma once
// What an Animator plays, as authored in content/clips.json: a controller (parameters, states,
// transitions) shared by rigs, and per rig the clips its states name (length, loop flag, events,
// and how they move the bones of the rig's skeleton, when it has one).
// Immutable once loaded.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/BoneTimeline.h"

namespace engine {

struct AnimatorClipEvent {
  std::string name;
  float time = 0.f;  // seconds from the clip's start
};

struct AnimatorClip {
  std::string name;
  float length = 1.f;  // seconds, > 0
  bool loop = false;
  std::vector<AnimatorClipEvent> events;  // sorted by time
  std::vector<BoneTimeline> timelines;    // bones of the rig's skeleton part
};

enum class AnimatorParameterType { Trigger, Bool, Float };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultValue = 0.f;  // bools: 0 or 1
};

struct AnimatorBlendMotion {
  int clip = -1;  // index into the rig's clips
  float threshold = 0.f;
};

struct AnimatorState {
  std::string name;
  int clip = -1;  // index into the rig's clips (the first motion of a blend)
  float speed = 1.f;
  int next = -1;         // state after a non-looping clip ends; -1 = hold its last frame
  bool anyState = true;  // transitions without a "from" list may leave this state
  // A blend plays the motion whose threshold is nearest the float parameter (no pose blending).
  int blendParameter = -1;
  std::vector<AnimatorBlendMotion> blend;
  // The controller's transitions that may leave this state, in the controller's order.
  std::vector<int> leaving;
};

struct AnimatorCondition {
  int parameter = -1;  // a bool parameter
  bool value = true;
};

struct AnimatorTransition {
  int trigger = -1;  // trigger parameter, or -1 for a transition on conditions alone
  std::vector<AnimatorCondition> conditions;
  std::vector<int> from;  // states it may leave; empty = any state that allows it
  int to = -1;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<std::string> stateNames;  // state order of the content file
  int defaultState = 0;
  std::vector<AnimatorTransition> transitions;  // first match wins
  int FindParameter(std::string_view parameterName) const;
};

// A rig's animator: its controller with the state table resolved against the rig's clips.
struct AnimatorRig {
  std::string name;
  std::shared_ptr<const AnimatorController> controller;
  std::vector<AnimatorClip> clips;
  std::vector<AnimatorState> states;  // same order as controller->stateNames
  int FindState(std::string_view stateName) const;
  const AnimatorClip* FindClip(std::string_view clipName) const;
};

}  // namespace engine
