#pragma once
// A flat picture in the object's local XY plane, centred on the object: a sprite id when the
// front end has that picture, otherwise the shape in the colour. Drawn while enabled.

#include <string>

#include "engine/render/Renderer.h"

namespace engine {

enum class SpriteShape { Rect, Circle, Triangle, Diamond, Capsule };

class SpriteRenderer : public Renderer {
 public:
  SpriteShape shape = SpriteShape::Rect;
  Vector2 size{1.f, 1.f};  // local units, before the transform's scale
  Color color = Colors::white;
  std::string sprite;  // empty: draw the shape
  // The picture repeats along the width at its own proportions, tinted by the colour (scenery
  // strips in each environment's colours), instead of standing once inside the box.
  bool tiled = false;
  bool flipX = false;
  bool flipY = false;

  Bounds bounds() const override;
};

}  // namespace engine
