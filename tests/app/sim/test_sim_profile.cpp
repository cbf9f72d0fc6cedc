// The profile a headless run plays on: owned by one process at a time.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "TestSupport.h"
#include "app/headless/SimCommand.h"
#include "app/headless/SimOptions.h"
#include "engine/persistence/ProfileLock.h"

namespace {

TEST(SimProfile, ASecondRunOnAProfileInUseExitsWithThatMessage) {
  const std::filesystem::path profile = testsupport::UniquePath("profile_in_use");
  std::filesystem::create_directories(profile);
  // Held the way another copy of the game holds it: its own lock on the store's lock file.
  engine::ProfileLock other;
  std::string error;
  bool inUse = false;
  ASSERT_TRUE(other.Acquire(profile / "prefs.sqlite.lock", error, inUse)) << error;

  SimOptions options;
  options.profileDir = profile;
  options.contentDir = RW_CONTENT_DIR;
  options.levels = 1;
  std::ostringstream out, err;
  EXPECT_EQ(RunSimCommand(options, out, err), 1);
  EXPECT_NE(err.str().find("the profile is in use by another copy of the game"), std::string::npos) << err.str();
  EXPECT_TRUE(out.str().empty());
  EXPECT_FALSE(std::filesystem::exists(profile / "prefs.sqlite")) << "the store was not touched";

  other.Release();
  options.maxGameSeconds = 5.0;
  EXPECT_EQ(RunSimCommand(options, out, err), 0) << err.str();
  std::filesystem::remove_all(profile);
}

}  // namespace
