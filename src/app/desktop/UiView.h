#pragma once
// Draws the UI trees: world-space canvases with the world, then overlay canvases by sorting
// order. Images are drawn as their pictures from the art set, or as rectangles in their colour
// (partial fills always), texts with the font, buttons tinted by their hover/pressed state,
// everything faded by canvas-group alpha, and particle bursts on an overlay canvas's widgets over
// the widgets before them, in the canvas's space.
// Also lists the interactable buttons on screen for controller focus. Reads the UI, writes none.

#include <string>
#include <vector>

#include "app/desktop/Painter.h"
#include "app/desktop/ViewFit.h"
#include "engine/core/Object.h"

namespace engine {
class Canvas;
class Engine;
class GameObject;
class ParticleEffect;
class RectTransform;
class UIButton;
class UIGraphic;
class UIImage;
class UIText;
}  // namespace engine

namespace desktop {

class ArtLibrary;
class TextCache;

// A button the player can reach, with its rectangle in window pixels.
struct ReachableButton {
  engine::Ref<engine::UIButton> button;
  PixelRect rect;
};

class UiView {
 public:
  explicit UiView(TextCache& text) : text_(text) {}

  enum class Pass { WorldSpace, Overlay };
  void Draw(engine::Engine& engine, Painter& painter, const ViewFit& fit, Pass pass);

  // Where sprites find their pictures; without one they are drawn as coloured rectangles.
  void SetArt(ArtLibrary* art) { art_ = art; }
  // The button with controller focus gets a ring; null for none.
  void SetFocus(const engine::UIButton* focused) { focused_ = focused; }
  // Interactable buttons drawn by the last overlay pass, in drawing order (top-most last).
  const std::vector<ReachableButton>& reachable() const { return reachable_; }
  // Texts drawn by the last overlay pass, for screenshot reports; off by default (it copies).
  void SetCollectTexts(bool collect) { collectTexts_ = collect; }
  const std::vector<std::string>& drawnTexts() const { return drawnTexts_; }
  // Particles drawn by the last overlay pass.
  int particlesDrawn() const { return particles_; }

  // Window-pixel corners (bottom-left, top-left, top-right, bottom-right) of a rectangle.
  static bool WindowCorners(const engine::RectTransform& rect, const ViewFit& fit, engine::Vector2 out[4]);

 private:
  struct Tint {
    const engine::UIGraphic* graphic;
    engine::Color color;
  };
  void DrawObject(engine::GameObject* object, Painter& painter);
  void DrawImage(const engine::UIImage& image, const engine::Vector2 corners[4], Painter& painter);
  void DrawText(const engine::UIText& text, const engine::Vector2 corners[4], Painter& painter);
  void DrawPlainText(const engine::UIText& text, const std::string& shownText, const engine::Vector2 corners[4],
                     Painter& painter);
  void DrawParticles(const engine::ParticleEffect& effect, Painter& painter);
  engine::Color TintFor(const engine::UIGraphic& graphic, engine::Color color) const;

  TextCache& text_;
  ArtLibrary* art_ = nullptr;
  ViewFit fit_;
  float canvasScale_ = 1.f;
  // The overlay pass lists the buttons and texts on screen and draws the bursts on its canvases.
  bool overlayPass_ = false;
  bool collectTexts_ = false;
  int particles_ = 0;
  const engine::UIButton* focused_ = nullptr;
  std::vector<engine::Canvas*> canvases_;
  std::vector<engine::GameObject*> objects_;
  std::vector<Tint> tints_;
  std::vector<ReachableButton> reachable_;
  std::vector<std::string> drawnTexts_;
};

}  // namespace desktop
