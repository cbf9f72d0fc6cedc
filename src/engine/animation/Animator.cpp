/*
 * Runs a rig's state machine: parameters and triggers choose the state, the state chooses a clip,
 * and time passing through the clip sends its events to the object's behaviours. UpdateAnimator
 * takes at most one transition, advances the clip and may flow on into the state's `next`. Every
 * state change goes through Enter, which raises serial_; delivery compares it to notice that a
 * listener changed the state, and the update then stops without touching the new state's time.
 * ApplyPose only reads the times and writes the bones.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/AnimatorData.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kTrigger = static_cast<int>(AnimatorParameterType::Trigger);
constexpr int kBool = static_cast<int>(AnimatorParameterType::Bool);
constexpr int kFloat = static_cast<int>(AnimatorParameterType::Float);
// A clip far shorter than a frame must not spin forever; past this many passes in one update the
// rest of the step is dropped.
constexpr int kMaxPassesPerUpdate = 64;
}  // namespace

Animator::Animator(std::string rig) {
  if (!rig.empty()) Initialize(rig);
}

Animator::~Animator() = default;

// The name is stored first so that later errors can give it even if loading fails. A rig without a
// skeleton is accepted; without an animator the state becomes -1, which the other methods treat as
// not playing.
bool Animator::Initialize(std::string_view rig) {
  rigName_.assign(rig);
  AnimationLibrary* library = AnimationLibrary::Current();
  rig_ = library ? library->FindAnimator(rig) : nullptr;
  std::shared_ptr<const SkeletonData> bones = rig_ && library ? library->FindSkeleton(rig) : nullptr;
  skeleton_ = bones ? std::make_unique<Skeleton>(std::move(bones)) : nullptr;
  if (!rig_) {
    Debug::LogError("animator rig '{}' is not in the clip table", rig);
    values_.clear();
    state_ = -1;
    return false;
  }
  Rebind();
  return true;
}

// Restores the default parameters and state. The fade is cancelled after Enter, which would
// otherwise start one from the clip played before.
void Animator::Rebind() {
  if (!rig_) return;
  const auto& params = rig_->controller->parameters;
  values_.resize(params.size());
  for (size_t i = 0; i < params.size(); ++i) values_[i] = params[i].defaultValue;
  Enter(rig_->controller->defaultState);
  blendClip_ = -1;
  fadeClip_ = -1;
}

void Animator::OnEnable() {
  if (Engine* e = Engine::TryCurrent()) e->System<AnimatorSystem>().Register(this);
}

void Animator::OnDisable() {
  if (Engine* e = Engine::TryCurrent())
    if (auto* system = e->FindSystem<AnimatorSystem>()) system->Unregister(this);
  // The next enable then starts from the default state instead of resuming.
  Rebind();
}

// ---- parameters ----

int Animator::FindParameter(std::string_view name, int type, const char* what) const {
  // Gives -1 for a missing rig, an unknown name or a parameter of another type. All values share
  // one float array, so the type test is what stops a bool from being set as a trigger.
  if (!rig_) {
    Debug::LogError("animator rig '{}' is not loaded: {} '{}' ignored", rigName_, what, name);
    return -1;
  }
  const int index = rig_->controller->FindParameter(name);
  if (index < 0 || static_cast<int>(rig_->controller->parameters[index].type) != type) {
    Debug::LogError("animator '{}' (controller '{}'): no {} named '{}'", rigName_, rig_->controller->name, what, name);
    return -1;
  }
  return index;
}

void Animator::SetTrigger(std::string_view name) {
  const int i = FindParameter(name, kTrigger, "trigger");
  if (i >= 0) {
    values_[i] = 1.f;
    // Makes the next update test the transitions again; the trigger stays set until one uses it or
    // it is reset.
    transitionsDirty_ = true;
  }
}

void Animator::ResetTrigger(std::string_view name) {
  const int i = FindParameter(name, kTrigger, "trigger");
  if (i >= 0) {
    values_[i] = 0.f;
    transitionsDirty_ = true;
  }
}

void Animator::SetBool(std::string_view name, bool value) {
  const int i = FindParameter(name, kBool, "bool");
  if (i >= 0) {
    values_[i] = value ? 1.f : 0.f;
    transitionsDirty_ = true;
  }
}

bool Animator::GetBool(std::string_view name) const {
  const int i = FindParameter(name, kBool, "bool");
  return i >= 0 && values_[i] != 0.f;
}

void Animator::SetFloat(std::string_view name, float value) {
  const int i = FindParameter(name, kFloat, "float");
  // ChooseClip reads the value afresh on each update of a blend state, so the transitions are not
  // marked for testing.
  if (i >= 0) values_[i] = value;
}

float Animator::GetFloat(std::string_view name) const {
  const int i = FindParameter(name, kFloat, "float");
  return i >= 0 ? values_[i] : 0.f;
}

void Animator::Play(std::string_view stateName) {
  if (!rig_) {
    Debug::LogError("animator rig '{}' is not loaded: state '{}' ignored", rigName_, stateName);
    return;
  }
  const int s = rig_->FindState(stateName);
  if (s < 0) {
    Debug::LogError("animator '{}' (controller '{}'): no state named '{}'", rigName_, rig_->controller->name,
                    stateName);
    return;
  }
  // Enters without looking at transitions, and restarts the state if it is already current.
  Enter(s);
}

// ---- state ----

std::string_view Animator::currentState() const {
  return rig_ && state_ >= 0 ? std::string_view(rig_->states[state_].name) : std::string_view();
}

// Picks the motion whose threshold lies nearest the parameter. With thresholds 0 and 1, a value of
// 0.6 takes the second; at 0.5 the strict comparison keeps the first.
int Animator::ChooseClip() const {
  const AnimatorState& s = rig_->states[state_];
  if (s.blend.empty()) return s.clip;
  const float v = values_[s.blendParameter];
  int best = s.blend.front().clip;
  float bestDistance = std::fabs(v - s.blend.front().threshold);
  for (const auto& motion : s.blend) {
    const float d = std::fabs(v - motion.threshold);
    if (d < bestDistance) {
      best = motion.clip;
      bestDistance = d;
    }
  }
  return best;
}

std::string_view Animator::currentClip() const {
  return rig_ && state_ >= 0 ? std::string_view(rig_->clips[ChooseClip()].name) : std::string_view();
}

// Whole passes plus the fraction of the present one: two passes and 0.5 s of a 2 s clip give 2.25.
float Animator::normalizedTime() const {
  if (!rig_ || state_ < 0) return 0.f;
  return static_cast<float>(passes_) + time_ / rig_->clips[ChooseClip()].length;
}

void Animator::Enter(int state) {
  if (rig_ && state_ >= 0) {
    // Must run before state_ changes, as ChooseClip reads it. blendClip_ is preferred because the
    // parameter may since have moved on to another motion.
    fadeClip_ = blendClip_ >= 0 ? blendClip_ : ChooseClip();
    // The old clip stays at this time, so the fade starts from a still pose.
    fadeClipTime_ = time_;
    fadeSeconds_ = 0.f;
  }
  state_ = state;
  time_ = 0.f;
  passes_ = 0;
  entering_ = true;
  blendClip_ = -1;
  transitionsDirty_ = true;
  ++serial_;
}

// Takes the first transition, in `leaving` order, whose trigger is set and whose conditions all
// hold. A trigger is used up only by the transition it fires, so one held back by a condition
// stays set.
bool Animator::TakeTransition() {
  const AnimatorController& c = *rig_->controller;
  for (const int index : rig_->states[state_].leaving) {
    const AnimatorTransition& t = c.transitions[static_cast<size_t>(index)];
    if (t.trigger >= 0 && values_[t.trigger] == 0.f) continue;
    bool hold = true;
    for (const AnimatorCondition& cond : t.conditions)
      if ((values_[cond.parameter] != 0.f) != cond.value) hold = false;
    if (!hold) continue;
    // A condition that keeps holding must not restart its own state every frame; a trigger may.
    if (t.trigger < 0 && t.to == state_) continue;
    if (t.trigger >= 0) values_[t.trigger] = 0.f;
    Enter(t.to);
    return true;
  }
  // Nothing can leave for now, so the test is skipped until a parameter marks it or a state is
  // entered.
  transitionsDirty_ = false;
  return false;
}

// Most clips key no events: they are passed over without a call.
inline bool Animator::Deliver(const AnimatorClip& clip, float from, float to, bool inclusive,
                              std::shared_ptr<const AnimatorRig>& keep) {
  return clip.events.empty() || DeliverEvents(clip, from, to, inclusive, keep);
}

// Sends the events in (from, to], or [from, to] when inclusive, and relies on them being sorted by
// time. False means a listener changed the state, and the caller must return without writing
// time_.
bool Animator::DeliverEvents(const AnimatorClip& clip, float from, float to, bool inclusive,
                             std::shared_ptr<const AnimatorRig>& keep) {
  const uint32_t serial = serial_;
  GameObject* go = gameObject();
  for (const AnimatorClipEvent& e : clip.events) {
    if (inclusive ? e.time < from : e.time <= from) continue;
    if (e.time > to) break;
    if (!go) continue;
    // A listener may re-initialise this animator: the clip data stays alive until the step ends.
    if (!keep) keep = rig_;
    // By index: a listener may add components to the object.
    for (size_t i = 0; i < go->components().size(); ++i) {
      auto* b = go->components()[i]->AsBehaviour();
      if (b && !b->isBeingDestroyed()) b->OnAnimationEvent(e.name);
      if (serial_ != serial) return false;
    }
  }
  return true;
}

void Animator::UpdateAnimator(float deltaSeconds) {
  if (!rig_ || state_ < 0) return;
  // Taken from rig_ before the first listener runs (see Deliver), so `rig` outlives a listener
  // that re-initialises this animator; most steps deliver nothing and pay nothing for it.
  std::shared_ptr<const AnimatorRig> keep;
  const AnimatorRig* rig = rig_.get();
  if (transitionsDirty_) TakeTransition();

  const AnimatorState& entered = rig->states[state_];
  int clipIndex = entered.blend.empty() ? entered.clip : ChooseClip();
  // Half way through a 1 s clip, at 0.5, becomes 1.0 in a 2 s clip.
  if (blendClip_ >= 0 && blendClip_ != clipIndex) {
    // A blend switched motion: keep the same fraction of the pass.
    time_ = time_ / rig->clips[blendClip_].length * rig->clips[clipIndex].length;
  }
  blendClip_ = clipIndex;
  const AnimatorClip& clip = rig->clips[clipIndex];

  if (entering_) {
    entering_ = false;
    // The first update in a state sends only the events at time 0 and does not advance, so the
    // clip's first frame can be shown.
    Deliver(clip, 0.f, 0.f, true, keep);
    return;
  }
  const AnimatorState& state = rig->states[state_];
  const float step = deltaSeconds * speed_ * state.speed;
  // Written this way round so that a NaN step stops here too, along with zero and negative ones.
  if (!(step > 0.f)) return;
  if (fadeClip_ >= 0 && (fadeSeconds_ += step) >= kPoseFadeSeconds) fadeClip_ = -1;
  const float length = clip.length;

  if (clip.loop) {
    float from = time_;
    float end = time_ + step;
    bool inclusive = false;
    // With length 1, time 0.8 and step 0.5, this sends (0.8, 1], counts a pass, and leaves [0,
    // 0.3] for the call after the loop.
    for (int pass = 0; end >= length; ++pass) {
      if (!Deliver(clip, from, length, inclusive, keep)) return;
      end -= length;
      from = 0.f;
      // A new pass includes its start, or an event at time 0 would be missed on each wrap.
      inclusive = true;
      ++passes_;
      // The remainder is below the length, which ends the loop; the passes cut off are neither
      // counted nor searched for events.
      if (pass >= kMaxPassesPerUpdate) end = std::fmod(end, length);
    }
    if (!Deliver(clip, from, end, inclusive, keep)) return;
    time_ = end;
    return;
  }

  const float end = time_ + step;
  if (end < length) {
    if (Deliver(clip, time_, end, false, keep)) time_ = end;
    return;
  }
  // Once the clip holds at its end, this window is empty, so the last event is not sent again.
  if (!Deliver(clip, time_, length, false, keep)) return;
  time_ = length;
  if (state.next < 0) return;  // hold the last frame
  // The clip's end is the next state's start; the rest of the step plays there.
  const float leftover = end - length;
  Enter(state.next);
  // The start events are sent right below by the inclusive delivery, so the next update must not
  // send them again.
  entering_ = false;
  const int nextClipIndex = ChooseClip();
  blendClip_ = nextClipIndex;
  const AnimatorClip& next = rig->clips[nextClipIndex];
  // The leftover never runs past the next clip's end, so one update follows `next` only once. Time
  // 0.9 plus a step of 0.3 in a 1 s clip leaves 0.2.
  const float t = std::min(leftover, next.length);
  if (Deliver(next, 0.f, t, true, keep)) time_ = t;
}

void Animator::ApplyPose(Skeleton& skeleton) const {
  if (!rig_ || state_ < 0) return;
  const int boneCount = static_cast<int>(skeleton.bones().size());
  if (boneCount == 0) return;
  // Before the first update of a state blendClip_ is still -1, so the clip is chosen here.
  const AnimatorClip& clip = rig_->clips[blendClip_ >= 0 ? blendClip_ : ChooseClip()];
  const bool fading = fadeClip_ >= 0;
  // With no timelines on either side the skeleton keeps its pose.
  if (clip.timelines.empty() && (!fading || rig_->clips[fadeClip_].timelines.empty())) return;
  // Starts from the skeleton's pose, so bones the clip does not key keep it.
  auto sample = [&](const AnimatorClip& c, float time, BonePose* into) {
    for (int i = 0; i < boneCount; ++i) into[i] = skeleton.bones()[static_cast<size_t>(i)].pose;
    ApplyBoneTimelines(c.timelines, std::min(time, c.length), 1.f, into, boneCount);
  };
  BonePose* pose = skeleton.poseScratch(0);
  sample(clip, time_, pose);
  if (fading) {
    BonePose* from = skeleton.poseScratch(1);
    sample(rig_->clips[fadeClip_], fadeClipTime_, from);
    BlendBonePoses(from, pose, std::min(1.f, fadeSeconds_ / kPoseFadeSeconds), pose, boneCount);
  }
  // Written last, because both samples read the bones as their base.
  for (int i = 0; i < boneCount; ++i) skeleton.bones()[static_cast<size_t>(i)].pose = pose[i];
}

}  // namespace engine
