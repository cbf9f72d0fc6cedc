#include "game/util/Extentions.h"

#include <sys/random.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/scheduler/Scheduler.h"

namespace {

// "1,234,567": digits of a non-negative number with a group separator every three.
std::string Grouped(uint64_t value) {
  std::string digits = std::to_string(value);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// "00" pattern: at least two digits, the sign in front.
std::string TwoDigits(int64_t value) { return value < 0 ? fmt::format("-{:02}", -value) : fmt::format("{:02}", value); }

}  // namespace

namespace {

// The engine stops a behaviour's routines when its object is deactivated or destroyed, not when
// the behaviour alone is disabled; a delayed call must not fire after either. The routine only
// resumes while the host lives, so the raw pointer is safe when the callback is reached. The
// check lives in the routine's own frame (recycled by the scheduler) rather than in a callback
// wrapped around the caller's, which would allocate on every delayed call.
bool StillEnabled(const engine::Behaviour* host, uint32_t disabled) {
  return !host || host->disableCount() == disabled;
}

uint32_t DisableCount(const engine::Behaviour* host) { return host ? host->disableCount() : 0; }

engine::Routine DelayWhileEnabled(engine::Behaviour* host, uint32_t disabled, Extentions::Callback callback,
                                  float time) {
  co_await Extentions::GetWait(time);
  if (StillEnabled(host, disabled) && callback) callback();
}

engine::Routine DelayRealTimeWhileEnabled(engine::Behaviour* host, uint32_t disabled, Extentions::Callback callback,
                                          float time) {
  co_await Extentions::GetWaitRealTime(time);
  if (StillEnabled(host, disabled) && callback) callback();
}

engine::Routine EndOfFrameWhileEnabled(engine::Behaviour* host, uint32_t disabled, Extentions::Callback callback) {
  co_await engine::EndOfFrame{};
  if (StillEnabled(host, disabled) && callback) callback();
}

}  // namespace

engine::RoutineHandle Extentions::StartDelayAction(engine::Behaviour* host, float time, Callback callback) {
  return engine::StartCoroutine(host, DelayWhileEnabled(host, DisableCount(host), std::move(callback), time));
}

engine::RoutineHandle Extentions::StartDelayActionRealTime(engine::Behaviour* host, float time, Callback callback) {
  return engine::StartCoroutine(host, DelayRealTimeWhileEnabled(host, DisableCount(host), std::move(callback), time));
}

engine::RoutineHandle Extentions::StartActionEndOfFrame(engine::Behaviour* host, Callback callback) {
  return engine::StartCoroutine(host, EndOfFrameWhileEnabled(host, DisableCount(host), std::move(callback)));
}

engine::Routine Extentions::Delay(Callback callback, float time) {
  co_await GetWait(time);
  if (callback) callback();
}

engine::Routine Extentions::DelayRealTime(Callback callback, float time) {
  co_await GetWaitRealTime(time);
  if (callback) callback();
}

engine::Routine Extentions::DelayEndOfFrame(Callback callback) {
  co_await engine::EndOfFrame{};
  if (callback) callback();
}

// A wait is its length and nothing more, so it is made where it is awaited: a cache of them by
// length would allocate the first time each length is asked for, mid-fight included.
engine::Seconds Extentions::GetWait(float time) { return engine::Seconds{time}; }

engine::RealSeconds Extentions::GetWaitRealTime(float time) { return engine::RealSeconds{time}; }

engine::Vector3 Extentions::GetLookHorizontalPosition(const engine::Transform* tf, const engine::Transform* tfTarget) {
  return GetLookHorizontalPosition(tf, tfTarget->position());
}

engine::Vector3 Extentions::GetLookHorizontalPosition(const engine::Transform* tf, engine::Vector3 target) {
  return {target.x, tf->position().y, target.z};
}

engine::Vector3 Extentions::GetWorldPosition(const engine::Transform* rect) {
  return rect->TransformPoint(rect->position());
}

std::string Extentions::ToDictKey(int value) { return STR_KEY + std::to_string(value); }

std::optional<int> Extentions::DictKeyToInt(std::string_view key) {
  if (key.empty()) return std::nullopt;
  return ParseInt(key.substr(1));
}

std::string Extentions::ToShortString(int64_t num) {
  if (num <= 999'999) {
    if (num >= 0) return Grouped(static_cast<uint64_t>(num));
    return "-" + Grouped(0 - static_cast<uint64_t>(num));
  }
  if (num <= 999'999'999) {
    const int32_t whole = static_cast<int32_t>(num);
    const int32_t millions = whole / 1'000'000;
    const int32_t rest = whole - millions * 1'000'000;
    if (rest < 10'000) return std::to_string(millions) + "M";
    return fmt::format("{:.2f}M", static_cast<float>(num) / 1'000'000.f);
  }
  return fmt::format("{:.2f}B", static_cast<float>(num) / 1'000'000'000.f);
}

std::string Extentions::ToShortString(float num) {
  // Truncated toward zero; values beyond the 64-bit range (or NaN) are pinned rather than left
  // to an undefined conversion.
  if (std::isnan(num)) return ToShortString(int64_t{0});
  constexpr float kLimit = 9.2233715e18f;  // largest float below 2^63
  if (num >= kLimit) return ToShortString(std::numeric_limits<int64_t>::max());
  if (num <= -kLimit) return ToShortString(std::numeric_limits<int64_t>::min());
  return ToShortString(static_cast<int64_t>(num));
}

std::string Extentions::GetFormattedTimerShort(std::chrono::milliseconds span) {
  const int64_t totalSeconds = span.count() / 1000;  // TimeSpan components truncate toward zero
  const int64_t hours = totalSeconds / 3600;
  const int64_t minutes = totalSeconds / 60 % 60;
  const int64_t seconds = totalSeconds % 60;
  return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

uint8_t Extentions::CryptoByte() {
  // The kernel's cryptographic generator, read a block at a time.
  thread_local uint8_t buffer[64];
  thread_local size_t used = sizeof(buffer);
  if (used == sizeof(buffer)) {
    size_t filled = 0;
    while (filled < sizeof(buffer)) {
      ssize_t got = getrandom(buffer + filled, sizeof(buffer) - filled, 0);
      if (got < 0) {
        if (errno == EINTR) continue;
        throw std::runtime_error("Extentions::Shuffle: the system's random source is unavailable");
      }
      filled += static_cast<size_t>(got);
    }
    used = 0;
  }
  return buffer[used++];
}

size_t Extentions::PickBelow(size_t n, const ByteSource& nextByte) {
  if (n <= 255) {
    const unsigned bound = static_cast<unsigned>(n) * (255u / static_cast<unsigned>(n));
    uint8_t b = 0;
    do b = nextByte();
    while (b >= bound);
    return b % n;
  }
  const uint64_t bound = static_cast<uint64_t>(n) * (0xFFFFFFFFull / n);
  uint64_t word = 0;
  do {
    word = 0;
    for (int i = 0; i < 4; ++i) word = (word << 8) | nextByte();
  } while (word >= bound);
  return static_cast<size_t>(word % n);
}

std::string_view Extentions::Trim(std::string_view text) {
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool Extentions::EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<int> Extentions::ParseInt(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}
