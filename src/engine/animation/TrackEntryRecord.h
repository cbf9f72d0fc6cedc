#pragma once
// Internal storage behind TrackEntry handles; only the animation state and the handle use it.

#include <cfloat>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/TrackEntry.h"

namespace engine::detail {

enum class TrackNotification { Start, Interrupt, End, Dispose, Complete, Event };
inline constexpr int kCallbackKinds = 5;  // Start..Complete; events have their own list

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
