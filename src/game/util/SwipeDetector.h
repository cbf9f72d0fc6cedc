#pragma once
// Four-direction swipe recogniser over the engine's touches; reports to its listener, if any.
// Posts and hears no events.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class ICanSwipe {
 public:
  virtual ~ICanSwipe() = default;
  virtual void SwipeUp() = 0;
  virtual void SwipeDown() = 0;
  virtual void SwipeLeft() = 0;
  virtual void SwipeRight() = 0;
};

class SwipeDetector : public engine::Behaviour {
 public:
  engine::Vector2 fingerDown{0.f};
  engine::Vector2 fingerUp{0.f};
  bool detectSwipeOnlyAfterRelease = false;
  float SWIPE_THRESHOLD = 20.f;  // pixels

  void Init(ICanSwipe* listener) { listener_ = listener; }
  void Update() override;

  // One touch sample: begin, move or end at `point` (screen pixels).
  void Began(engine::Vector2 point);
  void Moved(engine::Vector2 point);
  void Ended(engine::Vector2 point);

 private:
  void CheckSwipe();

  ICanSwipe* listener_ = nullptr;
};
