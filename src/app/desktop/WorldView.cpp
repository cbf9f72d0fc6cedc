#include "app/desktop/WorldView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "app/desktop/ArtLibrary.h"
#include "app/desktop/ParticleDraw.h"
#include "app/desktop/TextCache.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RigPose.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace desktop {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

Color Scaled(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The hit flash of skeleton characters writes a colour into "_Black"; add it so hits show.
Color WithFlash(const engine::Renderer& r, Color c) {
  if (!r.HasPropertyBlock()) return c;
  const auto& block = r.propertyBlock();
  if (block.HasColor("_Color")) {
    Color tint = block.GetColor("_Color");
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
  }
  if (block.HasColor("_Black")) {
    Color flash = block.GetColor("_Black");
    c = {std::min(1.f, c.r + flash.r), std::min(1.f, c.g + flash.g), std::min(1.f, c.b + flash.b), c.a};
  }
  return c;
}

// A picture keeps its own colours: the sprite's colour only fades it, its property block may tint
// it, and a hit flash ("_Black") says how brightly its silhouette lights.
void PictureTint(const engine::SpriteRenderer& sprite, Color& tint, float& flash) {
  tint = {1.f, 1.f, 1.f, sprite.color.a};
  flash = 0.f;
  if (!sprite.HasPropertyBlock()) return;
  const auto& block = sprite.propertyBlock();
  if (block.HasColor("_Color")) {
    const Color t = block.GetColor("_Color");
    tint = {t.r, t.g, t.b, tint.a * t.a};
  }
  if (block.HasColor("_Black")) {
    const Color f = block.GetColor("_Black");
    flash = std::max({f.r, f.g, f.b});
  }
}

// Default-white meshes get a stable colour from their id so different kinds stay apart.
Color ColourFromName(std::string_view name) {
  const uint32_t h = static_cast<uint32_t>(std::hash<std::string_view>{}(name));
  const float hue = static_cast<float>(h % 360u) / 60.f;
  const float x = 1.f - std::fabs(std::fmod(hue, 2.f) - 1.f);
  Color c;
  switch (static_cast<int>(hue)) {
    case 0:
      c = {1, x, 0, 1};
      break;
    case 1:
      c = {x, 1, 0, 1};
      break;
    case 2:
      c = {0, 1, x, 1};
      break;
    case 3:
      c = {0, x, 1, 1};
      break;
    case 4:
      c = {x, 0, 1, 1};
      break;
    default:
      c = {1, 0, x, 1};
      break;
  }
  return engine::Colors::LerpUnclamped(c, {0.6f, 0.6f, 0.6f, 1.f}, 0.35f);
}

std::string_view ShortName(std::string_view id) {
  size_t slash = id.find_last_of('/');
  return slash == std::string_view::npos ? id : id.substr(slash + 1);
}

// Outline of each sprite shape in unit space (-1..1 on both axes), counter-clockwise. Circles
// and capsules have none: they are drawn from discs.
struct ShapeOutline {
  std::array<Vector2, 4> points;
  int count = 0;
};

const ShapeOutline& Outline(engine::SpriteShape shape) {
  static const auto tables = [] {
    std::array<ShapeOutline, 5> t{};
    auto& rect = t[static_cast<int>(engine::SpriteShape::Rect)];
    rect.points[0] = {-1, -1}, rect.points[1] = {1, -1}, rect.points[2] = {1, 1}, rect.points[3] = {-1, 1};
    rect.count = 4;
    auto& tri = t[static_cast<int>(engine::SpriteShape::Triangle)];
    tri.points[0] = {-1, -1}, tri.points[1] = {1, -1}, tri.points[2] = {0, 1};
    tri.count = 3;
    auto& diamond = t[static_cast<int>(engine::SpriteShape::Diamond)];
    diamond.points[0] = {0, -1}, diamond.points[1] = {1, 0}, diamond.points[2] = {0, 1}, diamond.points[3] = {-1, 0};
    diamond.count = 4;
    return t;
  }();
  return tables[static_cast<size_t>(shape)];
}

// Convex hull of a few points (monotone chain); writes the hull into `hull` and returns its size.
int ConvexHull(std::array<Vector2, 8>& pts, int n, std::array<Vector2, 16>& hull) {
  std::sort(pts.begin(), pts.begin() + n,
            [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  int k = 0;
  for (int i = 0; i < n; ++i) {
    while (k >= 2 &&
           cross(hull[static_cast<size_t>(k - 2)], hull[static_cast<size_t>(k - 1)], pts[static_cast<size_t>(i)]) <= 0)
      --k;
    hull[static_cast<size_t>(k++)] = pts[static_cast<size_t>(i)];
  }
  for (int i = n - 2, lower = k + 1; i >= 0; --i) {
    while (k >= lower &&
           cross(hull[static_cast<size_t>(k - 2)], hull[static_cast<size_t>(k - 1)], pts[static_cast<size_t>(i)]) <= 0)
      --k;
    hull[static_cast<size_t>(k++)] = pts[static_cast<size_t>(i)];
  }
  return std::max(0, k - 1);
}

// A burst on a screen's widgets: under an overlay canvas its world is the screen's pixels.
bool OnOverlayCanvas(const engine::Renderer& renderer) {
  const auto* rect = renderer.gameObject()->GetComponent<engine::RectTransform>();
  const engine::Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
  return canvas && canvas->renderMode == engine::CanvasRenderMode::ScreenSpaceOverlay;
}

}  // namespace

bool WorldView::Project(const Vector3& world, Vector2& out) const {
  const Vector3 v = projection_.WorldToViewportPoint(world);
  if (!projection_.orthographic && v.z <= camera_->nearClipPlane) return false;
  out = {fit_.x + v.x * fit_.width, fit_.y + (1.f - v.y) * fit_.height};
  return true;
}

float WorldView::PixelsPerUnitAt(const Vector3& world) const {
  if (projection_.orthographic) return fit_.height / (2.f * std::max(1e-4f, projection_.orthographicHalf.y));
  Vector2 a, b;
  if (!Project(world, a) || !Project(world + cameraUp_, b)) return 0.f;
  return glm::length(b - a);
}

bool WorldView::Draw(engine::Engine& engine, Painter& painter, const ViewFit& fit) {
  fit_ = fit;
  stats_ = {};
  PixelRect picture{static_cast<float>(fit.x), static_cast<float>(fit.y), static_cast<float>(fit.width),
                    static_cast<float>(fit.height)};
  engine::RenderWorld* world = engine.FindSystem<engine::RenderWorld>();
  camera_ = world ? world->mainCamera() : nullptr;
  if (!camera_) {
    painter.FillRect(picture, {0.08f, 0.09f, 0.11f, 1.f});
    return false;
  }
  projection_ = camera_->Projection();
  cameraUp_ = camera_->transform()->up();
  painter.FillRect(picture, {camera_->backgroundColor.r, camera_->backgroundColor.g, camera_->backgroundColor.b, 1.f});
  painter.SetClip(&picture);
  world->CollectVisible(visible_, camera_);
  // Most common kinds first: bullets and health bars are meshes by the thousand, then sprites.
  for (engine::Renderer* r : visible_) {
    if (auto* m = dynamic_cast<engine::MeshRenderer*>(r)) {
      DrawMesh(painter, *m);
    } else if (auto* s = dynamic_cast<engine::SpriteRenderer*>(r)) {
      DrawSprite(painter, *s);
    } else if (auto* p = dynamic_cast<engine::ParticleEffect*>(r)) {
      if (OnOverlayCanvas(*p)) continue;  // the UI view's, drawn in its canvas's space
      DrawParticles(painter, *p);
    } else if (auto* l = dynamic_cast<engine::LineRenderer*>(r)) {
      DrawLine(painter, *l);
    } else if (auto* t = dynamic_cast<engine::TextLabel*>(r)) {
      DrawLabel(painter, *t);
    } else {
      continue;
    }
    ++stats_.renderers;
  }
  painter.SetClip(nullptr);
  return true;
}

void WorldView::DrawSprite(Painter& painter, const engine::SpriteRenderer& sprite) {
  const engine::Transform* t = sprite.transform();
  const glm::mat4 m = t->localToWorldMatrix();
  const float hx = sprite.size.x * 0.5f * (sprite.flipX ? -1.f : 1.f);
  const float hy = sprite.size.y * 0.5f * (sprite.flipY ? -1.f : 1.f);
  Vector2 c, ux, uy;
  const Vector3 centre = Vector3(m[3]);
  if (!Project(centre, c) || !Project(Vector3(m * engine::Vector4(hx, 0, 0, 1)), ux) ||
      !Project(Vector3(m * engine::Vector4(0, hy, 0, 1)), uy))
    return;
  ux -= c;
  uy -= c;
  // Seen edge-on (a flat sprite under a camera looking along its plane): face the camera.
  const float ppu = PixelsPerUnitAt(centre);
  const Vector3 scale = t->lossyScale();
  const float billboardArea = std::fabs(hx * scale.x * hy * scale.y) * ppu * ppu;
  if (std::fabs(ux.x * uy.y - ux.y * uy.x) < 0.15f * billboardArea) {
    ux = {hx * std::fabs(scale.x) * ppu, 0.f};
    uy = {0.f, -hy * std::fabs(scale.y) * ppu};
  }
  const float radius = std::max(glm::length(ux), glm::length(uy));
  if (c.x + radius < fit_.x || c.y + radius < fit_.y || c.x - radius > fit_.x + fit_.width ||
      c.y - radius > fit_.y + fit_.height)
    return;
  if (art_ && !sprite.sprite.empty()) {
    if (!sprite.tiled && DrawRig(painter, sprite, c, ux, uy, 2.f * radius)) return;
    // A tiled strip is rasterised for the height of one tile, not the length of the strip.
    const float pictureSize = sprite.tiled ? 8.f * glm::length(uy) : 2.f * radius;
    if (const ArtPicture* art = looks_.Find(*art_, sprite, pictureSize)) {
      if (!sprite.tiled) MoveWithSlot(sprite, c, ux, uy);
      DrawPicture(painter, sprite, *art, c, ux, uy);
      return;
    }
  }
  const Color colour = WithFlash(sprite, sprite.color);
  // A darker rim one pixel wide keeps neighbouring shapes of the same colour apart.
  const bool rimmed = radius >= 6.f && colour.a > 0.f;
  const float grow = 1.f + 1.5f / std::max(radius, 1.f);
  switch (sprite.shape) {
    case engine::SpriteShape::Circle:
      if (rimmed) painter.FillEllipse(c, ux * grow, uy * grow, Scaled(colour, Painter::kFrameShade));
      painter.FillEllipse(c, ux, uy, colour);
      return;
    case engine::SpriteShape::Rect:
      if (rimmed) return painter.FillFramed(c, ux, uy, colour);
      break;
    case engine::SpriteShape::Diamond:
      // A square turned on its corner: its sides run between the axis tips.
      if (rimmed) return painter.FillFramed(c, (ux - uy) * 0.5f, (ux + uy) * 0.5f, colour);
      break;
    case engine::SpriteShape::Capsule: {
      // Two half-width discs joined by the middle of the box: rims first, then the body.
      const Vector2 half = ux * 0.5f;
      if (rimmed) {
        const Color rim = Scaled(colour, Painter::kFrameShade);
        const float growCap = 1.f + 1.5f / std::max(glm::length(half), 1.f);
        painter.FillEllipse(c - half, half * growCap, uy * grow, rim);
        painter.FillEllipse(c + half, half * growCap, uy * grow, rim);
        painter.FillQuad(c, half, uy * grow, rim);
      }
      painter.FillEllipse(c - half, half, uy, colour);
      painter.FillEllipse(c + half, half, uy, colour);
      painter.FillQuad(c, half, uy, colour);
      return;
    }
    default:
      break;
  }
  const ShapeOutline& shape = Outline(sprite.shape);
  std::array<Vector2, 4> pts;
  for (int i = 0; i < shape.count; ++i) {
    const Vector2& u = shape.points[static_cast<size_t>(i)];
    pts[static_cast<size_t>(i)] = c + ux * u.x + uy * u.y;
  }
  if (rimmed) {
    std::array<Vector2, 4> rim;
    for (int i = 0; i < shape.count; ++i) rim[static_cast<size_t>(i)] = c + (pts[static_cast<size_t>(i)] - c) * grow;
    painter.FillConvex(rim.data(), shape.count, Scaled(colour, Painter::kFrameShade));
  }
  painter.FillConvex(pts.data(), shape.count, colour);
}

bool WorldView::DrawRig(Painter& painter, const engine::SpriteRenderer& sprite, Vector2 c, Vector2 ux, Vector2 uy,
                        float pixels) {
  // Parts live below the sprite's own id: a rig without any has nothing more to look up.
  if (!art_->HasLooks(sprite.sprite)) return false;
  // The rig is the sprite's object's, else its nearest parent's (a gun's picture stands on a
  // child of the gun); its bones are laid out in the sprite's box either way.
  engine::SkeletonAnimation* skeletonAnimation = nullptr;
  engine::Animator* animator = nullptr;
  for (engine::Transform* t = sprite.transform(); t && !skeletonAnimation && !animator; t = t->parent()) {
    skeletonAnimation = t->gameObject()->GetComponent<engine::SkeletonAnimation>();
    animator = t->gameObject()->GetComponent<engine::Animator>();
  }
  if (!skeletonAnimation && !animator) return false;
  engine::Skeleton* skeleton = skeletonAnimation && skeletonAnimation->valid() ? &skeletonAnimation->skeleton()
                               : animator && animator->valid()                 ? animator->skeleton()
                                                                               : nullptr;
  if (!skeleton || skeleton->slots().empty()) return false;
  // The whole figure is the look the rig wears (a train's damage), the parts are the sprite's.
  const std::string_view look = looks_.LookOf(*art_, sprite);
  const ArtCanvas figure = art_->Canvas(look);
  if (!figure.known()) return false;

  // Each slot's part at the figure's scale: a part file's canvas is its box within the figure.
  const float pixelsPerUnit = pixels / std::max(figure.w, figure.h);
  constexpr size_t kMaxSlots = 24;
  std::array<const ArtPicture*, kMaxSlots> parts{};
  const size_t slotCount = std::min(kMaxSlots, skeleton->slots().size());
  bool anyPart = false;
  for (size_t i = 0; i < slotCount; ++i) {
    const std::string& attachment = skeleton->slots()[i].attachment;
    if (attachment.empty()) continue;
    // A slot's part is the picture `<sprite id>/<attachment>`: "enemy/g1" + "arm".
    partId_.assign(sprite.sprite);
    partId_ += '/';
    partId_ += attachment;
    parts[i] = art_->FindAtScale(partId_, pixelsPerUnit);
    anyPart = anyPart || parts[i];
  }
  if (!anyPart) return false;
  const ArtPicture* whole = nullptr;
  engine::RigPose::Pose(skeletonAnimation, animator);

  // Skeleton space is the sprite's local space; the figure stands on the bottom of the box,
  // fitted whole, as a single picture is.
  const float hx = std::max(1e-4f, sprite.size.x * 0.5f), hy = std::max(1e-4f, sprite.size.y * 0.5f);
  const float scale = std::min(2.f * hx / figure.w, 2.f * hy / figure.h);
  auto canvasToLocal = [&](float px, float py) {
    return Vector2((px - (figure.x + figure.w * 0.5f)) * scale, -hy + (figure.y + figure.h - py) * scale);
  };
  const Vector2 perX = ux / hx, perY = uy / hy;
  auto toScreen = [&](Vector2 l) { return c + perX * l.x + perY * l.y; };
  auto toScreenVector = [&](Vector2 v) { return perX * v.x + perY * v.y; };

  Color tint;
  float flash = 0.f;
  PictureTint(sprite, tint, flash);
  auto drawPart = [&](const ArtPicture& art, const ArtCanvas& box, const engine::Affine2& pose, const Color& colour) {
    const Vector2 centre = pose.Apply(canvasToLocal(box.x + box.w * 0.5f, box.y + box.h * 0.5f));
    const Vector2 ax = toScreenVector(pose.ApplyVector({box.w * 0.5f * scale, 0.f}));
    const Vector2 down = toScreenVector(pose.ApplyVector({0.f, -box.h * 0.5f * scale}));
    const Color t{tint.r * colour.r, tint.g * colour.g, tint.b * colour.b, tint.a * colour.a};
    painter.DrawArt(art.picture, toScreen(centre), ax, down, t);
    if (flash > 0.f && art.hasSilhouette)
      painter.DrawArt(art.silhouette, toScreen(centre), ax, down, {1.f, 1.f, 1.f, t.a * flash});
    ++stats_.parts;
  };
  for (size_t i = 0; i < slotCount; ++i) {
    const engine::Slot& slot = skeleton->slots()[i];
    if (slot.attachment.empty()) continue;
    if (parts[i]) {
      // The placeholder of a broken part has no canvas of its own: it fills the figure's.
      const ArtCanvas& box = parts[i]->canvas.known() ? parts[i]->canvas : figure;
      drawPart(*parts[i], box, skeleton->PartTransform(slot.data->bone), slot.color);
    } else if (!whole) {
      // A slot with no picture of its own shows the whole picture, once, moved by its bone, so
      // a rig's art can arrive a part at a time.
      if ((whole = art_->Find(look, pixels)))
        drawPart(*whole, figure, skeleton->PartTransform(slot.data->bone), slot.color);
    }
  }
  return true;
}

void WorldView::MoveWithSlot(const engine::SpriteRenderer& sprite, Vector2& c, Vector2& ux, Vector2& uy) {
  const std::string_view id = sprite.sprite;
  // Only a sprite with looks can name a slot; most pictures have none and cost nothing here.
  if (!art_->HasLooks(id)) return;
  const size_t slash = id.find_last_of('/');
  if (slash == std::string_view::npos) return;
  const std::string_view slotName = id.substr(slash + 1);
  engine::SkeletonAnimation* skeletonAnimation = nullptr;
  engine::Animator* animator = nullptr;
  engine::Transform* owner = nullptr;
  for (engine::Transform* t = sprite.transform(); t && !skeletonAnimation && !animator; t = t->parent()) {
    skeletonAnimation = t->gameObject()->GetComponent<engine::SkeletonAnimation>();
    animator = t->gameObject()->GetComponent<engine::Animator>();
    owner = t;
  }
  engine::Skeleton* skeleton = skeletonAnimation && skeletonAnimation->valid() ? &skeletonAnimation->skeleton()
                               : animator && animator->valid()                 ? animator->skeleton()
                                                                               : nullptr;
  if (!skeleton) return;
  const engine::Slot* slot = nullptr;
  for (const engine::Slot& s : skeleton->slots())
    if (s.name() == slotName) slot = &s;
  if (!slot || slot->attachment.empty()) return;
  engine::RigPose::Pose(skeletonAnimation, animator);
  const engine::Affine2 move = skeleton->PartTransform(slot->data->bone);
  // The sprite's centre in the rig's space, which is its owner's local space (the sprite's box
  // lies square on to it, in the same units).
  const Vector3 at = owner->InverseTransformPoint(sprite.transform()->position());
  const Vector2 from{at.x, at.y};
  const Vector2 to = move.Apply(from);
  const float hx = sprite.size.x * 0.5f * (sprite.flipX ? -1.f : 1.f);
  const float hy = sprite.size.y * 0.5f * (sprite.flipY ? -1.f : 1.f);
  if (std::fabs(hx) < 1e-4f || std::fabs(hy) < 1e-4f) return;
  const Vector2 perX = ux / hx, perY = uy / hy;
  const Vector2 ax = move.ApplyVector({hx, 0.f}), ay = move.ApplyVector({0.f, hy});
  c += perX * (to.x - from.x) + perY * (to.y - from.y);
  ux = perX * ax.x + perY * ax.y;
  uy = perX * ay.x + perY * ay.y;
}

void WorldView::DrawPicture(Painter& painter, const engine::SpriteRenderer& sprite, const ArtPicture& art,
                            Vector2 c, Vector2 ux, Vector2 uy) {
  if (sprite.tiled) return DrawTiled(painter, sprite, art, c, ux, uy);
  // The picture keeps its own proportions inside the sprite's box, standing on the box's bottom,
  // and its own colours: the sprite's colour only fades it, a hit flash lights its silhouette.
  const float boxAspect = glm::length(ux) / std::max(1e-3f, glm::length(uy));
  const float artAspect = static_cast<float>(art.picture.width) / static_cast<float>(std::max(1, art.picture.height));
  if (boxAspect > artAspect) {
    ux *= artAspect / boxAspect;
  } else {
    const Vector2 shrunk = uy * (boxAspect / artAspect);
    c -= uy - shrunk;  // uy points up the picture on screen (it is projected world up)
    uy = shrunk;
  }
  Color tint;
  float flash = 0.f;
  PictureTint(sprite, tint, flash);
  // Texture rows run down the picture: its top is at c + uy on screen.
  painter.DrawArt(art.picture, c, ux, -uy, tint);
  if (flash > 0.f && art.hasSilhouette) painter.DrawArt(art.silhouette, c, ux, -uy, {1.f, 1.f, 1.f, tint.a * flash});
}

void WorldView::DrawTiled(Painter& painter, const engine::SpriteRenderer& sprite, const ArtPicture& art, Vector2 c,
                          Vector2 ux, Vector2 uy) {
  // Tiles as tall as the box, as wide as the picture's proportions make them, along ux; only
  // those on screen are drawn (a track strip runs for kilometres).
  const float height = 2.f * glm::length(uy);
  const float length = 2.f * glm::length(ux);
  if (height < 1.f || length < 1.f) return;
  const float aspect = static_cast<float>(art.picture.width) / static_cast<float>(std::max(1, art.picture.height));
  const float tile = std::max(4.f, height * aspect);
  const Vector2 along = ux / glm::length(ux);
  const Vector2 start = c - ux;
  // The visible stretch of the strip: where the picture's edges cross its line.
  float from = 0.f, to = length;
  if (std::fabs(along.x) > 0.5f) {
    const float a = (static_cast<float>(fit_.x) - height - start.x) / along.x;
    const float b = (static_cast<float>(fit_.x + fit_.width) + height - start.x) / along.x;
    from = std::max(from, std::min(a, b));
    to = std::min(to, std::max(a, b));
  }
  if (to <= from) return;
  const Color tint = WithFlash(sprite, sprite.color);
  const Vector2 halfTile = along * (tile * 0.5f);
  // Each tile reaches half a pixel into the next, so no seam of the sky shows between them.
  const Vector2 halfDrawn = along * (tile * 0.5f + 0.5f);
  constexpr int kMaxTiles = 256;
  int drawn = 0;
  for (float at = std::floor(from / tile) * tile; at < to && drawn < kMaxTiles; at += tile, ++drawn)
    painter.DrawArt(art.picture, start + along * at + halfTile, halfDrawn, -uy, tint);
}

void WorldView::DrawMesh(Painter& painter, const engine::MeshRenderer& mesh) {
  const glm::mat4 m = mesh.transform()->localToWorldMatrix();
  const Vector3 h = mesh.size * 0.5f;
  const auto& block = mesh.propertyBlock();
  const bool bar = block.HasFloat("_Fill");
  if (art_ && !bar && !mesh.mesh.empty() && DrawMeshPicture(painter, mesh, m, h)) return;
  // Outline on screen: a parallelogram centre ± sideA ± sideB when the box is seen square on
  // (the usual case, and quick), else the hull of its eight corners.
  std::array<Vector2, 16> hull;
  int n = 0;
  Vector2 centre, sideA, sideB;
  bool parallelogram = false;
  std::array<Vector2, 8> corners;
  if (projection_.orthographic) {
    // The view is affine: project the centre and the three half edges, then add them up.
    Vector2 axis[3];
    if (!Project(Vector3(m[3]), centre)) return;
    int edgeOn = -1;
    for (int a = 0; a < 3; ++a) {
      if (!Project(Vector3(m[3]) + Vector3(m[a]) * h[a], axis[a])) return;
      axis[a] -= centre;
      if (glm::dot(axis[a], axis[a]) < 1e-6f) edgeOn = a;
    }
    if (edgeOn >= 0) {
      parallelogram = true;
      sideA = axis[(edgeOn + 1) % 3];
      sideB = axis[(edgeOn + 2) % 3];
    } else {
      for (int i = 0; i < 8; ++i)
        corners[static_cast<size_t>(i)] = centre + axis[0] * (i & 1 ? 1.f : -1.f) +
                                          axis[1] * (i & 2 ? 1.f : -1.f) + axis[2] * (i & 4 ? 1.f : -1.f);
    }
  } else {
    for (int i = 0; i < 8; ++i) {
      Vector3 local{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
      if (!Project(Vector3(m * engine::Vector4(local, 1.f)), corners[static_cast<size_t>(i)])) return;
    }
  }
  if (parallelogram) {
    hull = {centre - sideA - sideB, centre + sideA - sideB, centre + sideA + sideB, centre - sideA + sideB};
    n = 4;
  } else {
    n = ConvexHull(corners, 8, hull);
    if (n < 3) return;
  }
  Vector2 lo = hull[0], hi = hull[0];
  for (int i = 1; i < n; ++i) {
    lo = glm::min(lo, hull[static_cast<size_t>(i)]);
    hi = glm::max(hi, hull[static_cast<size_t>(i)]);
  }
  if (hi.x < fit_.x || hi.y < fit_.y || lo.x > fit_.x + fit_.width || lo.y > fit_.y + fit_.height) return;
  if (!parallelogram && n == 4 && glm::length((hull[0] + hull[2]) - (hull[1] + hull[3])) < 0.01f * glm::length(hi - lo)) {
    parallelogram = true;
    centre = (hull[0] + hull[2]) * 0.5f;
    sideA = (hull[1] - hull[0]) * 0.5f;
    sideB = (hull[3] - hull[0]) * 0.5f;
  }

  if (bar) {
    // A bar: the fraction filled from the left, green when full through red when low.
    const float fill = engine::Mathf::Clamp01(block.GetFloat("_Fill"));
    const PixelRect bar{lo.x, lo.y, std::max(hi.x - lo.x, 2.f), std::max(hi.y - lo.y, 2.f)};
    painter.FillRect({bar.x - 1, bar.y - 1, bar.w + 2, bar.h + 2}, {0.05f, 0.05f, 0.05f, 0.9f});
    Color colour =
        mesh.color == engine::Colors::white ? engine::Colors::LerpUnclamped({0.9f, 0.15f, 0.1f, 1}, {0.2f, 0.85f, 0.2f, 1}, fill) : mesh.color;
    painter.FillRect({bar.x, bar.y, bar.w * fill, bar.h}, colour);
    return;
  }
  const Vector2 mid = (lo + hi) * 0.5f;
  const float size = std::max(hi.x - lo.x, hi.y - lo.y);
  Color base = mesh.color;
  if (base == engine::Colors::white) base = ColourFromName(mesh.mesh.empty() ? mesh.gameObject()->name() : mesh.mesh);
  base = WithFlash(mesh, base);
  if (size <= 8.f) {
    painter.FillConvex(hull.data(), n, base);
  } else if (parallelogram) {
    painter.FillFramed(centre, sideA, sideB, base);
  } else {
    // Inset fill over a darker hull leaves an edge, so stacked boxes read as separate pieces.
    painter.FillConvex(hull.data(), n, Scaled(base, Painter::kFrameShade));
    std::array<Vector2, 16> inner;
    const float k = 1.f - 3.f / size;
    for (int i = 0; i < n; ++i) inner[static_cast<size_t>(i)] = mid + (hull[static_cast<size_t>(i)] - mid) * k;
    painter.FillConvex(inner.data(), n, base);
  }
  if (hi.y - lo.y >= 36.f && hi.x - lo.x >= 48.f) {
    std::string_view name = ShortName(mesh.mesh.empty() ? std::string_view(mesh.gameObject()->name()) : mesh.mesh);
    text_.Draw(painter, name, mid.x, mid.y - 8.f, 14, {0.05f, 0.05f, 0.05f, 0.85f}, TextAlign::Centre);
  }
}

bool WorldView::DrawMeshPicture(Painter& painter, const engine::MeshRenderer& mesh, const glm::mat4& m,
                                const Vector3& h) {
  // Only the box's extent on screen is needed, not its outline: the projected centre and half
  // edges, summed per axis (exact for the orthographic view, and for a box as small as a bullet
  // under perspective too), so the thousands of bullets skip the corners' hull.
  const Vector3 origin(m[3]);
  Vector2 centre;
  if (!Project(origin, centre)) return true;
  Vector2 extent(0.f);
  for (int a = 0; a < 3; ++a) {
    Vector2 tip;
    if (!Project(origin + Vector3(m[a]) * h[a], tip)) return true;
    extent += glm::abs(tip - centre);
  }
  const Vector2 lo = centre - extent, hi = centre + extent;
  if (hi.x < fit_.x || hi.y < fit_.y || lo.x > fit_.x + fit_.width || lo.y > fit_.y + fit_.height) return true;
  // A mesh with a picture of its name (bullets) is that picture, tinted by the mesh's colour.
  const ArtPicture* art = art_->Find(mesh.mesh, 2.f * std::max(extent.x, extent.y));
  if (!art) return false;
  // Whole, in its own proportions, inside the mesh's box.
  const float k = std::min(extent.x / static_cast<float>(std::max(1, art->picture.width)),
                           extent.y / static_cast<float>(std::max(1, art->picture.height)));
  painter.DrawArt(art->picture, centre, {k * static_cast<float>(art->picture.width), 0.f},
                  {0.f, k * static_cast<float>(art->picture.height)}, WithFlash(mesh, mesh.color));
  return true;
}

void WorldView::DrawLine(Painter& painter, const engine::LineRenderer& line) {
  const int n = line.positionCount();
  if (n < 2) return;
  Vector2 prev;
  Vector3 prevWorld = line.GetWorldPosition(0);
  bool havePrev = Project(prevWorld, prev);
  for (int i = 1; i < n; ++i) {
    Vector3 world = line.GetWorldPosition(i);
    Vector2 p;
    bool have = Project(world, p);
    if (have && havePrev) {
      const float t = static_cast<float>(i) / static_cast<float>(n - 1);
      const float width = line.startWidth + (line.endWidth - line.startWidth) * t;
      const Color colour = WithFlash(line, engine::Colors::LerpUnclamped(line.startColor, line.endColor, t));
      painter.Line(prev, p, std::max(1.f, width * PixelsPerUnitAt(world)), colour);
    }
    prev = p;
    havePrev = have;
  }
}

void WorldView::DrawParticles(Painter& painter, const engine::ParticleEffect& effect) {
  stats_.particles +=
      desktop::DrawParticles(painter, art_, effect, [this](const Vector3& world, Vector2& at, float& ppu) {
        if (!Project(world, at)) return false;
        ppu = PixelsPerUnitAt(world);
        return true;
      });
}

void WorldView::DrawLabel(Painter& painter, const engine::TextLabel& label) {
  if (label.text.empty()) return;
  const Vector3 pos = label.transform()->position();
  Vector2 p;
  if (!Project(pos, p)) return;
  const float scale = std::fabs(label.transform()->lossyScale().y);
  const int pixels = static_cast<int>(std::lround(label.fontSize * scale * PixelsPerUnitAt(pos)));
  if (pixels < 4) return;  // scaled to nothing (a floating number popping in)
  Vector2 size = text_.Measure(label.text, pixels);
  using A = engine::TextAnchor;
  TextAlign align = TextAlign::Centre;
  switch (label.alignment) {
    case A::UpperLeft:
    case A::MiddleLeft:
    case A::LowerLeft:
      align = TextAlign::Left;
      break;
    case A::UpperRight:
    case A::MiddleRight:
    case A::LowerRight:
      align = TextAlign::Right;
      break;
    default:
      break;
  }
  float top = p.y - size.y * 0.5f;
  if (label.alignment == A::UpperLeft || label.alignment == A::UpperCenter || label.alignment == A::UpperRight)
    top = p.y;
  if (label.alignment == A::LowerLeft || label.alignment == A::LowerCenter || label.alignment == A::LowerRight)
    top = p.y - size.y;
  const Color colour = WithFlash(label, label.color);
  // A soft shadow keeps numbers readable over bright shapes.
  text_.Draw(painter, label.text, p.x + 1.5f, top + 1.5f, pixels, {0, 0, 0, colour.a * 0.6f}, align);
  text_.Draw(painter, label.text, p.x, top, pixels, colour, align);
}

}  // namespace desktop
