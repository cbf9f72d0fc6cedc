#pragma once
// The device vibrator, over the haptics stand-in of the current engine (a controller rumble on
// desktop, recorded headless). Static; reads no content, posts no events.

#include <cstdint>
#include <vector>

class Vibration {
 public:
  Vibration() = delete;

  static void Vibrate();
  static void Vibrate(int64_t milliseconds);
  // Alternating off/on lengths in milliseconds; `repeat` is the index to loop back to, or -1.
  static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
  static bool HasVibrator();
  static void Cancel();
  // The stand-in behaves as the phone the game was made for.
  static bool isAndroid() { return true; }
};
