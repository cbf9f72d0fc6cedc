#pragma once
// Immediate 2-D drawing in window pixels over an SDL renderer. Shapes are gathered into one
// triangle batch over a small shape texture (a white patch for flat shapes, a smooth disc and
// framed boxes) and sent with a single call, flushed whenever another texture is drawn, so
// thousands of bullets cost one submission of one triangle each. The batch storage is reused
// every frame.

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

// A picture's place in the painter's texture, in texels and as texture coordinates.
struct ArtRegion {
  int x = 0, y = 0, width = 0, height = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  // A transparent margin as large as the picture lies right of and below it, so the picture can
  // be drawn as one triangle (small pictures drawn by the thousand, such as bullets).
  bool margin = false;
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
  // Flat parallelogram centre ± halfAxisX ± halfAxisY.
  void FillQuad(engine::Vector2 centre, engine::Vector2 halfAxisX, engine::Vector2 halfAxisY,
                const engine::Color& color);
  // Convex polygon, points in order.
  void FillConvex(const engine::Vector2* points, int count, const engine::Color& color);
  // Small and medium circles are one textured patch; large ones a polygon of `segments` sides.
  void FillCircle(engine::Vector2 centre, float radius, const engine::Color& color, int segments = 14);
  // Ellipse with the given half axes (any orientation): one textured patch up to about 60 px,
  // a polygon beyond.
  void FillEllipse(engine::Vector2 centre, engine::Vector2 halfAxisX, engine::Vector2 halfAxisY,
                   const engine::Color& color);
  // Parallelogram centre ± halfAxisX ± halfAxisY with a frame about 1.5 px wide of its colour
  // darkened to kFrameShade, so neighbouring boxes of one colour stay apart. One textured patch
  // up to sides of about 140 px.
  void FillFramed(engine::Vector2 centre, engine::Vector2 halfAxisX, engine::Vector2 halfAxisY,
                  const engine::Color& color);
  static constexpr float kFrameShade = 0.45f;
  void StrokeCircle(engine::Vector2 centre, float radius, float thickness, const engine::Color& color,
                    int segments = 20);
  void Line(engine::Vector2 a, engine::Vector2 b, float thickness, const engine::Color& color);
  // Pictures share the shape texture, so a crowd of pictured sprites and flat shapes is still one
  // submission. Reserve takes a free place of w x h texels (false when the texture is full);
  // Upload writes RGBA32 pixels there (once per picture and size, never per frame).
  bool ReserveArt(int width, int height, ArtRegion& out, bool withMargin = false);
  bool UploadArt(const ArtRegion& region, const void* rgbaPixels, int pitchBytes);
  // Gives the whole picture area back, transparent: every region reserved so far is void (what is
  // batched is sent first). For an art set that outgrew the texture; false without a texture.
  bool ClearArt();
  int textureWidth() const { return textureWidth_; }
  int textureHeight() const { return textureHeight_; }
  // The picture over the parallelogram centre ± halfAxisX ± halfAxisY (halfAxisX runs along the
  // picture's width), tinted and faded by color.
  void DrawArt(const ArtRegion& region, engine::Vector2 centre, engine::Vector2 halfAxisX, engine::Vector2 halfAxisY,
               const engine::Color& color);

  // A triangle of the picture: a, b, c in window pixels show the picture's points ua, ub, uc (0..1
  // across its width and down its height). For pictures revealed a slice at a time (radial fills).
  void DrawArtTriangle(const ArtRegion& region, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c,
                       engine::Vector2 ua, engine::Vector2 ub, engine::Vector2 uc, const engine::Color& color);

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
  // centre ± ax ± ay showing the patch (u0, v0)-(u1, v1) of the shape texture.
  void Patch(engine::Vector2 centre, engine::Vector2 ax, engine::Vector2 ay, const SDL_Color& c, float u0, float v0,
             float u1, float v1);
  void FillPolygonEllipse(engine::Vector2 centre, engine::Vector2 halfAxisX, engine::Vector2 halfAxisY,
                          const engine::Color& color, int segments);

  SDL_Renderer* renderer_;
  // White patch and disc; null when the renderer cannot make textures (shapes are then flat).
  SDL_Texture* shapes_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  float whiteU_ = 0.f, whiteV_ = 0.f;  // the middle of the white patch
  std::vector<SDL_Vertex> vertices_;
  // Shelf packing of pictures below the shapes: the current shelf's top, height and next x.
  int shelfY_ = 0, shelfHeight_ = 0, shelfX_ = 0;
  int triangles_ = 0;
  int submissions_ = 0;
};

}  // namespace desktop
