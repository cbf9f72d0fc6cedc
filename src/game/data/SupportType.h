#pragma once
// The support characters riding on the train; the record's unlocked list stores these values.

enum class SupportType : int {
  Type_1 = 0,
  Type_2 = 1,
  Type_3 = 2,
  Main = 3,
};
