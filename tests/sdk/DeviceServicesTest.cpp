#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/Haptics.h"
#include "sdk/UrlCheck.h"
#include "sdk/UrlOpener.h"

namespace {

TEST(HapticsTest, PulsesAndPatternsReachTheHookInRealTime) {
  engine::Engine engine;
  auto& haptics = engine.System<sdk::Haptics>();
  std::vector<std::pair<int64_t, int>> rumbles;  // frame, ms
  haptics.SetDesktopHook([&](int ms) { rumbles.emplace_back(engine.frameCount(), ms); });

  haptics.Vibrate(int64_t{20});
  EXPECT_EQ(rumbles, (std::vector<std::pair<int64_t, int>>{{0, 20}}));

  // off 0, on 40, off 60, on 20; played once: pulses at 0 ms and at 100 ms.
  engine.SetTimeScale(0.f);  // haptics follow real time
  rumbles.clear();
  haptics.Vibrate({0, 40, 60, 20}, -1);
  for (int i = 0; i < 10; ++i) engine.Tick(0.02f);
  EXPECT_EQ(rumbles, (std::vector<std::pair<int64_t, int>>{{0, 40}, {5, 20}}));
  EXPECT_FALSE(haptics.patternRunning());

  // Repeating from index 2 until cancelled; Cancel tells the controller to stop.
  rumbles.clear();
  haptics.Vibrate({0, 20, 20, 20}, 2);
  for (int i = 0; i < 8; ++i) engine.Tick(0.02f);
  EXPECT_TRUE(haptics.patternRunning());
  EXPECT_EQ(rumbles.size(), 5u);
  haptics.Cancel();
  engine.Tick(0.02f);
  EXPECT_EQ(rumbles.back().second, 0);
  EXPECT_FALSE(haptics.patternRunning());

  // A loop of nothing plays once instead of spinning.
  haptics.Vibrate({10, 0}, 1);
  engine.Tick(0.02f);
  EXPECT_FALSE(haptics.patternRunning());
  EXPECT_EQ(haptics.recentPulses().back(), 20);
}

TEST(UrlOpenerTest, OnlyWebAndMailAddressesAreOpened) {
  engine::Engine engine;
  auto& opener = engine.System<sdk::UrlOpener>();
  std::vector<std::string> handed;
  opener.SetDesktopHook([&](const std::string& url) {
    handed.push_back(url);
    return true;
  });
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.com/privacy", true},
      {"HTTP://example.com", true},
      {"mailto:support@example.com", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {"mailto:", false},
      {"", false},
  };
  engine::LogCapture log;
  for (const Case& c : cases) EXPECT_EQ(opener.Open(c.url), c.opens) << c.url;
  EXPECT_EQ(handed, (std::vector<std::string>{"https://example.com/privacy", "HTTP://example.com",
                                              "mailto:support@example.com"}));
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 6);

  opener.SetDesktopHook([](const std::string&) { return false; });
  EXPECT_FALSE(opener.Open("https://example.com"));
}

// Addresses go into log lines without what can carry a secret.
TEST(UrlCheckTest, TheLogFormDropsCredentialsQueryAndControlCharacters) {
  EXPECT_EQ(sdk::UrlForLog("https://user:secret@time.example.com/api?key=abc#frag"), "https://time.example.com/api");
  EXPECT_EQ(sdk::UrlForLog("http://host/a@b"), "http://host/a@b");
  EXPECT_EQ(sdk::UrlForLog("http://host/\r\nInjected"), "http://host/??Injected");
}

}  // namespace
