#pragma once
// Sizes a background picture to the screen once, when it starts: a world sprite to the camera's
// view height, or a UI image to the screen's height (or width) keeping its aspect.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class FitPicture : public engine::Behaviour {
 public:
  bool isSpriteFit = false;
  bool fitHeight = true;

  void Start() override;

  void SpriteFit();
  void ImageFit();

  // The image size for a sprite of `spriteSize` on a screen of `screenSize`.
  static engine::Vector2 FitSize(engine::Vector2 spriteSize, engine::Vector2 screenSize, bool fitHeight);
};
