#pragma once
// Enumerations of the level data and the unit catalogue. Values are fixed: level scripts store
// them as integers.

enum class PhaseType : int {
  None = 0,
  Normal = 1,
  FixTrain = 2,  // station stop
  Boss = 3,
};

enum class EnvironmentType : int {
  Type_1 = 0,
  Type_2 = 1,
  Type_3 = 2,
  Type_4 = 3,
  Station = 4,
};

enum class EnemyType : int {
  g1 = 0,
  g2 = 1,
  g3 = 2,
  f1 = 3,
  s1 = 4,
  s2 = 5,
  s3 = 6,
  s4 = 7,
  b1 = 8,
  b2 = 9,
  b3 = 10,
  b4 = 11,
  b5 = 12,
};

enum class TurnType : int {
  None = 0,
  ShowOnly = 1,
  Show_With_Other_Turn = 2,
};

// There is no member 0: a wave that leaves it unset keeps the spawner's previous entry group.
enum class StartPositonType : int {
  Fly = 1,
  Ground = 2,
  Under_Ground = 3,
};

// Seat of a support character on the train.
enum class SupportPosition : int {
  p_1 = 0,
  p_2 = 1,
  p_3 = 2,
};
