#pragma once
// The pets a defeated boss can free; each has a catalogue record naming its skeleton skin.

enum class PetType : int {
  Cat_1 = 0,
  Cat_2 = 1,
  Cat_3 = 2,
  Dog_1 = 3,
  Dog_2 = 4,
  Dog_3 = 5,
};
