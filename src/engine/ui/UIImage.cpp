/*
 * Holds the fill amount to a usable fraction and can size the rectangle to its sprite, leaving it
 * untouched when the size is unknown.
 */
#include "engine/ui/UIImage.h"

#include <cmath>

#include "engine/render/SpriteAtlas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UIImage::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.f : Mathf::Clamp01(amount); }

bool UIImage::SetNativeSize() {
  auto size = Sprites::Size(sprite);
  if (!size) return false;
  rectTransform()->SetSize(*size);
  return true;
}

}  // namespace engine
