#pragma once
// The rectangle of a UI object, beside its Transform: anchors in the parent's rectangle, the
// pivot, the size beyond the anchors (sizeDelta) and the position of the pivot from its anchor
// reference (anchoredPosition). The Transform's local x, y hold the same position in the parent's
// units, so moving either moves the widget: a write to the Transform is adopted as a new
// anchored position, and the anchored position is re-applied when the parent's size changes.
// Under an overlay canvas, world x, y are screen pixels (origin bottom left).

#include <atomic>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class Canvas;
class GameObject;

class RectTransform : public Component {
 public:
  // The object's RectTransform, added when it has none.
  static RectTransform* Ensure(GameObject* object);

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  // Changing anchors or pivot keeps the anchored position, as the original toolkit does.
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    transform()->MarkLayoutChanged();
  }

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);

  // In this object's local space, relative to the pivot.
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  // Sets sizeDelta so the rectangle has this size whatever the anchors.
  void SetSize(Vector2 size);

  // Corners in the order bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(Vector3 out[4]) const;
  void GetWorldCorners(Vector3 out[4]) const;
  // In screen pixels: world x, y under an overlay canvas; projected through the canvas's camera
  // (or the main camera) under a world-space canvas. False when there is no way to project.
  bool GetScreenCorners(Vector2 out[4]) const;
  bool ContainsScreenPoint(Vector2 screenPoint) const;

  // For reading the corners of many widgets at once (every raycast target and button of the
  // screen): the widgets synced and measured on the way are remembered, so one shared by many
  // below it is synced once, not once per widget under it. Good for one read, while nothing
  // else moves or resizes a widget; Clear it before the next.
  class CornerWalk {
   public:
    void Clear() { stamp_ = ++lastStamp_; }

   private:
    friend class RectTransform;
    uint64_t stamp_ = ++lastStamp_;
    static inline std::atomic<uint64_t> lastStamp_ = 0;  // engines may run on several threads
  };
  void GetWorldCorners(Vector3 out[4], CornerWalk& walk) const;
  // `root` is this widget's rootCanvas(), known to a caller reading a whole canvas.
  bool GetScreenCorners(Vector2 out[4], CornerWalk& walk, const Canvas* root) const;
  bool GetScreenCorners(Vector2 out[4], CornerWalk& walk) const { return GetScreenCorners(out, walk, rootCanvas()); }
  // Point-in-convex-quad, corners in order; a quad of no area contains nothing.
  static bool QuadContains(const Vector2 corners[4], Vector2 point);

  // Nearest canvas on this object or above it; the outermost one.
  Canvas* canvas() const;
  Canvas* rootCanvas() const;
  RectTransform* parentRect() const;

  // Brings Transform and anchored position into agreement (see the class comment). Every query
  // above does it for what it reads; the UI registry does it for every widget once a frame.
  void Sync() const;

 protected:
  void OnAttached() override;

 private:
  friend class UIRegistry;
  // The layout pass walks each tree from the top and hands every widget its parent's rectangle
  // (null when the parent has no RectTransform), so no widget climbs the chain again.
  void SyncIn(const Rect* parentRect) const;
  Rect RectIn(const Rect* parentRect) const;
  static Vector2 AnchorReferenceIn(const Rect* parentRect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot);
  Vector2 AnchorReference() const;
  Rect ParentRectValue() const;
  Rect SyncChain() const;  // this and every RectTransform above; this one's rectangle
  Rect SyncChain(CornerWalk& walk) const;  // the same, down from the nearest one remembered
  static void CornersOf(const Rect& r, const glm::mat4& toWorld, Vector3 out[4]);
  static bool ProjectCorners(const Vector3 world[4], const Canvas* root, Vector2 out[4]);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.f, 100.f};
  mutable Vector2 anchoredPosition_{0.f};
  mutable Vector2 lastLocal_{0.f};
  mutable bool synced_ = false;
  // Measured by the corner walk of that stamp (see CornerWalk), with this rectangle.
  mutable uint64_t walkStamp_ = 0;
  mutable Rect walkRect_;
};

}  // namespace engine
