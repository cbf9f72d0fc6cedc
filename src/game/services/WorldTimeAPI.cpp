/*
 * Gets the date and time from a web service, with the device's clock as the starting value. Awake
 * settles which object stays and seeds the time, Start sends the request if an address is set, and
 * OnReply either hands the body to Accept or schedules another try. Accept replaces the time and
 * raises IsTimeLodaed, so that flag tells a service time from the device's. The static queries go
 * through Find, so callers need no reference to the object.
 */
#include "game/services/WorldTimeAPI.h"

#include <ctime>
#include <regex>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/AppSettings.h"
#include "game/util/Extentions.h"
#include "sdk/HttpClient.h"

namespace {

using namespace std::chrono;

// Outside text shown in the log: escaped and cut short.
std::string ForLog(const std::string& text) {
  constexpr size_t kShown = 80;
  // Non-ASCII characters are escaped, and the replace handler covers a multi-byte character cut in
  // half at byte 80, which would otherwise make dump throw.
  std::string shown = nlohmann::json(text.substr(0, kShown)).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  if (text.size() > kShown) shown += "...";
  return shown;
}

// Expects count decimal digits and checks nothing; the patterns in ParseDateTime guarantee them.
// For "07" the value goes 0, then 7.
int ToInt(const char* digits, int count) {
  int value = 0;
  for (int i = 0; i < count; ++i) value = value * 10 + (digits[i] - '0');
  return value;
}

}  // namespace

WorldTimeAPI* WorldTimeAPI::Find() {
  if (WorldTimeAPI* existing = instance.Get()) return existing;
  // Covers calls made before Awake has set the shared reference.
  return engine::FindObjectOfType<WorldTimeAPI>();
}

bool WorldTimeAPI::TimeLoaded() {
  const WorldTimeAPI* clock = Find();
  return clock && clock->IsTimeLodaed;
}

// Without a clock object the device's date answers, so the caller always gets a day number.
int WorldTimeAPI::Today() {
  const WorldTimeAPI* clock = Find();
  return clock ? clock->DayOfYear() : DayOfYear(DeviceNow());
}

void WorldTimeAPI::Awake() {
  // One per process: a second copy (a start-up scene loaded again) leaves the first one's answer.
  if (WorldTimeAPI* first = instance.Get(); first && first != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  // Gives the object a usable time before any reply, while IsTimeLodaed is left alone.
  _currentDateTime = DeviceNow();
  API_URL = AppSettings::Current().timeServiceUrl;
}

void WorldTimeAPI::Start() {
  // A duplicate that Awake has marked for destruction must not send a request of its own.
  if (instance.Get() != this) return;
  if (API_URL.empty()) {
    engine::Debug::Log("no time service set: the daily calendar stays closed");
    return;
  }
  GetRealDateTime();
}

void WorldTimeAPI::GetRealDateTime() {
  engine::Debug::Log("getting real datetime...");
  // The reply comes on a later frame; this object may be gone by then.
  engine::Ref<WorldTimeAPI> self(this);
  engine::Engine::Current().System<sdk::HttpClient>().Get(
      API_URL,
      [self](const sdk::HttpResponse& response) {
        if (WorldTimeAPI* api = self.Get()) api->OnReply(response);
      },
      requestTimeoutSeconds, kMaxReplyBytes);
}

void WorldTimeAPI::OnReply(const sdk::HttpResponse& response) {
  if (response.ok) {
    // A reply that arrived but is rejected ends here without a retry; only a failed request is
    // tried again.
    if (Accept(response.body)) engine::Debug::Log("Success.");
    return;
  }
  engine::Debug::LogWarning("Error: {}", response.error);
  // The first request is not counted as a retry, so a limit of N allows N + 1 requests, which is
  // why the message adds 1.
  if (timeRequest >= kMaxRetries) {
    engine::Debug::LogWarning("no network time in this run: the time service failed {} times", timeRequest + 1);
    return;
  }
  Extentions::StartDelayAction(this, kRetryDelaySeconds, [this] {
    // Counted when the retry starts, just before its request goes out.
    ++timeRequest;
    GetRealDateTime();
  });
}

bool WorldTimeAPI::Accept(const std::string& body) {
  if (body.size() > kMaxReplyBytes) {
    engine::Debug::LogError("Error: the time service's reply is larger than {} bytes", kMaxReplyBytes);
    return false;
  }
  // With exceptions turned off, malformed text yields a discarded value, which the next line
  // tests.
  const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
  if (reply.is_discarded() || !reply.is_object()) {
    engine::Debug::LogError("Error: the time service's reply is not a JSON object: {}", ForLog(body));
    return false;
  }
  const auto member = reply.find("datetime");
  if (member == reply.end() || !member->is_string()) {
    engine::Debug::LogError("Error: the time service's reply has no text \"datetime\": {}", ForLog(body));
    return false;
  }
  const std::string& text = member->get_ref<const std::string&>();
  const std::optional<DateTime> time = ParseDateTime(text);
  if (!time) {
    engine::Debug::LogError("Error: the time service's \"datetime\" is not a valid date and time: {}", ForLog(text));
    return false;
  }
  // Written only after every check has passed, so a rejected reply leaves the earlier time and
  // flag as they were.
  _currentDateTime = *time;
  IsTimeLodaed = true;
  return true;
}

// Takes the date at the start and the first hh:mm:ss found, and ignores the rest. From
// "2024-03-01T12:30:45.123+02:00" it keeps 1 March 2024, 12:30:45; the offset is not applied, so
// the result is the local time as written.
std::optional<WorldTimeAPI::DateTime> WorldTimeAPI::ParseDateTime(std::string_view s) {
  static const std::regex date(R"(^\d{4}-\d{2}-\d{2})");
  static const std::regex clock(R"(\d{2}:\d{2}:\d{2})");
  std::cmatch dateMatch, clockMatch;
  if (!std::regex_search(s.data(), s.data() + s.size(), dateMatch, date)) return std::nullopt;
  if (!std::regex_search(s.data(), s.data() + s.size(), clockMatch, clock)) return std::nullopt;
  const char* d = dateMatch[0].first;
  const char* t = clockMatch[0].first;
  // The offsets follow the fixed shape yyyy-mm-dd: year at 0, month at 5, day at 8.
  const year_month_day day{year{ToInt(d, 4)}, month{static_cast<unsigned>(ToInt(d + 5, 2))},
                           std::chrono::day{static_cast<unsigned>(ToInt(d + 8, 2))}};
  const int h = ToInt(t, 2), m = ToInt(t + 3, 2), sec = ToInt(t + 6, 2);
  // The patterns check the shape but not the ranges: 2023-02-29 matches and is refused here by
  // ok(). A seconds value of 60 is refused too.
  if (!day.ok() || day.year() < year{1} || h > 23 || m > 59 || sec > 59) return std::nullopt;
  return local_days{day} + hours{h} + minutes{m} + seconds{sec};
}

int WorldTimeAPI::DayOfYear(DateTime time) {
  // Rounds down to midnight, also for dates before 1970, where the count is negative and
  // truncation would give the following day.
  const local_days day = floor<days>(time);
  const year_month_day date{day};
  // Counted from 1: 1 January gives 1, and 1 March 2024 is 60 days later and gives 61.
  return static_cast<int>((day - local_days{date.year() / January / 1}).count()) + 1;
}

WorldTimeAPI::DateTime WorldTimeAPI::DeviceNow() {
  const std::time_t now = system_clock::to_time_t(system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // The tm structure counts years from 1900 and months from 0, hence the two additions.
  const year_month_day day{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                           std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
  // A leap second can be reported as 60; capping it at 59 keeps 23:59:60 from rolling over into
  // the next day.
  return local_days{day} + hours{local.tm_hour} + minutes{local.tm_min} + seconds{std::min(local.tm_sec, 59)};
}
