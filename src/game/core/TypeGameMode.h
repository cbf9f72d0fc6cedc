#pragma once
// The two game modes: the level campaign and the gold run.

enum class TypeGameMode : int {
  normal = 0,
  gold = 1,
};
