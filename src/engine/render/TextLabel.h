#pragma once
// Text placed in the world (floating damage numbers, counters over units), drawn at the
// object's position facing the camera. Font size is in world units of height before scale.

#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"

namespace engine {

class TextLabel : public Renderer {
 public:
  std::string text;
  Color color = Colors::white;
  float fontSize = 1.f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

}  // namespace engine
