#pragma once
// The states of a run as GameManager sees them. The numbers are fixed: other screens compare
// against them and the developer panel stores them.

#include "game/data/EnumNames.h"

enum class GameState : int {
  StartGame = 0,
  StartUp = 1,
  StartLevel = 2,
  LoseLevel = 3,
  WinLevel = 4,
  NextLevel = 5,
  ReplayLevel = 6,
  FixTrain = 7,
  EndPhase = 8,
  StartPhase = 9,
  EndLevel = 10,
  NextPhase = 11,
  TutorialStartGame = 12,
  Revival = 13,
};

template <>
struct EnumNames<GameState> {
  static constexpr int first = 0;
  static constexpr std::array<std::string_view, 14> names{
      "StartGame", "StartUp",  "StartLevel", "LoseLevel", "WinLevel",  "NextLevel",         "ReplayLevel",
      "FixTrain",  "EndPhase", "StartPhase", "EndLevel",  "NextPhase", "TutorialStartGame", "Revival"};
};
