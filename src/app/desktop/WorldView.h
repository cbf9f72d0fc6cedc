#pragma once
// Draws the world as the main camera sees it: every visible renderer, back to front. Sprites
// show their picture from the art set when it has one (the look their rig wears, see
// SkinnedArt), else their shape and colour; a sprite on a rigged object (animator or skeleton
// animation) whose slots show part pictures is drawn part by part at its bones' posed transforms
// instead, so the rig's animations are seen; meshes a
// shaded box outline (or a filled bar when their property block carries "_Fill", as enemy health
// bars do); lines, particle bursts and in-world text (floating numbers) as themselves. Reads the
// world, never writes it.

#include <string>
#include <vector>

#include "app/desktop/Painter.h"
#include "app/desktop/SkinnedArt.h"
#include "app/desktop/ViewFit.h"
#include "engine/render/Camera.h"

namespace engine {
class Engine;
class LineRenderer;
class MeshRenderer;
class ParticleEffect;
class Renderer;
class SpriteRenderer;
class TextLabel;
}  // namespace engine

namespace desktop {

class ArtLibrary;
struct ArtPicture;
class TextCache;

struct WorldStats {
  int renderers = 0;
  int particles = 0;
  int parts = 0;  // rig slots drawn as their own pictures
};

class WorldView {
 public:
  explicit WorldView(TextCache& text) : text_(text) {}

  // Clears the picture to the camera's background and draws the world into it. False when
  // there is no camera (the picture is then left dark).
  bool Draw(engine::Engine& engine, Painter& painter, const ViewFit& fit);
  // Where sprites find their pictures; without one every sprite is its shape.
  void SetArt(ArtLibrary* art) { art_ = art; }
  const WorldStats& stats() const { return stats_; }

 private:
  // World point to window pixels through the camera; false when behind it.
  bool Project(const engine::Vector3& world, engine::Vector2& out) const;
  float PixelsPerUnitAt(const engine::Vector3& world) const;

  void DrawSprite(Painter& painter, const engine::SpriteRenderer& sprite);
  // The sprite's object drawn slot by slot; false (nothing drawn) when no slot has a picture.
  bool DrawRig(Painter& painter, const engine::SpriteRenderer& sprite, engine::Vector2 c, engine::Vector2 ux,
               engine::Vector2 uy, float pixels);
  void DrawPicture(Painter& painter, const engine::SpriteRenderer& sprite, const ArtPicture& art, engine::Vector2 c,
                   engine::Vector2 ux, engine::Vector2 uy);
  // A sprite named after a slot of its rig (the banana-cat's costume and head) moves with that
  // slot's bone: its centre and axes are carried from the setup pose to the posed one.
  void MoveWithSlot(const engine::SpriteRenderer& sprite, engine::Vector2& c, engine::Vector2& ux,
                    engine::Vector2& uy);
  void DrawTiled(Painter& painter, const engine::SpriteRenderer& sprite, const ArtPicture& art, engine::Vector2 c,
                 engine::Vector2 ux, engine::Vector2 uy);
  void DrawMesh(Painter& painter, const engine::MeshRenderer& mesh);
  // A mesh drawn as the picture of its name; false (nothing drawn) when the art set has none.
  bool DrawMeshPicture(Painter& painter, const engine::MeshRenderer& mesh, const glm::mat4& m,
                       const engine::Vector3& halfSize);
  void DrawLine(Painter& painter, const engine::LineRenderer& line);
  void DrawParticles(Painter& painter, const engine::ParticleEffect& effect);
  void DrawLabel(Painter& painter, const engine::TextLabel& label);

  TextCache& text_;
  ArtLibrary* art_ = nullptr;
  std::string partId_;  // a rig part's picture id, kept between calls so building it allocates nothing
  SkinnedArt looks_;  // a skinned sprite's picture for the look its rig wears
  const engine::Camera* camera_ = nullptr;
  engine::ViewportProjection projection_;  // the camera as it stands this frame
  engine::Vector3 cameraUp_{0.f, 1.f, 0.f};
  ViewFit fit_;
  WorldStats stats_;
  std::vector<engine::Renderer*> visible_;
};

}  // namespace desktop
