#pragma once
// A state machine of clips for one object, driven by its rig's controller in the clip table:
// triggers, bools and floats pick the state; each state plays a clip. Once a frame (PostUpdate,
// after routines, scaled time unless set to unscaled) the AnimatorSystem advances the current clip and
// delivers each event keyed in it exactly once per pass, at its time, to OnAnimationEvent of every
// behaviour on this object (enabled or not, as trigger contacts are).
//
// Timing: the update that enters a state (by a trigger, a condition, Play or the end of a
// non-looping clip) starts its clip at 0 and delivers the events keyed at 0; later updates advance
// by deltaTime × speed × state speed. A trigger stays set until a transition uses it. Disabling the
// animator returns it to the default state with parameters at their defaults, as a pooled object
// expects when it comes back.
//
// When the rig also has a skeleton part, the clips' bone timelines pose it for drawing
// (ApplyPose); a state change crossfades from the clip it left over a short fixed time. Posing
// reads the state and never changes it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

struct AnimatorRig;
struct AnimatorClip;
class Skeleton;

class Animator : public Behaviour {
 public:
  // Looks the rig up in the current engine's AnimationLibrary; an unknown rig logs an error and
  // leaves an animator whose calls log errors and do nothing.
  explicit Animator(std::string rig = {});
  ~Animator() override;

  bool Initialize(std::string_view rig);
  bool valid() const { return rig_ != nullptr; }
  const std::string& rigName() const { return rigName_; }

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  // Switches to the state now; its clip starts at the next update.
  void Play(std::string_view stateName);
  // Default state, parameters at their defaults.
  void Rebind();

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed < 0.f ? 0.f : speed; }
  bool unscaledTime() const { return unscaledTime_; }
  void SetUnscaledTime(bool value) { unscaledTime_ = value; }

  std::string_view currentState() const;
  std::string_view currentClip() const;
  bool IsInState(std::string_view stateName) const { return currentState() == stateName; }
  // Seconds into the current pass of the clip.
  float stateTime() const { return time_; }
  // Passes completed plus the fraction of the current one (a looping clip counts up past 1).
  float normalizedTime() const;

  // One step of the state machine; the AnimatorSystem calls it with the frame's delta.
  void UpdateAnimator(float deltaSeconds);

  // The rig's own skeleton (null when the rig has no skeleton part), for objects that have no
  // SkeletonAnimation to carry the pose.
  Skeleton* skeleton() { return skeleton_.get(); }
  // Lays the current clip's bone timelines over the skeleton's animated offsets.
  void ApplyPose(Skeleton& skeleton) const;
  // Seconds a state change takes to crossfade the drawn pose from the clip it left.
  static constexpr float kPoseFadeSeconds = 0.12f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int FindParameter(std::string_view name, int type, const char* what) const;
  // The clip the current state plays now (a blend picks by its float).
  int ChooseClip() const;
  void Enter(int state);
  bool TakeTransition();
  // Delivers the clip's events with times in (from, to], or [from, to] when `inclusive`. False
  // when a listener moved the animator to another state (the rest of the step is dropped).
  // `keep` takes a hold on the rig before the first listener runs.
  bool Deliver(const AnimatorClip& clip, float from, float to, bool inclusive,
               std::shared_ptr<const AnimatorRig>& keep);
  bool DeliverEvents(const AnimatorClip& clip, float from, float to, bool inclusive,
                     std::shared_ptr<const AnimatorRig>& keep);

  std::string rigName_;
  std::shared_ptr<const AnimatorRig> rig_;
  std::vector<float> values_;  // per controller parameter; triggers and bools 0 or 1
  int state_ = -1;
  float time_ = 0.f;
  int passes_ = 0;
  bool entering_ = false;
  // False once the transitions were checked and none held; only a parameter or state change can
  // make one hold, so until then the check is skipped.
  bool transitionsDirty_ = true;
  int blendClip_ = -1;   // clip a blend state played last update
  uint32_t serial_ = 0;  // changes on every state entry
  float speed_ = 1.f;
  bool unscaledTime_ = false;

  std::unique_ptr<Skeleton> skeleton_;
  // The clip the last state change left and where it was, faded out of the drawn pose while
  // fadeSeconds_ counts up to kPoseFadeSeconds.
  int fadeClip_ = -1;
  float fadeClipTime_ = 0.f;
  float fadeSeconds_ = 0.f;
};

}  // namespace engine
