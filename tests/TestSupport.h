#pragma once
// Helpers shared by the test suites. CTest runs every test case as its own process, many at
// once, so anything a test writes to disk must be private to that process.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"

namespace testsupport {

// A path under the test binary folder that no other running test uses:
// <stem>_<suite>_<test>_<pid><extension>.
inline std::filesystem::path UniquePath(const std::string& stem, const std::string& extension = "") {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = stem;
  if (info) name += std::string("_") + info->test_suite_name() + "_" + info->name();
  name += "_" + std::to_string(::getpid()) + extension;
  return std::filesystem::path(RW_TEST_BINARY_DIR) / name;
}

// Ticks whole frames of `dt` until `seconds` have passed, to the nearest frame.
inline void Run(engine::Engine& engine, float seconds, float dt = 0.02f) {
  const int frames = static_cast<int>(seconds / dt + 0.5f);
  for (int i = 0; i < frames; ++i) engine.Tick(dt);
}

// Base of the fixtures that own an engine and step it with a fixed frame time.
class EngineTest : public ::testing::Test {
 protected:
  explicit EngineTest(engine::EngineSettings settings = {}) : engine(settings) {}

  void Run(float seconds, float dt = 0.02f) { testsupport::Run(engine, seconds, dt); }

  engine::Engine engine;
};

}  // namespace testsupport
