#include "sdk/HttpClient.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/core/Engine.h"

using sdk::HttpClient;
using sdk::HttpResponse;

namespace {

// A loopback server with the replies the client must cope with.
class LoopbackServer {
 public:
  LoopbackServer() {
    server_.set_read_timeout(1, 0);
    server_.set_write_timeout(1, 0);
    server_.set_keep_alive_timeout(1);
    server_.Get("/time", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"datetime":"2024-03-05T23:10:00.123456+07:00"})", "application/json");
    });
    server_.Get("/error", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("server fell over", "text/plain");
    });
    server_.Get("/garbage", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string("\x01{not json\xff", 11), "application/json");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      for (int i = 0; i < 300 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.set_content("late", "text/plain");
    });
    // Bound before the thread starts, so early connections wait in the backlog.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop() before the accept loop runs is lost and the join below would wait forever.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
  }
  std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  int port_ = 0;
};

// Ticks until the reply arrives (bounded; the worker is a real thread).
std::optional<HttpResponse> TickUntilReply(engine::Engine& engine, const std::optional<HttpResponse>& reply) {
  for (int i = 0; i < 500 && !reply; ++i) {
    engine.Tick(0.02f);
    if (!reply) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return reply;
}

TEST(HttpClientTest, RepliesFailuresAndTimeoutsReachTheCallbackOnTheMainThread) {
  LoopbackServer server;
  struct Case {
    const char* name;
    std::string url;
    float timeoutSeconds;
    bool ok;
    long status;
    std::string body;
    const char* errorPart;
  };
  const Case cases[] = {
      {"success", server.Url("/time"), 5.f, true, 200, R"({"datetime":"2024-03-05T23:10:00.123456+07:00"})", ""},
      {"error status", server.Url("/error"), 5.f, false, 500, "server fell over", "HTTP status 500"},
      {"garbage delivered as is", server.Url("/garbage"), 5.f, true, 200, std::string("\x01{not json\xff", 11), ""},
      {"timeout", server.Url("/slow"), 0.2f, false, 0, "", "timed out"},
      {"nothing listening", "http://127.0.0.1:1/time", 5.f, false, 0, "", "failed"},
  };
  const auto mainThread = std::this_thread::get_id();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    auto& http = engine.System<HttpClient>();
    std::optional<HttpResponse> reply;
    int calls = 0;
    ASSERT_TRUE(http.Get(
        c.url,
        [&](const HttpResponse& r) {
          EXPECT_EQ(std::this_thread::get_id(), mainThread);
          reply = r;
          ++calls;
        },
        c.timeoutSeconds));
    EXPECT_FALSE(reply) << "never delivered inside Get";
    ASSERT_TRUE(TickUntilReply(engine, reply));
    for (int i = 0; i < 3; ++i) engine.Tick(0.02f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reply->ok, c.ok);
    EXPECT_EQ(reply->status, c.status);
    if (c.ok || c.status) {
      EXPECT_TRUE(reply->body == c.body);
    }
    if (c.ok) {
      EXPECT_TRUE(reply->error.empty());
    } else {
      EXPECT_NE(reply->error.find(c.errorPart), std::string::npos) << reply->error;
    }
    EXPECT_EQ(http.pendingRequests(), 0);
  }
}

TEST(HttpClientTest, OnlyHttpAddressesAreRequested) {
  engine::Engine engine;
  auto& http = engine.System<HttpClient>();
  const char* refused[] = {
      "ftp://example.com/x",  "file:///etc/passwd", "", "http://", "https:///path", "javascript:alert(1)",
      "http://exa mple.com/", "example.com/time"};
  for (const char* url : refused) {
    SCOPED_TRACE(url);
    std::optional<HttpResponse> reply;
    EXPECT_FALSE(http.Get(url, [&](const HttpResponse& r) { reply = r; }));
    EXPECT_FALSE(reply);
    engine.Tick(0.02f);
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->ok);
    EXPECT_NE(reply->error.find("refused"), std::string::npos) << reply->error;
  }
}

TEST(HttpClientTest, DestroyingTheEngineOrTheClientMidRequestIsSafe) {
  LoopbackServer server;
  bool called = false;
  {
    auto engine = std::make_unique<engine::Engine>();
    engine->System<HttpClient>().Get(
        server.Url("/slow"), [&](const HttpResponse&) { called = true; }, 10.f);
    engine->Tick(0.02f);
  }
  {
    engine::Engine engine;
    auto client = std::make_unique<HttpClient>(engine);
    client->Get(
        server.Url("/slow"), [&](const HttpResponse&) { called = true; }, 10.f);
    client.reset();
    engine.Tick(0.02f);
  }
  EXPECT_FALSE(called) << "a request that was stopped must not call back";
}

}  // namespace
