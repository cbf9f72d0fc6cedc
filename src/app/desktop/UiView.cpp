#include "app/desktop/UiView.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/desktop/ArtLibrary.h"
#include "app/desktop/ParticleDraw.h"
#include "app/desktop/TextCache.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDrawOrder.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace desktop {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

constexpr float kDegrees = engine::Mathf::Deg2Rad;

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Unit-square point (u right, v up) to window pixels through the rectangle's corners.
Vector2 MapUnit(const Vector2 c[4], float u, float v) { return c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v; }

// Where a ray from `pivot` (inside the unit square) at `angle` radians leaves the square.
Vector2 ExitPoint(Vector2 pivot, float angle) {
  const Vector2 d{std::cos(angle), std::sin(angle)};
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (1.f - pivot.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -pivot.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1.f - pivot.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -pivot.y / d.y);
  return pivot + d * t;
}

// Pivot and start angle (degrees) of a radial fill for its method and origin, sweeping clockwise.
void RadialSetup(engine::FillMethod method, int origin, bool clockwise, Vector2& pivot, float& start, float& sweep) {
  origin = std::clamp(origin, 0, 3);
  switch (method) {
    case engine::FillMethod::Radial90: {
      static const Vector2 pivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static const float starts[4] = {90, 0, -90, 180};
      pivot = pivots[origin];
      start = clockwise ? starts[origin] : starts[origin] - 90.f;
      sweep = 90.f;
      break;
    }
    case engine::FillMethod::Radial180: {
      static const Vector2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static const float starts[4] = {180, 90, 0, -90};
      pivot = pivots[origin];
      start = clockwise ? starts[origin] : starts[origin] - 180.f;
      sweep = 180.f;
      break;
    }
    default: {
      static const float starts[4] = {-90, 180, 90, 0};
      pivot = {0.5f, 0.5f};
      start = starts[origin];
      sweep = 360.f;
      break;
    }
  }
}

engine::Vector2 ToWindow(const ViewFit& fit, Vector2 screen) {
  return {fit.x + screen.x, fit.y + static_cast<float>(fit.height) - screen.y};
}

PixelRect Box(const Vector2 c[4]) {
  Vector2 lo = c[0], hi = c[0];
  for (int i = 1; i < 4; ++i) {
    lo = glm::min(lo, c[i]);
    hi = glm::max(hi, c[i]);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

bool UiView::WindowCorners(const engine::RectTransform& rect, const ViewFit& fit, Vector2 out[4]) {
  Vector2 screen[4];
  if (!rect.GetScreenCorners(screen)) return false;
  for (int i = 0; i < 4; ++i) out[i] = ToWindow(fit, screen[i]);
  return true;
}

void UiView::Draw(engine::Engine& engine, Painter& painter, const ViewFit& fit, Pass pass) {
  fit_ = fit;
  overlayPass_ = pass == Pass::Overlay;
  if (overlayPass_) {
    reachable_.clear();
    drawnTexts_.clear();
    particles_ = 0;
  }
  // The engine's draw order is also what its hit test reverses, so what is drawn on top is
  // what a click lands on.
  engine::UIDrawOrder::CollectCanvases(engine, canvases_);
  const PixelRect picture{static_cast<float>(fit.x), static_cast<float>(fit.y), static_cast<float>(fit.width),
                          static_cast<float>(fit.height)};
  painter.SetClip(&picture);
  for (engine::Canvas* c : canvases_) {
    const bool world = c->rootCanvas()->renderMode == engine::CanvasRenderMode::WorldSpace;
    if (world != (pass == Pass::WorldSpace)) continue;
    tints_.clear();
    canvasScale_ = c->scaleFactor();
    engine::UIDrawOrder::CollectObjects(*c, objects_);
    for (engine::GameObject* object : objects_) DrawObject(object, painter);
  }
  painter.SetClip(nullptr);
}

void UiView::DrawObject(engine::GameObject* object, Painter& painter) {
  auto* rect = object->GetComponent<engine::RectTransform>();
  Vector2 corners[4];
  const bool placed = rect && WindowCorners(*rect, fit_, corners);
  auto* button = object->GetComponent<engine::UIButton>();
  if (button && button->isActiveAndEnabled()) {
    if (engine::UIGraphic* g = button->graphic()) tints_.push_back({g, button->CurrentTint()});
    if (placed && overlayPass_ && button->IsInteractable()) reachable_.push_back({button, Box(corners)});
  }
  if (!placed) return;
  for (const auto& component : object->components()) {
    if (auto* image = dynamic_cast<engine::UIImage*>(component.get())) {
      if (image->isActiveAndEnabled()) DrawImage(*image, corners, painter);
    } else if (auto* text = dynamic_cast<engine::UIText*>(component.get())) {
      if (text->isActiveAndEnabled()) DrawText(*text, corners, painter);
    } else if (auto* effect = dynamic_cast<engine::ParticleEffect*>(component.get())) {
      if (effect->isActiveAndEnabled() && overlayPass_) DrawParticles(*effect, painter);
    }
  }
  if (focused_ && button == focused_) {
    const PixelRect box = Box(corners);
    painter.StrokeRect({box.x - 4, box.y - 4, box.w + 8, box.h + 8}, 3.f, {1.f, 0.85f, 0.2f, 1.f});
  } else if (button && button->isHovered && button->IsInteractable()) {
    // The toolkit's hover tint is nearly white on white; a light rim makes it visible.
    const PixelRect box = Box(corners);
    painter.StrokeRect({box.x - 2, box.y - 2, box.w + 4, box.h + 4}, 2.f, {1.f, 1.f, 1.f, 0.6f});
  }
}

// Under an overlay canvas world x, y are screen pixels, so a burst lands where its widget is and
// its particles' sizes, in world units, are already scaled by the canvas.
void UiView::DrawParticles(const engine::ParticleEffect& effect, Painter& painter) {
  if (effect.particleCount() == 0) return;
  const float alpha = engine::CanvasGroup::EffectiveAlpha(effect.gameObject());
  particles_ += desktop::DrawParticles(
      painter, art_, effect,
      [this](const Vector3& world, Vector2& at, float& ppu) {
        at = ToWindow(fit_, {world.x, world.y});
        ppu = 1.f;
        return true;
      },
      alpha);
}

Color UiView::TintFor(const engine::UIGraphic& graphic, Color color) const {
  for (const Tint& t : tints_)
    if (t.graphic == &graphic) return Multiply(color, t.color);
  return color;
}

void UiView::DrawImage(const engine::UIImage& image, const Vector2 c[4], Painter& painter) {
  Color colour = TintFor(image, image.DrawColor());
  if (colour.a <= 0.003f) return;
  // A sprite with a picture in the art set shows the picture, whole, in the middle of the
  // rectangle; one without shows as its colour with a darker rim, so framed panels and icons
  // still read as separate pieces.
  const bool pictured = !image.sprite.empty();
  if (image.type != engine::ImageType::Filled || image.fillAmount() >= 1.f) {
    const PixelRect bounds = Box(c);
    const ArtPicture* found = pictured && art_ ? art_->Find(image.sprite, std::max(bounds.w, bounds.h)) : nullptr;
    if (found) {
      const ArtRegion* art = &found->picture;
      Vector2 ax = (c[3] - c[0]) * 0.5f, ay = (c[0] - c[1]) * 0.5f;
      const float boxAspect = glm::length(ax) / std::max(1e-3f, glm::length(ay));
      const float artAspect = static_cast<float>(art->width) / static_cast<float>(std::max(1, art->height));
      if (boxAspect > artAspect)
        ax *= artAspect / boxAspect;
      else
        ay *= boxAspect / artAspect;
      painter.DrawArt(*art, (c[0] + c[2]) * 0.5f, ax, ay, TintFor(image, {1.f, 1.f, 1.f, image.DrawColor().a}));
      return;
    }
    if (pictured) {
      painter.FillConvex(c, 4, {colour.r * 0.55f, colour.g * 0.55f, colour.b * 0.55f, colour.a});
      const Vector2 mid = (c[0] + c[2]) * 0.5f;
      const PixelRect box = Box(c);
      const float inset = std::min(2.f, std::min(box.w, box.h) * 0.25f);
      Vector2 inner[4];
      for (int i = 0; i < 4; ++i) {
        Vector2 d = c[i] - mid;
        Vector2 step{d.x > 0 ? -inset : inset, d.y > 0 ? -inset : inset};
        inner[i] = c[i] + step;
      }
      painter.FillConvex(inner, 4, colour);
    } else {
      painter.FillConvex(c, 4, colour);
    }
    return;
  }
  const float f = image.fillAmount();
  if (f <= 0.f) return;
  Vector2 q[4];
  switch (image.fillMethod) {
    case engine::FillMethod::Horizontal: {
      const float u0 = image.fillOrigin == 1 ? 1.f - f : 0.f;
      const float u1 = u0 + f;
      q[0] = MapUnit(c, u0, 0), q[1] = MapUnit(c, u0, 1), q[2] = MapUnit(c, u1, 1), q[3] = MapUnit(c, u1, 0);
      painter.FillConvex(q, 4, colour);
      return;
    }
    case engine::FillMethod::Vertical: {
      const float v0 = image.fillOrigin == 1 ? 1.f - f : 0.f;
      const float v1 = v0 + f;
      q[0] = MapUnit(c, 0, v0), q[1] = MapUnit(c, 0, v1), q[2] = MapUnit(c, 1, v1), q[3] = MapUnit(c, 1, v0);
      painter.FillConvex(q, 4, colour);
      return;
    }
    default: {
      Vector2 pivot;
      float start = 0.f, sweep = 360.f;
      RadialSetup(image.fillMethod, image.fillOrigin, image.fillClockwise, pivot, start, sweep);
      const float span = sweep * f;
      // Clockwise fills run toward smaller angles; counter-clockwise ones start at the far end.
      const float from = image.fillClockwise ? start : start + sweep - span;
      const int steps = std::max(2, static_cast<int>(std::ceil(span / 3.f)));
      const Vector2 centre = MapUnit(c, pivot.x, pivot.y);
      // A pictured fill reveals its picture (stretched over the rectangle) a slice at a time: a
      // countdown ring empties as a ring, not as a square.
      const PixelRect bounds = Box(c);
      const ArtPicture* found = pictured && art_ ? art_->Find(image.sprite, std::max(bounds.w, bounds.h)) : nullptr;
      const Color tint = TintFor(image, {1.f, 1.f, 1.f, image.DrawColor().a});
      // Picture points run down from its top; the fill's unit square runs up from its bottom.
      auto onPicture = [](Vector2 unit) { return Vector2(unit.x, 1.f - unit.y); };
      Vector2 prev, prevUnit;
      for (int i = 0; i <= steps; ++i) {
        const float a = image.fillClockwise ? from - span * static_cast<float>(i) / static_cast<float>(steps)
                                            : from + span * static_cast<float>(i) / static_cast<float>(steps);
        const Vector2 e = ExitPoint(pivot, a * kDegrees);
        const Vector2 p = MapUnit(c, e.x, e.y);
        if (i > 0) {
          if (found)
            painter.DrawArtTriangle(found->picture, centre, prev, p, onPicture(pivot), onPicture(prevUnit),
                                    onPicture(e), tint);
          else
            painter.FillTriangle(centre, prev, p, colour);
        }
        prev = p;
        prevUnit = e;
      }
      return;
    }
  }
}

namespace {

// The text without its <color=...> and </color> tags (the calendar's title carries them); the
// colour itself is not drawn yet.
std::string WithoutColorTags(const std::string& text) {
  std::string shown;
  shown.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, 7, "<color=") == 0 || text.compare(i, 8, "</color>") == 0) {
      const size_t close = text.find('>', i);
      if (close != std::string::npos) {
        i = close + 1;
        continue;
      }
    }
    shown += text[i++];
  }
  return shown;
}

}  // namespace

void UiView::DrawText(const engine::UIText& label, const Vector2 c[4], Painter& painter) {
  if (label.text.empty()) return;
  // Only tagged texts pay for a copy.
  const bool tagged = label.text.find("color") != std::string::npos && label.text.find('<') != std::string::npos;
  const std::string stripped = tagged ? WithoutColorTags(label.text) : std::string();
  DrawPlainText(label, tagged ? stripped : label.text, c, painter);
}

void UiView::DrawPlainText(const engine::UIText& text, const std::string& shownText, const Vector2 c[4],
                           Painter& painter) {
  const Color colour = TintFor(text, text.DrawColor());
  if (overlayPass_ && collectTexts_) drawnTexts_.push_back(shownText);
  if (colour.a <= 0.003f) return;
  const PixelRect box = Box(c);
  // Window pixels per local unit: the canvas scale and any scale on the way down (pop-in tweens).
  const float localHeight = text.rectTransform() ? text.rectTransform()->rect().height : 0.f;
  const float perUnit = localHeight > 1e-3f ? glm::length(c[1] - c[0]) / localHeight : canvasScale_;
  const int pixels = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * perUnit));
  if (pixels < 3) return;
  using A = engine::TextAnchor;
  TextAlign align = TextAlign::Centre;
  TextVAlign valign = TextVAlign::Middle;
  switch (text.alignment) {
    case A::UpperLeft:
      align = TextAlign::Left, valign = TextVAlign::Top;
      break;
    case A::UpperCenter:
      valign = TextVAlign::Top;
      break;
    case A::UpperRight:
      align = TextAlign::Right, valign = TextVAlign::Top;
      break;
    case A::MiddleLeft:
      align = TextAlign::Left;
      break;
    case A::MiddleRight:
      align = TextAlign::Right;
      break;
    case A::LowerLeft:
      align = TextAlign::Left, valign = TextVAlign::Bottom;
      break;
    case A::LowerCenter:
      valign = TextVAlign::Bottom;
      break;
    case A::LowerRight:
      align = TextAlign::Right, valign = TextVAlign::Bottom;
      break;
    default:
      break;
  }
  text_.DrawInBox(painter, shownText, box, pixels, colour, align, valign, text.bold);
}

}  // namespace desktop
