/*
 * Turns touch phases into swipe calls by comparing two points: fingerUp holds where the stroke
 * started and fingerDown its latest position. Update passes the frame's touches to Began, Moved
 * and Ended, and the last two run CheckSwipe.
 */
#include "game/util/SwipeDetector.h"

#include <cmath>

#include "engine/input/InputSystem.h"

void SwipeDetector::Update() {
  const int count = engine::Input::touchCount();
  for (int i = 0; i < count; ++i) {
    const engine::Touch touch = engine::Input::GetTouch(i);
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        Began(touch.position);
        break;
      case engine::TouchPhase::Moved:
        Moved(touch.position);
        break;
      case engine::TouchPhase::Ended:
        Ended(touch.position);
        break;
      case engine::TouchPhase::Stationary:
        break;
    }
  }
}

void SwipeDetector::Began(engine::Vector2 point) {
  fingerUp = point;
  fingerDown = point;
}

void SwipeDetector::Moved(engine::Vector2 point) {
  if (detectSwipeOnlyAfterRelease) return;
  fingerDown = point;
  CheckSwipe();
}

void SwipeDetector::Ended(engine::Vector2 point) {
  fingerDown = point;
  CheckSwipe();
}

void SwipeDetector::CheckSwipe() {
  const float dy = fingerDown.y - fingerUp.y;
  const float dx = fingerDown.x - fingerUp.x;
  const float ady = std::fabs(dy), adx = std::fabs(dx);
  bool reported = false;
  // Both comparisons are strict, so an exact diagonal reports nothing.
  if (ady > SWIPE_THRESHOLD && ady > adx) {
    if (listener_) dy > 0.f ? listener_->SwipeUp() : listener_->SwipeDown();
    reported = true;
  } else if (adx > SWIPE_THRESHOLD && adx > ady) {
    if (listener_) dx > 0.f ? listener_->SwipeRight() : listener_->SwipeLeft();
    reported = true;
  }
  // Restarting here lets one long drag report again: at a threshold of 20, samples at 15, 30, 45
  // and 60 pixels report at 30 and 60.
  if (reported) fingerUp = fingerDown;
}
