#include "app/desktop/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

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

// The shape texture. A white patch for flat shapes; a disc with a one-texel soft rim; and framed
// patches: white inside a one-texel border of kFrameShade grey, one per pair of side lengths, so
// a framed box of almost any size is one patch whose frame stays about a pixel and a half wide.
// A patch is drawn as a single triangle twice its size (see Patch), so the white patch, the disc
// and every framed patch have a transparent margin of their own size to their right and below.
// The shapes take the top-left 512 x 256 texels (margins included); pictures of the art set are
// packed into the rest. The texture is as large as kLargestTexture where the renderer allows it
// (a screen full of big pictures at a high resolution needs the room), else kSmallestTexture.
constexpr int kLargestTexture = 4096;
constexpr int kSmallestTexture = 2048;
constexpr int kShapesUsedWidth = 512;
constexpr int kShapesUsedHeight = 256;
constexpr int kArtGutter = 1;  // transparent texels between pictures
constexpr int kWhiteSize = 8;
constexpr float kDiscLeft = 16.f;
constexpr float kDiscRadius = 31.f;
constexpr int kDiscBox = 64;
constexpr std::array<int, 4> kFrameSizes = {8, 16, 32, 64};
constexpr int kFrameLeft = kDiscLeft + 2 * kDiscBox + 16, kFrameGap = 2;
constexpr float kFrameWidthPixels = 1.5f;
// Largest flat quad drawn as a single triangle, in square pixels.
constexpr float kOneTriangleArea = 128.f * 128.f;

// Where the framed patches of each size start along either axis, margins included.
constexpr std::array<int, 4> FrameOffsets() {
  std::array<int, 4> at{};
  for (size_t i = 1; i < at.size(); ++i) at[i] = at[i - 1] + 2 * kFrameSizes[i - 1] + kFrameGap;
  return at;
}
constexpr std::array<int, 4> kFrameOffsets = FrameOffsets();
static_assert(kFrameLeft + kFrameOffsets.back() + 2 * kFrameSizes.back() <= kShapesUsedWidth);
static_assert(kFrameOffsets.back() + 2 * kFrameSizes.back() <= kShapesUsedHeight);
static_assert(2 * kDiscBox <= kShapesUsedHeight);
static_assert(2 * kWhiteSize <= kDiscLeft);

// Index of the smallest patch whose one-texel border, stretched over a side of `pixels`, is at
// most half again kFrameWidthPixels; -1 when the side is longer than the largest patch can frame.
int FrameSizeFor(float pixels) {
  for (size_t i = 0; i < kFrameSizes.size(); ++i)
    if (pixels <= kFrameSizes[i] * kFrameWidthPixels * 1.5f) return static_cast<int>(i);
  return -1;
}

// Transparent texels over rows [top, bottom) of the texture, a band at a time.
bool ClearRows(SDL_Texture* texture, int width, int top, int bottom) {
  constexpr int kBand = 64;
  const std::vector<Uint32> zeros(static_cast<size_t>(width) * kBand, 0u);
  for (int y = top; y < bottom; y += kBand) {
    const SDL_Rect band{0, y, width, std::min(kBand, bottom - y)};
    if (SDL_UpdateTexture(texture, &band, zeros.data(), width * 4) != 0) return false;
  }
  return true;
}

SDL_Texture* MakeShapeTexture(SDL_Renderer* renderer, int width, int height) {
  std::vector<Uint32> pixels(static_cast<size_t>(width * kShapesUsedHeight), 0u);
  // RGBA32 is r, g, b, a in memory order on every machine.
  auto put = [&](int x, int y, float grey, float alpha) {
    Uint8* p = reinterpret_cast<Uint8*>(&pixels[static_cast<size_t>(y * width + x)]);
    p[0] = p[1] = p[2] = Channel(grey);
    p[3] = Channel(alpha);
  };
  for (int y = 0; y < kWhiteSize; ++y)
    for (int x = 0; x < kWhiteSize; ++x) put(x, y, 1.f, 1.f);
  const float cx = kDiscLeft + kDiscBox * 0.5f, cy = kDiscBox * 0.5f;
  for (int y = 0; y < kDiscBox; ++y) {
    for (int x = static_cast<int>(kDiscLeft); x < static_cast<int>(kDiscLeft) + kDiscBox; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
      put(x, y, 1.f, std::clamp(kDiscRadius - d + 0.5f, 0.f, 1.f));
    }
  }
  for (size_t i = 0; i < kFrameSizes.size(); ++i) {
    for (size_t j = 0; j < kFrameSizes.size(); ++j) {
      const int x0 = kFrameLeft + kFrameOffsets[i], y0 = kFrameOffsets[j];
      const int w = kFrameSizes[i], h = kFrameSizes[j];
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
          put(x0 + x, y0 + y, border ? Painter::kFrameShade : 1.f, 1.f);
        }
    }
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) return nullptr;
  // The whole texture starts transparent: the shapes' margins and the pictures' gutters rely on it.
  const SDL_Rect shapes{0, 0, width, kShapesUsedHeight};
  if (SDL_UpdateTexture(texture, &shapes, pixels.data(), width * 4) != 0 ||
      !ClearRows(texture, width, kShapesUsedHeight, height)) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Nearest keeps the frames crisp and costs the software rasteriser least.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return texture;
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) {
  vertices_.reserve(1 << 16);
  // A renderer that names no limit (the software one) takes the largest.
  SDL_RendererInfo info{};
  const bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
  const bool roomy = !known || ((info.max_texture_width == 0 || info.max_texture_width >= kLargestTexture) &&
                                (info.max_texture_height == 0 || info.max_texture_height >= kLargestTexture));
  textureWidth_ = textureHeight_ = roomy ? kLargestTexture : kSmallestTexture;
  shapes_ = MakeShapeTexture(renderer_, textureWidth_, textureHeight_);
  if (!shapes_ && roomy) {
    textureWidth_ = textureHeight_ = kSmallestTexture;
    shapes_ = MakeShapeTexture(renderer_, textureWidth_, textureHeight_);
  }
  whiteU_ = kWhiteSize * 0.5f / static_cast<float>(textureWidth_);
  whiteV_ = kWhiteSize * 0.5f / static_cast<float>(textureHeight_);
  shelfY_ = kShapesUsedHeight;
}

bool Painter::ClearArt() {
  if (!shapes_) return false;
  Flush();  // what is batched was drawn with the pictures as they were
  shelfY_ = kShapesUsedHeight;
  shelfX_ = shelfHeight_ = 0;
  // Margins and gutters of the pictures to come must be transparent again.
  return ClearRows(shapes_, textureWidth_, kShapesUsedHeight, textureHeight_);
}

bool Painter::ReserveArt(int width, int height, ArtRegion& out, bool withMargin) {
  if (!shapes_ || width <= 0 || height <= 0) return false;
  const int scale = withMargin ? 2 : 1;
  const int w = width * scale + kArtGutter, h = height * scale + kArtGutter;
  if (w > textureWidth_) return false;
  if (shelfX_ + w > textureWidth_) {  // next shelf
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > textureHeight_) return false;
  out.x = shelfX_;
  out.y = shelfY_;
  out.width = width;
  out.height = height;
  out.u0 = static_cast<float>(out.x) / textureWidth_;
  out.v0 = static_cast<float>(out.y) / textureHeight_;
  out.u1 = static_cast<float>(out.x + width) / textureWidth_;
  out.v1 = static_cast<float>(out.y + height) / textureHeight_;
  out.margin = withMargin;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

bool Painter::UploadArt(const ArtRegion& region, const void* rgbaPixels, int pitchBytes) {
  if (!shapes_) return false;
  Flush();  // what is batched was drawn with the texture as it was
  const SDL_Rect r{region.x, region.y, region.width, region.height};
  return SDL_UpdateTexture(shapes_, &r, rgbaPixels, pitchBytes) == 0;
}

void Painter::DrawArt(const ArtRegion& region, engine::Vector2 centre, engine::Vector2 ax, engine::Vector2 ay,
                      const engine::Color& color) {
  if (!shapes_ || color.a <= 0.f) return;
  const SDL_Color c = ToSdl(color);
  if (region.margin) {
    Patch(centre, ax, ay, c, region.u0, region.v0, region.u1, region.v1);
    return;
  }
  // Texture rows run down, so the picture's top (v0) goes on the -ay side when ay points down.
  const engine::Vector2 p00 = centre - ax - ay, p10 = centre + ax - ay, p11 = centre + ax + ay, p01 = centre - ax + ay;
  vertices_.push_back({{p00.x, p00.y}, c, {region.u0, region.v0}});
  vertices_.push_back({{p10.x, p10.y}, c, {region.u1, region.v0}});
  vertices_.push_back({{p11.x, p11.y}, c, {region.u1, region.v1}});
  vertices_.push_back({{p00.x, p00.y}, c, {region.u0, region.v0}});
  vertices_.push_back({{p11.x, p11.y}, c, {region.u1, region.v1}});
  vertices_.push_back({{p01.x, p01.y}, c, {region.u0, region.v1}});
}

void Painter::DrawArtTriangle(const ArtRegion& region, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c,
                              engine::Vector2 ua, engine::Vector2 ub, engine::Vector2 uc, const engine::Color& color) {
  if (!shapes_ || color.a <= 0.f) return;
  const SDL_Color colour = ToSdl(color);
  auto uv = [&](engine::Vector2 u) -> SDL_FPoint {
    return {region.u0 + (region.u1 - region.u0) * u.x, region.v0 + (region.v1 - region.v0) * u.y};
  };
  vertices_.push_back({{a.x, a.y}, colour, uv(ua)});
  vertices_.push_back({{b.x, b.y}, colour, uv(ub)});
  vertices_.push_back({{c.x, c.y}, colour, uv(uc)});
}

Painter::~Painter() {
  if (shapes_) SDL_DestroyTexture(shapes_);
}

void Painter::Clear(const engine::Color& color) {
  vertices_.clear();
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer_);
}

void Painter::Triangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, const SDL_Color& colour) {
  vertices_.push_back({{a.x, a.y}, colour, {whiteU_, whiteV_}});
  vertices_.push_back({{b.x, b.y}, colour, {whiteU_, whiteV_}});
  vertices_.push_back({{c.x, c.y}, colour, {whiteU_, whiteV_}});
}

void Painter::FillTriangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, const engine::Color& color) {
  if (color.a <= 0.f) return;
  Triangle(a, b, c, ToSdl(color));
}

void Painter::FillRect(const PixelRect& r, const engine::Color& color) {
  if (r.w <= 0.f || r.h <= 0.f) return;
  FillQuad({r.x + r.w * 0.5f, r.y + r.h * 0.5f}, {r.w * 0.5f, 0.f}, {0.f, r.h * 0.5f}, color);
}

void Painter::FillQuad(engine::Vector2 centre, engine::Vector2 ax, engine::Vector2 ay, const engine::Color& color) {
  if (color.a <= 0.f) return;
  // One triangle over the white patch for small quads; large ones (backgrounds, panels) would
  // shade twice their area for nothing, so they stay two triangles.
  const float area = 4.f * std::fabs(ax.x * ay.y - ax.y * ay.x);
  if (shapes_ && area <= kOneTriangleArea) {
    Patch(centre, ax, ay, ToSdl(color), 0.f, 0.f, static_cast<float>(kWhiteSize) / textureWidth_,
          static_cast<float>(kWhiteSize) / textureHeight_);
    return;
  }
  const engine::Vector2 p[4] = {centre - ax - ay, centre + ax - ay, centre + ax + ay, centre - ax + ay};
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
  if (shapes_ && radius <= 2.f * kDiscRadius) {
    FillEllipse(centre, {radius, 0.f}, {0.f, radius}, color);
    return;
  }
  FillPolygonEllipse(centre, {radius, 0.f}, {0.f, radius}, color, segments);
}

void Painter::FillEllipse(engine::Vector2 centre, engine::Vector2 ax, engine::Vector2 ay, const engine::Color& color) {
  if (color.a <= 0.f) return;
  // The disc texture holds its edge up to about twice its own size; past that, sides look better.
  const float longest = std::max(glm::length(ax), glm::length(ay));
  if (!shapes_ || longest > 2.f * kDiscRadius) {
    FillPolygonEllipse(centre, ax, ay, color, longest > 2.f * kDiscRadius ? 32 : 12);
    return;
  }
  // The patch spans the disc's square; its rim sits half a texel inside, as the texture does.
  const float k = (kDiscBox * 0.5f) / kDiscRadius;
  ax *= k;
  ay *= k;
  const SDL_Color c = ToSdl(color);
  Patch(centre, ax, ay, c, kDiscLeft / textureWidth_, 0.f, (kDiscLeft + kDiscBox) / textureWidth_,
        static_cast<float>(kDiscBox) / textureHeight_);
}

void Painter::FillFramed(engine::Vector2 centre, engine::Vector2 ax, engine::Vector2 ay, const engine::Color& color) {
  if (color.a <= 0.f) return;
  // The patches are symmetric, so the same box can be drawn running right and down: renderers
  // that map texels by rounding (the software one) then keep the frame on every side.
  if (std::fabs(ax.y) > std::fabs(ax.x)) std::swap(ax, ay);
  if (ax.x < 0.f) ax = -ax;
  if (ay.y < 0.f) ay = -ay;
  const float lx = 2.f * glm::length(ax), ly = 2.f * glm::length(ay);
  const int i = FrameSizeFor(lx), j = FrameSizeFor(ly);
  if (shapes_ && i >= 0 && j >= 0) {
    const float x0 = static_cast<float>(kFrameLeft + kFrameOffsets[static_cast<size_t>(i)]);
    const float y0 = static_cast<float>(kFrameOffsets[static_cast<size_t>(j)]);
    Patch(centre, ax, ay, ToSdl(color), x0 / textureWidth_, y0 / textureHeight_,
          (x0 + kFrameSizes[static_cast<size_t>(i)]) / textureWidth_,
          (y0 + kFrameSizes[static_cast<size_t>(j)]) / textureHeight_);
    return;
  }
  // Too big for a patch (or no texture): the frame colour, then the inside over it.
  FillQuad(centre, ax, ay, {color.r * kFrameShade, color.g * kFrameShade, color.b * kFrameShade, color.a});
  const engine::Vector2 ix = lx > 2.f * kFrameWidthPixels ? ax * (1.f - 2.f * kFrameWidthPixels / lx) : ax * 0.f;
  const engine::Vector2 iy = ly > 2.f * kFrameWidthPixels ? ay * (1.f - 2.f * kFrameWidthPixels / ly) : ay * 0.f;
  FillQuad(centre, ix, iy, color);
}

void Painter::Patch(engine::Vector2 centre, engine::Vector2 ax, engine::Vector2 ay, const SDL_Color& c, float u0,
                    float v0, float u1, float v1) {
  // One triangle from the quad's first corner, twice as long along both sides: the quad is its
  // corner half and the rest samples the transparent margin. Software rasterisers pay per
  // triangle far more than per pixel, so this draws crowds of boxes at half the cost.
  const engine::Vector2 origin = centre - ax - ay;
  const float du = u1 - u0, dv = v1 - v0;
  vertices_.push_back({{origin.x, origin.y}, c, {u0, v0}});
  const engine::Vector2 alongX = origin + ax * 4.f, alongY = origin + ay * 4.f;
  vertices_.push_back({{alongX.x, alongX.y}, c, {u0 + 2.f * du, v0}});
  vertices_.push_back({{alongY.x, alongY.y}, c, {u0, v0 + 2.f * dv}});
}

void Painter::FillPolygonEllipse(engine::Vector2 centre, engine::Vector2 ax, engine::Vector2 ay,
                                 const engine::Color& color, int segments) {
  const auto& unit = UnitCircle(segments);
  const size_t n = unit.size();
  const SDL_Color c = ToSdl(color);
  for (size_t i = 0; i < n; ++i) {
    const auto& u0 = unit[i];
    const auto& u1 = unit[(i + 1) % n];
    Triangle(centre, centre + ax * u0.x + ay * u0.y, centre + ax * u1.x + ay * u1.y, c);
  }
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
  FillQuad((a + b) * 0.5f, (b - a) * 0.5f, n, color);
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
  SDL_RenderGeometry(renderer_, shapes_, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
  triangles_ += static_cast<int>(vertices_.size() / 3);
  ++submissions_;
  vertices_.clear();
}

}  // namespace desktop
