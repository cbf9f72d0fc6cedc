// What the log front end tells a caller about a message before it is built.

#include <gtest/gtest.h>

#include "engine/core/Log.h"

using engine::Debug;
using engine::LogLevel;

namespace {

// A message below the minimum level is wanted only while someone listens; a caller that skips
// building unwanted ones must still feed a listener every message.
TEST(LogTest, AMessageIsWantedAtTheMinimumLevelOrWhileSomeoneListens) {
  Debug::SetMinimumLevel(LogLevel::Info);
  EXPECT_FALSE(Debug::Wanted(LogLevel::Debug));
  EXPECT_TRUE(Debug::Wanted(LogLevel::Info));
  EXPECT_TRUE(Debug::Wanted(LogLevel::Error));
  {
    engine::LogCapture capture;
    EXPECT_TRUE(Debug::Wanted(LogLevel::Debug));
    Debug::Write(LogLevel::Debug, "heard");
    EXPECT_TRUE(capture.Contains("heard"));
  }
  EXPECT_FALSE(Debug::Wanted(LogLevel::Debug));
}

}  // namespace
