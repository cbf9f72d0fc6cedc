#pragma once
// Shared helpers: the delayed calls that chain almost every timed step of the game, position
// helpers, short number and timer texts, dictionary keys, a cryptographically driven shuffle and
// enumerator parsing. Owns only the cache of wait objects; reads no content, posts no events.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scheduler/Routine.h"
#include "engine/scheduler/Waits.h"
#include "game/data/EnumNames.h"

namespace engine {
class Behaviour;
class Transform;
}  // namespace engine

class Extentions {
 public:
  Extentions() = delete;

  using Callback = std::function<void()>;
  // Yields one random byte.
  using ByteSource = std::function<uint8_t()>;

  static inline const std::string STR_KEY = "k";

  // What a delayed action (or a tween or animation callback) may capture: `this` of its host, or
  // the host passed in, since the action dies with its host and never runs after it; anything
  // else, including this object in a callback handed to another object, through engine::Ref,
  // checked when the callback runs.
  //
  // Runs `callback` once after `time` seconds of scaled game time, unless `host` is disabled or
  // destroyed first.
  static engine::RoutineHandle StartDelayAction(engine::Behaviour* host, float time, Callback callback);
  // The same counted in real time: it still fires while the game is paused (time scale 0).
  static engine::RoutineHandle StartDelayActionRealTime(engine::Behaviour* host, float time, Callback callback);
  // Runs `callback` at the end of the current frame.
  static engine::RoutineHandle StartActionEndOfFrame(engine::Behaviour* host, Callback callback);

  // The routines behind the calls above: wait, then invoke the callback and finish.
  static engine::Routine Delay(Callback callback, float time);
  static engine::Routine DelayRealTime(Callback callback, float time);
  static engine::Routine DelayEndOfFrame(Callback callback);

  // A wait of that length, scaled or real time (made in place: nothing is cached).
  static engine::Seconds GetWait(float time);
  static engine::RealSeconds GetWaitRealTime(float time);

  // The target's position at the looker's own height.
  static engine::Vector3 GetLookHorizontalPosition(const engine::Transform* tf, const engine::Transform* tfTarget);
  static engine::Vector3 GetLookHorizontalPosition(const engine::Transform* tf, engine::Vector3 target);
  // The rect's own position carried into world space by the rect.
  static engine::Vector3 GetWorldPosition(const engine::Transform* rect);

  // "k12" for 12.
  static std::string ToDictKey(int value);
  // The integer after the first character; nullopt when it is not a number.
  static std::optional<int> DictKeyToInt(std::string_view key);
  static bool NotEquals(std::string_view a, std::string_view b) { return a != b; }

  // "999,999", "2M", "2.50M", "1.00B" (group separator "," and decimal point ".").
  static std::string ToShortString(int64_t num);
  static std::string ToShortString(int num) { return ToShortString(static_cast<int64_t>(num)); }
  static std::string ToShortString(float num);
  // Total hours, minutes and seconds: "26:03:04" for 1 day 2 h 3 min 4 s.
  static std::string GetFormattedTimerShort(std::chrono::milliseconds span);

  // In-place Fisher-Yates shuffle driven by a cryptographic random byte source; returns the list.
  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& list) {
    return Shuffle(list, CryptoByte);
  }
  // The same with a given byte source (tests).
  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& list, const ByteSource& nextByte) {
    size_t n = list.size();
    while (n > 1) {
      const size_t k = PickBelow(n, nextByte);
      --n;
      using std::swap;
      swap(list[k], list[n]);
    }
    return list;
  }

  // Parses an enumerator name ignoring case (surrounding spaces allowed); a decimal number is
  // accepted when it is a member's value. nullopt otherwise.
  template <class T>
  static std::optional<T> ToEnum(std::string_view text) {
    text = Trim(text);
    for (size_t i = 0; i < EnumNames<T>::names.size(); ++i)
      if (EqualsIgnoreCase(EnumNames<T>::names[i], text))
        return static_cast<T>(EnumNames<T>::first + static_cast<int>(i));
    if (auto number = ParseInt(text); number && EnumInRange<T>(*number)) return static_cast<T>(*number);
    return std::nullopt;
  }

 private:
  static uint8_t CryptoByte();
  // A uniform index below n by rejection: single bytes below n x (255 / n) while n fits a byte,
  // four-byte words beyond (where single bytes could never be accepted).
  static size_t PickBelow(size_t n, const ByteSource& nextByte);
  static std::string_view Trim(std::string_view text);
  static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
  static std::optional<int> ParseInt(std::string_view text);
};
