#pragma once
// Shows one sprite of a named atlas on its object's UI image when it starts. Reads the atlas
// registry; posts and hears no events.

#include <string>

#include "engine/core/Behaviour.h"

class SpriteAtlasScript : public engine::Behaviour {
 public:
  std::string atlas;
  std::string sprite_name;

  void Start() override;
};
