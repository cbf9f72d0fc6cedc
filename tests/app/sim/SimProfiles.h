#pragma once
// Profiles the sim tests start from, written straight into a fresh settings store.

#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "engine/persistence/PlayerPrefs.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"

// A profile that has played the first-launch tutorial already, so the game opens on its home
// screen, with the record standing at `level`.
inline std::filesystem::path ProfileAfterTutorial(int level = 1) {
  const std::filesystem::path dir = testsupport::UniquePath("profile");
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(engine::PlayerPrefs::Open(dir / "prefs.sqlite"));
  engine::PlayerPrefs::SetString("isShowTutorialStartGame", "true");
  GameData::userData = UserData();
  GameData::userData.curentLevelNum = level;
  GameData::userData.Save();
  engine::PlayerPrefs::Close();
  return dir;
}
