#pragma once
// Shows one sprite of a named atlas on its object's UI image or sprite renderer when it starts.
// Reads the atlas registry; posts and hears no events.

#include <string>

#include "engine/core/Behaviour.h"

class SpriteFromAtlas : public engine::Behaviour {
 public:
  enum class TypeRender { UI = 0, Sprite_Render = 1 };

  std::string atlas;
  std::string sprite_name;
  TypeRender typeRender = TypeRender::UI;

  void Start() override;
};
