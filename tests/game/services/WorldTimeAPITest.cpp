/*
 * Checks the network clock from parsing a date text to the retry policy, using real HTTP requests
 * to a server inside the test process. Game time and real time are kept apart: Advance moves the
 * game clock in small steps and, while a request is in flight, ticks with zero game time until it
 * returns. Retry moments can therefore be measured in game seconds however fast the machine is.
 * The service registers itself in static state, so Reset has to run before another one can take
 * its place.
 */
#include "game/services/WorldTimeAPI.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "sdk/HttpClient.h"

namespace {

using namespace std::chrono;

// A loopback time service that counts the requests to each of its answers.
class TimeServer {
 public:
  TimeServer() {
    // Short timeouts keep an idle or stalled connection from holding up the join in the destructor
    // for long.
    server_.set_read_timeout(1, 0);
    server_.set_write_timeout(2, 0);
    server_.set_keep_alive_timeout(1);
    Reply("/good", 200, R"({"abbreviation":"+07","datetime":"2024-03-05T23:10:00.123456+07:00","day_of_year":65})");
    Reply("/error", 500, "server fell over");
    // The byte 0xff cannot occur in UTF-8 text, so this body is not JSON at all; the next two are
    // valid JSON with an unusable datetime.
    Reply("/garbage", 200, std::string("\x01{not json\xff", 11));
    Reply("/impossible", 200, R"({"datetime":"2023-02-29T10:00:00+00:00"})");
    Reply("/number", 200, R"({"datetime":20240305})");
    // The date is fine and the padding is 6 * 1024 * 1024 characters, so only the size can make
    // the client refuse this reply.
    Reply("/huge", 200, R"({"datetime":"2024-03-05T23:10:00","pad":")" + std::string(6u << 20, 'x') + "\"}");
    // The system picks a free port. Binding comes before the thread starts so that Url can use the
    // number right away.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop() before the accept loop runs is lost and the join below would wait forever.
    while (!server_.is_running()) std::this_thread::sleep_for(milliseconds(1));
  }
  ~TimeServer() {
    // Stopping makes the listen call return, without which the join would not end.
    server_.stop();
    thread_.join();
  }
  std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int requests() const { return requests_; }

 private:
  void Reply(const char* path, int status, std::string body) {
    // The handler runs long after Reply has returned, so it holds its own copies of status and
    // body.
    server_.Get(path, [this, status, body](const httplib::Request&, httplib::Response& res) {
      ++requests_;
      res.status = status;
      res.set_content(body, "application/json");
    });
  }

  httplib::Server server_;
  std::thread thread_;
  // Incremented on the server's threads and read by the test, hence atomic.
  std::atomic<int> requests_{0};
  int port_ = 0;
};

class WorldTimeAPITest : public ::testing::Test {
 protected:
  // Without this the next test's service would defer to the one registered here and send no
  // request.
  void TearDown() override { WorldTimeAPI::Reset(); }

  WorldTimeAPI* StartService(std::string url) {
    WorldTimeAPI* api = engine.CreateGameObject("WorldTimeAPI")->AddComponent<WorldTimeAPI>();
    // Address and timeout must be set before the first tick, which sets off the request.
    // Advance(0.f) then waits for the outcome, so callers receive a service whose first request is
    // already over.
    api->API_URL = std::move(url);
    api->requestTimeoutSeconds = 2.f;
    Advance(0.f);
    return api;
  }
  // Game time passes in tenths; the only real waiting is for a request in flight to come back.
  void Advance(float seconds) {
    float left = seconds;
    // The body runs before the condition is checked, so zero seconds still give one tick. The
    // small limit at the end ignores what float subtraction leaves over, which would otherwise add
    // a step.
    do {
      const float step = std::min(left, 0.1f);
      engine.Tick(step);
      left -= step;
      auto& http = engine.System<sdk::HttpClient>();
      // Up to 2000 waits of 2 ms are at least 4 s of real time, more than the 2 s request timeout,
      // so a failing request can finish too.
      for (int i = 0; i < 2000 && http.pendingRequests() > 0; ++i) {
        std::this_thread::sleep_for(milliseconds(2));
        engine.Tick(0.f);
      }
    } while (left > 1e-4f);
  }

  engine::Engine engine;
  engine::LogCapture log;
};

TEST(WorldTimeParse, ReadsTheDateAtTheStartAndTheFirstClockTimeAndRefusesImpossibleOnes) {
  struct Case {
    const char* text;
    int year, month, day, hour, minute, second, dayOfYear;
  };
  // The clock time is taken as written: 23:10 stays 23:10 with +07:00 as with -11:00, and the
  // fraction is dropped. 5 March is day 31 + 29 + 5 = 65 in 2024 and 31 + 28 + 5 = 64 in 2023.
  const Case valid[] = {
      {"2024-03-05T23:10:00.123456+07:00", 2024, 3, 5, 23, 10, 0, 65},  // leap year
      {"2023-03-05T23:10:00-11:00", 2023, 3, 5, 23, 10, 0, 64},
      {"2024-12-31 00:00:59Z", 2024, 12, 31, 0, 0, 59, 366},
      {"2025-01-01T07:08:09", 2025, 1, 1, 7, 8, 9, 1},
  };
  for (const Case& c : valid) {
    SCOPED_TRACE(c.text);
    const auto parsed = WorldTimeAPI::ParseDateTime(c.text);
    ASSERT_TRUE(parsed);
    // Rounding down to the day gives midnight, and what remains is the time of day.
    const local_days day = floor<days>(*parsed);
    const year_month_day date{day};
    const hh_mm_ss clock{*parsed - day};
    EXPECT_EQ(date, year{c.year} / c.month / c.day);
    EXPECT_EQ(clock.hours().count(), c.hour);
    EXPECT_EQ(clock.minutes().count(), c.minute);
    EXPECT_EQ(clock.seconds().count(), c.second);
    EXPECT_EQ(WorldTimeAPI::DayOfYear(*parsed), c.dayOfYear);
  }
  // Covers a missing date or time, a leading space, days and months that do not exist, year zero,
  // clock fields one past their limit and numbers without leading zeros.
  for (const char* refused : {"", "2024-03-05", "23:10:00", " 2024-03-05T23:10:00", "2023-02-29T10:00:00",
                              "2024-13-01T10:00:00", "2024-00-10T10:00:00", "2024-04-31T10:00:00",
                              "0000-01-01T10:00:00", "2024-03-05T24:00:00", "2024-03-05T23:60:00",
                              "2024-03-05T23:10:60", "2024-3-5T23:10:00"}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(WorldTimeAPI::ParseDateTime(refused));
  }
}

TEST_F(WorldTimeAPITest, AGoodReplyLoadsTheServicesLocalTimeWithOneRequest) {
  TimeServer server;
  WorldTimeAPI* api = StartService(server.Url("/good"));
  EXPECT_TRUE(api->IsTimeLodaed);
  EXPECT_EQ(api->_currentDateTime, local_days{2024y / 3 / 5} + 23h + 10min);
  EXPECT_EQ(api->DayOfYear(), 65);
  EXPECT_TRUE(log.Contains("Success."));
  // Thirty seconds leave room for several 3 s retries, so a count of 1 shows that success ends the
  // requests.
  Advance(30.f);
  EXPECT_EQ(server.requests(), 1);
}

TEST_F(WorldTimeAPITest, FailedRequestsAreRetriedFourTimesThreeSecondsApartThenGivenUp) {
  TimeServer server;
  struct Case {
    const char* name;
    std::string url;
    bool countedByServer;
  };
  const Case cases[] = {
      {"error status", server.Url("/error"), true},
      {"oversized body", server.Url("/huge"), true},
      {"nothing listening", "http://127.0.0.1:1/time", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = server.requests();
    WorldTimeAPI* api = StartService(c.url);
    // Read after the first failure; the comparison below shows that the failed retries leave the
    // held time alone.
    const WorldTimeAPI::DateTime deviceTime = api->_currentDateTime;
    // The game time of every retry, from the failed first request on.
    std::vector<float> retriesAt;
    // Retries are expected near 3, 6, 9 and 12 s. Going on to 60 s would reveal a fifth one.
    for (float t = 0.1f; t < 60.f; t += 0.1f) {
      const int seen = api->timeRequest;
      Advance(0.1f);
      if (api->timeRequest != seen) retriesAt.push_back(t);
    }
    ASSERT_EQ(retriesAt.size(), 4u);
    for (size_t i = 0; i < retriesAt.size(); ++i) EXPECT_NEAR(retriesAt[i], 3.f * (i + 1), 0.15f);
    // The field counts retries only, while the server also sees the first request, hence 4 here
    // and 5 there.
    EXPECT_EQ(api->timeRequest, 4);
    if (c.countedByServer) {
      EXPECT_EQ(server.requests() - before, 5);
    }
    EXPECT_FALSE(api->IsTimeLodaed);
    EXPECT_EQ(api->_currentDateTime, deviceTime);
    EXPECT_TRUE(log.Contains("Error: "));
    EXPECT_TRUE(log.Contains("failed 5 times"));
    // The old service is destroyed and its registration reset, otherwise the next case's service
    // would defer to it.
    engine::Destroy(api->gameObject());
    Advance(0.f);
    WorldTimeAPI::Reset();
  }
}

TEST_F(WorldTimeAPITest, RepliesThatDoNotHoldAValidDateAreRefusedWithoutRetry) {
  TimeServer server;
  for (const char* path : {"/garbage", "/impossible", "/number"}) {
    SCOPED_TRACE(path);
    // The fixture's log gathers messages from all three passes, so the count of exactly one error
    // needs a capture of its own.
    engine::LogCapture own;
    WorldTimeAPI* api = StartService(server.Url(path));
    // Longer than the 12 s that four retries take, so a retry would show up in timeRequest and in
    // the server's total of 3.
    Advance(20.f);
    EXPECT_FALSE(api->IsTimeLodaed);
    EXPECT_EQ(api->timeRequest, 0);
    EXPECT_EQ(own.count(engine::LogLevel::Error), 1);
    EXPECT_FALSE(own.Contains("Success."));
    engine::Destroy(api->gameObject());
    Advance(0.f);
    WorldTimeAPI::Reset();
  }
  EXPECT_EQ(server.requests(), 3);
}

TEST_F(WorldTimeAPITest, AnEmptyAddressMeansNoNetworkTimeAndASecondServiceDefersToTheFirst) {
  TimeServer server;
  WorldTimeAPI* off = StartService("");
  Advance(10.f);
  EXPECT_FALSE(off->IsTimeLodaed);
  EXPECT_EQ(engine.System<sdk::HttpClient>().pendingRequests(), 0);

  // The first service keeps its registration although it never loaded a time, so the second sends
  // nothing even with a working address.
  WorldTimeAPI* second = StartService(server.Url("/good"));
  Advance(1.f);
  EXPECT_EQ(server.requests(), 0) << "the time is asked for once per run";
  EXPECT_EQ(WorldTimeAPI::Find(), off);
  EXPECT_NE(second, off);
}

}  // namespace
