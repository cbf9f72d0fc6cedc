/*
 * Picks one uniform scale from the panel's unscaled size and the root canvas size, and applies it
 * again after each frame's updates.
 */
#include "game/scenes/FitAboveBanner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/ScreenLayout.h"

void FitAboveBanner::Apply() {
  auto* rect = gameObject()->GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
  if (!rect || !canvas) return;
  const engine::Vector2 screen = canvas->rootCanvas()->size();
  const engine::Vector2 panel = rect->size();
  // A panel without a size yet would divide by zero below.
  if (panel.x <= 0.f || panel.y <= 0.f) return;
  constexpr float kSideMargin = 0.98f;
  const float freeHeight = screen.y * (1.f - 2.f * ScreenLayout::kBannerBand);
  // The tightest limit wins, and the 1 stops any enlarging.
  const float scale = std::min({1.f, screen.x * kSideMargin / panel.x, freeHeight / panel.y});
  transform()->SetLocalScale({scale, scale, 1.f});
}
