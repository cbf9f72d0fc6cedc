#pragma once
// A picture in the UI: a sprite id (empty draws a plain rectangle in the colour), optionally
// filled only in part (bars, radial countdowns) by fill amount, method and origin.

#include <string>

#include "engine/ui/UIGraphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0..3 the corners
// bottom-left, top-left, top-right, bottom-right; Radial180 and Radial360 0..3 bottom, left, top,
// right.

class UIImage : public UIGraphic {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; not-a-number reads as 0.
  void SetFillAmount(float amount);

  // Sizes the rectangle to the sprite's pixel size when that is known (Sprites); false if not.
  bool SetNativeSize();

 private:
  float fillAmount_ = 1.f;
};

}  // namespace engine
