#pragma once
// Catalogue record of one ability: what the choice button and the received-booster list show.
// Sprites are sprite ids of the render layer.

#include <string>

#include "game/data/AbilityType.h"

class AbilityBtnType {
 public:
  AbilityType type = AbilityType::None;
  std::string image;    // icon sprite
  std::string bgImage;  // frame sprite
  std::string pw_name;  // display name on the choice button
  std::string description;  // one short line of what it does, under the name
};
