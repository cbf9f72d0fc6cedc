#pragma once
// Internal storage behind TrackEntry handles; only the animation state and the handle use it.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/TrackEntry.h"

namespace engine::detail {

enum class TrackNotification { Start, Interrupt, End, Dispose, Complete, Event };
inline constexpr int kCallbackKinds = 5;  // Start..Complete; events have their own list

// std::fmod(time, length), bit for bit, without the library call in the usual case of a time
// within its first few million passes: the quotient is then exact in a double, and so is the
// remainder the double arithmetic leaves, which fmod's result always is.
inline float WrapTime(float time, float length) {
  if (time >= 0.f && time < length) return time;
  if (time >= 0.f && time < length * 16777216.f) {
    const double t = time, l = length;
    double r = t - static_cast<double>(static_cast<int64_t>(t / l)) * l;
    if (r < 0.)
      r += l;
    else if (r >= l)
      r -= l;
    return static_cast<float>(r);
  }
  return std::fmod(time, length);
}

struct TrackEntryRecord {
  uint32_t index = 0;
  uint32_t generation = 1;
  bool inUse = false;

  const AnimationData* animation = nullptr;
  bool empty = false;
  int trackIndex = 0;
  bool loop = false;
  float delay = 0.f;
  float trackTime = 0.f, trackLast = -1.f, nextTrackLast = -1.f, trackEnd = FLT_MAX;
  float animationStart = 0.f, animationEnd = 0.f, animationLast = -1.f, nextAnimationLast = -1.f;
  float timeScale = 1.f, alpha = 1.f, interruptAlpha = 1.f;
  float mixTime = 0.f, mixDuration = 0.f;
  float eventThreshold = 0.f;
  TrackEntryRecord* previous = nullptr;
  TrackEntryRecord* next = nullptr;
  TrackEntryRecord* mixingFrom = nullptr;
  TrackEntryRecord* mixingTo = nullptr;

  std::vector<TrackEntry::Callback> callbacks[kCallbackKinds];
  std::vector<TrackEntry::EventCallback> eventCallbacks;

  // Fields back to a fresh entry; listener storage keeps its capacity for reuse.
  void Reset();
};

struct TrackEntryPool {
  std::vector<std::unique_ptr<TrackEntryRecord>> records;
  std::vector<uint32_t> freeList;

  TrackEntryRecord* Acquire();
  void Release(TrackEntryRecord* record);
  // At least `entries` records made, each with room for `listeners` callbacks of every kind.
  void Reserve(size_t entries, size_t listeners);
};

}  // namespace engine::detail
