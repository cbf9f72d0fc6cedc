#pragma once
// The date the daily calendar runs on: when it starts, asks the network time service (its
// address from AppSettings) once for the current local date and time, retrying four times 3 s of
// game time apart after a failed request. Kept alive across scene loads, so the answer is decided
// once per process run. Until (or unless) a reply is accepted, `_currentDateTime` holds the
// device's local time when this object was created. The reply is outside input: it is size
// limited, and a body that is not JSON, lacks a text "datetime" or holds an impossible date is
// logged and refused. Posts and hears no game events.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/util/Singleton.h"

namespace sdk {
struct HttpResponse;
}

class WorldTimeAPI : public Singleton<WorldTimeAPI> {
 public:
  using DateTime = std::chrono::local_seconds;

  static constexpr int kMaxRetries = 4;
  static constexpr float kRetryDelaySeconds = 3.f;
  // A time reply is a few hundred bytes; anything far larger is not one.
  static constexpr size_t kMaxReplyBytes = 64 * 1024;

  int timeRequest = 0;  // retries made so far
  std::string API_URL;  // from AppSettings when created; empty: no request, time not loaded
  float requestTimeoutSeconds = 10.f;
  bool IsTimeLodaed = false;
  DateTime _currentDateTime{};

  // The running instance, or null; never creates one (a scene without the service has no
  // network time).
  static WorldTimeAPI* Find();
  // Whether the running instance holds the service's date.
  static bool TimeLoaded();
  // Today's day of the year as the calendar counts it: the running instance's date (the
  // service's, or the device's when it woke), else the device's now.
  static int Today();

  void Awake() override;
  void Start() override;

  // The date of the first "YYYY-MM-DD" at the very start of `s` and the first "hh:mm:ss" in it,
  // read as a local date-time (the zone offset and fractions are ignored). Null when either is
  // missing or the date or time does not exist (month 13, 30 February, 24:00:00).
  static std::optional<DateTime> ParseDateTime(std::string_view s);
  // Day of the year, 1..366.
  static int DayOfYear(DateTime time);
  int DayOfYear() const { return DayOfYear(_currentDateTime); }
  // The device's local time now.
  static DateTime DeviceNow();

 private:
  void GetRealDateTime();
  void OnReply(const sdk::HttpResponse& response);
  // Reads the reply; false (logged) when it is refused.
  bool Accept(const std::string& body);
};
