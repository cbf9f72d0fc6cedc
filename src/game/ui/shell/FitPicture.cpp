/*
 * Scales a background once from Start, by one of two routes picked by isSpriteFit. The sprite
 * route sets a uniform scale from the camera's view, the image route sets a rect size from
 * FitSize. Either one leaves the object as it was when something it needs is missing.
 */
#include "game/ui/shell/FitPicture.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

void FitPicture::Start() {
  if (isSpriteFit)
    SpriteFit();
  else
    ImageFit();
}

void FitPicture::SpriteFit() {
  engine::Camera* camera = engine::Camera::main();
  auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
  if (!camera || !sprite) {
    engine::Debug::LogWarning("FitPicture on {}: needs a main camera and a sprite renderer", gameObject()->name());
    return;
  }
  // The top edge's distance from world y = 0 is read as half the view height, which holds for a
  // camera centred on that height. With the edge at 5 and a sprite 8 high, the scale is 2 * 5 / 8
  // = 1.25.
  const float cameraZ = camera->transform()->position().z;
  const engine::Vector3 topRight = camera->ScreenToWorldPoint(
      {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()), cameraZ});
  const float h = sprite->bounds().size.y;
  if (!(h > 0.f)) return;
  // Twice the view's half height over the sprite's height. The magnitude: a camera whose top edge
  // lies below the origin must not mirror the picture.
  const float s = 2.f * std::fabs(topRight.y) / h;
  transform()->SetLocalScale({s, s, 1.f});
}

// Only the chosen axis is matched; the other follows the ratio and may overshoot or fall short. A
// 1000 x 500 sprite on 1080 x 1920 becomes 3840 x 1920 by height or 1080 x 540 by width. The
// negated tests also catch NaN, and a sprite without area gets the plain screen size.
engine::Vector2 FitPicture::FitSize(engine::Vector2 spriteSize, engine::Vector2 screenSize, bool fitHeight) {
  if (!(spriteSize.x > 0.f) || !(spriteSize.y > 0.f)) return screenSize;
  const float r = spriteSize.x / spriteSize.y;
  if (fitHeight) return {r * screenSize.y, screenSize.y};
  return {screenSize.x, screenSize.x / r};
}

void FitPicture::ImageFit() {
  auto* image = gameObject()->GetComponent<engine::UIImage>();
  if (!image) {
    engine::Debug::LogWarning("FitPicture on {}: no image to fit", gameObject()->name());
    return;
  }
  std::optional<engine::Vector2> spriteSize = engine::Sprites::Size(image->sprite);
  if (!spriteSize) {
    engine::Debug::LogWarning("FitPicture on {}: sprite \"{}\" has no known size", gameObject()->name(), image->sprite);
    return;
  }
  // Pixels are divided by the canvas scale: 1080 x 1920 at a factor of 2 gives 540 x 960. A factor
  // of 0 or less is skipped, which avoids dividing by zero.
  engine::Vector2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  // In canvas units, so that the picture covers the screen whatever the canvas scaling.
  if (engine::Canvas* canvas = image->canvas(); canvas && canvas->scaleFactor() > 0.f) screen /= canvas->scaleFactor();
  engine::RectTransform::Ensure(gameObject())->SetSize(FitSize(*spriteSize, screen, fitHeight));
}
