#include "app/desktop/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

SDL_Color ToSdl(const engine::Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Unit circle points shared by every circle of a given segment count.
const std::vector<engine::Vector2>& UnitCircle(int segments) {
  static std::vector<std::vector<engine::Vector2>> tables(65);
  segments = std::clamp(segments, 3, 64);
  auto& t = tables[static_cast<size_t>(segments)];
  if (t.empty()) {
    t.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
      float a = 2.f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
      t.push_back({std::cos(a), std::sin(a)});
    }
  }
  return t;
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) { vertices_.reserve(1 << 16); }

Painter::~Painter() = default;

void Painter::Clear(const engine::Color& color) {
  vertices_.clear();
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer_);
}

void Painter::Triangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, const SDL_Color& colour) {
  vertices_.push_back({{a.x, a.y}, colour, {0.f, 0.f}});
  vertices_.push_back({{b.x, b.y}, colour, {0.f, 0.f}});
  vertices_.push_back({{c.x, c.y}, colour, {0.f, 0.f}});
}

void Painter::FillTriangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, const engine::Color& color) {
  if (color.a <= 0.f) return;
  Triangle(a, b, c, ToSdl(color));
}

void Painter::FillRect(const PixelRect& r, const engine::Color& color) {
  if (r.w <= 0.f || r.h <= 0.f) return;
  engine::Vector2 p[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  FillConvex(p, 4, color);
}

void Painter::StrokeRect(const PixelRect& r, float t, const engine::Color& color) {
  FillRect({r.x, r.y, r.w, t}, color);
  FillRect({r.x, r.y + r.h - t, r.w, t}, color);
  FillRect({r.x, r.y + t, t, r.h - 2 * t}, color);
  FillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, color);
}

void Painter::FillConvex(const engine::Vector2* points, int count, const engine::Color& color) {
  if (color.a <= 0.f) return;
  const SDL_Color c = ToSdl(color);
  for (int i = 1; i + 1 < count; ++i) Triangle(points[0], points[i], points[i + 1], c);
}

void Painter::FillCircle(engine::Vector2 centre, float radius, const engine::Color& color, int segments) {
  if (radius <= 0.f || color.a <= 0.f) return;
  // Tiny circles (distant bullets) do not need many sides.
  if (radius < 3.f) segments = std::min(segments, 6);
  const auto& unit = UnitCircle(segments);
  const size_t n = unit.size();
  const SDL_Color c = ToSdl(color);
  for (size_t i = 0; i < n; ++i) Triangle(centre, centre + unit[i] * radius, centre + unit[(i + 1) % n] * radius, c);
}

void Painter::StrokeCircle(engine::Vector2 centre, float radius, float t, const engine::Color& color, int segments) {
  if (radius <= 0.f || color.a <= 0.f) return;
  const auto& unit = UnitCircle(segments);
  const size_t n = unit.size();
  const float inner = std::max(0.f, radius - t);
  for (size_t i = 0; i < n; ++i) {
    const auto& u0 = unit[i];
    const auto& u1 = unit[(i + 1) % n];
    engine::Vector2 q[4] = {centre + u0 * inner, centre + u0 * radius, centre + u1 * radius, centre + u1 * inner};
    FillConvex(q, 4, color);
  }
}

void Painter::Line(engine::Vector2 a, engine::Vector2 b, float thickness, const engine::Color& color) {
  engine::Vector2 d = b - a;
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len < 1e-4f) return;
  engine::Vector2 n = engine::Vector2(-d.y, d.x) * (0.5f * std::max(thickness, 1.f) / len);
  engine::Vector2 q[4] = {a + n, b + n, b - n, a - n};
  FillConvex(q, 4, color);
}

void Painter::Texture(SDL_Texture* texture, const PixelRect& dst, const engine::Color& color) {
  if (!texture || color.a <= 0.f) return;
  Flush();
  SDL_Color c = ToSdl(color);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
  SDL_RenderCopyF(renderer_, texture, nullptr, &d);
  ++submissions_;
}

void Painter::SetClip(const PixelRect* clip) {
  Flush();
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
             static_cast<int>(std::ceil(clip->w)), static_cast<int>(std::ceil(clip->h))};
  SDL_RenderSetClipRect(renderer_, &r);
}

void Painter::Flush() {
  if (vertices_.empty()) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
  triangles_ += static_cast<int>(vertices_.size() / 3);
  ++submissions_;
  vertices_.clear();
}

}  // namespace desktop
