#pragma once
// A skeleton-animated character or prop: owns the Skeleton pose and the AnimationState of one rig
// from the clip table. While active and enabled it is advanced once a frame by the
// SkeletonAnimationSystem (PostUpdate, scaled time unless set to unscaled), and its state's
// listeners hear Start/Interrupt/End/Dispose/Complete/Event from inside that update.

#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/AnimationState.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Behaviour.h"

namespace engine {

class SkeletonAnimation : public Behaviour {
 public:
  // Looks the rig up in the current engine's AnimationLibrary; an unknown rig logs an error and
  // leaves an empty skeleton whose calls log errors and do nothing.
  explicit SkeletonAnimation(std::string rig = {});
  ~SkeletonAnimation() override;

  // (Re)builds skeleton and state from the rig; existing tracks are cleared first (End and
  // Dispose fire). Not from inside a listener of this component's own state.
  bool Initialize(std::string_view rig);
  bool valid() const { return skeleton_.data() != nullptr; }
  const std::string& rigName() const { return rig_; }

  Skeleton& skeleton() { return skeleton_; }
  const Skeleton& skeleton() const { return skeleton_; }
  AnimationState& state() { return *state_; }
  const AnimationState& state() const { return *state_; }

  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }
  bool unscaledTime() const { return unscaledTime_; }
  void SetUnscaledTime(bool value) { unscaledTime_ = value; }

  // Shorthands for the skeleton's operations.
  bool SetSkin(std::string_view skinName) { return skeleton_.SetSkin(skinName); }
  Bone* FindBone(std::string_view boneName) { return skeleton_.FindBone(boneName); }
  void SetSlotsToSetupPose() { skeleton_.SetSlotsToSetupPose(); }

  // Advances the state by deltaSeconds × timeScale and applies it; notifications fire here.
  void UpdateSkeleton(float deltaSeconds);
  // Applies the state at once without advancing time (after a skin or setup-pose change).
  void Refresh() { UpdateSkeleton(0.f); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string rig_;
  Skeleton skeleton_;
  std::unique_ptr<AnimationState> state_;
  float timeScale_ = 1.f;
  bool unscaledTime_ = false;
};

}  // namespace engine
