#pragma once
// Immediate 2-D drawing in window pixels over an SDL renderer. Untextured shapes are gathered
// into one triangle batch and sent with a single call, flushed whenever a texture is drawn, so
// thousands of bullets cost one submission. The batch storage is reused every frame.

#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Color;
struct SDL_Vertex;

namespace desktop {

struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
};

class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }

  void Clear(const engine::Color& color);
  void FillRect(const PixelRect& r, const engine::Color& color);
  void StrokeRect(const PixelRect& r, float thickness, const engine::Color& color);
  void FillTriangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, const engine::Color& color);
  // Convex polygon, points in order.
  void FillConvex(const engine::Vector2* points, int count, const engine::Color& color);
  void FillCircle(engine::Vector2 centre, float radius, const engine::Color& color, int segments = 14);
  void StrokeCircle(engine::Vector2 centre, float radius, float thickness, const engine::Color& color,
                    int segments = 20);
  void Line(engine::Vector2 a, engine::Vector2 b, float thickness, const engine::Color& color);
  // Texture stretched into dst, tinted and faded by color.
  void Texture(SDL_Texture* texture, const PixelRect& dst, const engine::Color& color);

  // Restricts drawing to a window rectangle; null clears it.
  void SetClip(const PixelRect* clip);
  // Sends what is batched. Call before anything else draws with the renderer.
  void Flush();

  // Triangles sent since the last ResetStats.
  int trianglesDrawn() const { return triangles_; }
  int submissions() const { return submissions_; }
  void ResetStats() { triangles_ = submissions_ = 0; }

 private:
  void Triangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, const SDL_Color& colour);

  SDL_Renderer* renderer_;
  std::vector<SDL_Vertex> vertices_;
  int triangles_ = 0;
  int submissions_ = 0;
};

}  // namespace desktop
