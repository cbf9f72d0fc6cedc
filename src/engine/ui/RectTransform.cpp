/*
 * Lays out a widget from its anchors, pivot and size delta against its parent's rectangle, and
 * keeps the result in step with the Transform. Sizes flow from the top of the chain down through
 * RectIn, while SyncIn settles whether the Transform or the anchored position changed last. Corner
 * queries sync the chain first, then apply the world matrix and project to the screen. A
 * CornerWalk lets several queries share the rectangles already worked out above them.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

bool IsOverlayRoot(const Canvas* c) {
  return c && c->isRootCanvas() && c->renderMode == CanvasRenderMode::ScreenSpaceOverlay;
}

}  // namespace

// Checks on which side of the four edges p lies: mixed signs mean outside, so either winding
// works, but the quad must be convex. A point on an edge gives 0, which sets neither flag and
// counts as inside. A quad collapsed to a line is rejected first, as its zeros would let outside
// points through.
bool RectTransform::QuadContains(const Vector2 q[4], Vector2 p) {
  auto cross = [](Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
  float area = cross(q[0], q[1], q[2]) + cross(q[0], q[2], q[3]);
  if (std::fabs(area) < 1e-6f) return false;
  bool anyPos = false, anyNeg = false;
  for (int i = 0; i < 4; ++i) {
    float c = cross(q[i], q[(i + 1) % 4], p);
    anyPos |= c > 0.f;
    anyNeg |= c < 0.f;
  }
  return !(anyPos && anyNeg);
}

RectTransform* RectTransform::Ensure(GameObject* object) {
  if (!object) return nullptr;
  if (auto* rt = object->GetComponent<RectTransform>()) return rt;
  return object->AddComponent<RectTransform>();
}

void RectTransform::OnAttached() {
  transform()->SetLayoutTracked();
  transform()->MarkLayoutChanged();
}

RectTransform* RectTransform::parentRect() const {
  // Looks at the direct parent only: a plain Transform in between ends the chain, and the widget
  // is laid out as if it had no parent rectangle.
  Transform* p = transform()->parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Canvas* RectTransform::rootCanvas() const {
  Canvas* c = canvas();
  return c ? c->rootCanvas() : nullptr;
}

Rect RectTransform::ParentRectValue() const {
  RectTransform* p = parentRect();
  return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
  const RectTransform* p = parentRect();
  if (!p) return RectIn(nullptr);
  const Rect parent = p->rect();
  return RectIn(&parent);
}

// The rectangle is in the widget's own space with the pivot at the origin. Parent 200 x 100,
// anchors (0, 0) to (1, 0) and size delta (-20, 30) give 180 x 30; a centred pivot puts its
// minimum at (-90, -15).
Rect RectTransform::RectIn(const Rect* parentRect) const {
  Vector2 size;
  const Canvas* own = gameObject()->GetComponent<Canvas>();
  if (IsOverlayRoot(own)) {
    size = own->size();
  } else if (parentRect) {
    size = (anchorMax_ - anchorMin_) * parentRect->size() + sizeDelta_;
  } else {
    size = sizeDelta_;
  }
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Finds the point from which the anchored position is measured: the pivot's place within the
// anchor span. A parent from (-100, -50) to (100, 50), anchors (0, 0) to (1, 0) and a centred
// pivot give (0, -50).
Vector2 RectTransform::AnchorReferenceIn(const Rect* parentRect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot) {
  if (!parentRect) return Vector2(0.f);
  Vector2 lo = parentRect->min() + anchorMin * parentRect->size();
  Vector2 hi = parentRect->min() + anchorMax * parentRect->size();
  return lo + (hi - lo) * pivot;
}

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* p = parentRect();
  if (!p) return Vector2(0.f);
  const Rect parent = p->rect();
  return AnchorReferenceIn(&parent, anchorMin_, anchorMax_, pivot_);
}

void RectTransform::Sync() const {
  const RectTransform* p = parentRect();
  if (!p) {
    SyncIn(nullptr);
    return;
  }
  const Rect parent = p->rect();
  SyncIn(&parent);
}

void RectTransform::SyncIn(const Rect* parentRect) const {
  Transform* t = transform();
  const Canvas* own = gameObject()->GetComponent<Canvas>();
  if (IsOverlayRoot(own)) {
    // An overlay canvas sits on the screen: its centre at the screen's centre, one canvas unit
    // being scaleFactor pixels.
    // Written only when they differ: a write drops the kept matrices of the whole canvas.
    float s = own->scaleFactor();
    Vector2 sz = own->size() * s;
    const Vector3 position(sz.x * pivot_.x, sz.y * pivot_.y, 0.f);
    const Vector3 scale(s, s, 1.f);
    if (t->localPosition() != position) t->SetLocalPosition(position);
    if (t->localRotation() != Quaternions::identity) t->SetLocalRotation(Quaternions::identity);
    if (t->localScale() != scale) t->SetLocalScale(scale);
    lastLocal_ = Vector2(t->localPosition());
    anchoredPosition_ = Vector2(0.f);
    synced_ = true;
    return;
  }
  const Vector3 local = t->localPosition();
  const Vector2 ref = AnchorReferenceIn(parentRect, anchorMin_, anchorMax_, pivot_);
  // lastLocal_ is the position both sides last agreed on. A Transform that differs from it was
  // moved from outside and wins; otherwise the anchors decide below. With offset (10, 5), a
  // reference going from (0, -50) to (0, -100) moves the widget from (10, -45) to (10, -95).
  if (!synced_ || Vector2(local) != lastLocal_) {
    anchoredPosition_ = Vector2(local) - ref;  // someone moved the Transform: adopt it
    lastLocal_ = Vector2(local);
    synced_ = true;
    // Where the anchored position does not lead back to the very same place, the next layout
    // pass moves the widget there: it must look at this one again.
    if (ref + anchoredPosition_ != lastLocal_) t->MarkLayoutUnsettled();
    return;
  }
  Vector2 wanted = ref + anchoredPosition_;
  if (wanted != lastLocal_) {
    t->SetLocalPosition(Vector3(wanted, local.z));
    lastLocal_ = wanted;
  }
}

Rect RectTransform::SyncChain() const {
  // From the top down, each widget handed its parent's rectangle, so none climbs the chain again
  // (the order does not matter: a widget's sync reads only the sizes above it, which it leaves be).
  constexpr int kMaxDepth = 64;
  const RectTransform* chain[kMaxDepth];
  int depth = 0;
  for (const RectTransform* r = this; r; r = r->parentRect()) {
    // A chain too deep for the array is synced one widget at a time, which climbs more but gives
    // the same result.
    if (depth == kMaxDepth) {
      for (const RectTransform* s = this; s; s = s->parentRect()) s->Sync();
      return rect();
    }
    chain[depth++] = r;
  }
  Rect own;
  const Rect* above = nullptr;
  for (int i = depth; i-- > 0;) {
    chain[i]->SyncIn(above);
    // above may point at own here; that is fine because RectIn has finished reading it before the
    // result is assigned.
    own = chain[i]->RectIn(above);
    above = &own;
  }
  return own;
}

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Transform* t = transform();
  Vector2 wanted = AnchorReference() + v;
  t->SetLocalPosition(Vector3(wanted, t->localPosition().z));
  anchoredPosition_ = v;
  // Recording the position just written keeps the next SyncIn from taking it for an outside move.
  lastLocal_ = wanted;
  synced_ = true;
  t->MarkLayoutChanged();
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  // Must be read before the anchors change, because the getter syncs against the old ones. The
  // offset is then kept and the widget moves with its new reference point.
  Vector2 keep = anchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  SetAnchoredPosition(keep);
}

void RectTransform::SetPivot(Vector2 v) {
  Vector2 keep = anchoredPosition();
  pivot_ = v;
  SetAnchoredPosition(keep);
}

void RectTransform::SetSize(Vector2 size) {
  Vector2 parentSize = parentRect() ? ParentRectValue().size() : Vector2(0.f);
  // The inverse of RectIn: a width of 180 under a parent 200 wide with anchors 0 to 1 needs a
  // delta of -20.
  SetSizeDelta(size - (anchorMax_ - anchorMin_) * parentSize);
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
  Rect r = rect();
  out[0] = {r.xMin(), r.yMin(), 0.f};
  out[1] = {r.xMin(), r.yMax(), 0.f};
  out[2] = {r.xMax(), r.yMax(), 0.f};
  out[3] = {r.xMax(), r.yMin(), 0.f};
}

void RectTransform::CornersOf(const Rect& r, const glm::mat4& toWorld, Vector3 out[4]) {
  out[0] = {r.xMin(), r.yMin(), 0.f};
  out[1] = {r.xMin(), r.yMax(), 0.f};
  out[2] = {r.xMax(), r.yMax(), 0.f};
  out[3] = {r.xMax(), r.yMin(), 0.f};
  for (int i = 0; i < 4; ++i) out[i] = Vector3(toWorld * Vector4(out[i], 1.f));
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  // The sync may move the Transform, so it has to come before the matrix is read.
  const Rect r = SyncChain();
  CornersOf(r, transform()->localToWorldMatrix(), out);
}

// On false, out may be partly filled and must not be used.
bool RectTransform::ProjectCorners(const Vector3 world[4], const Canvas* root, Vector2 out[4]) {
  if (!root || root->renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
    // Without a canvas the rectangle is taken to be in screen units already.
    for (int i = 0; i < 4; ++i) out[i] = Vector2(world[i]);
    return true;
  }
  Camera* cam = root->projectionCamera();
  if (!cam) return false;
  for (int i = 0; i < 4; ++i) {
    Vector3 s = cam->WorldToScreenPoint(world[i]);
    if (!cam->orthographic && s.z <= 0.f) return false;  // behind the eye
    out[i] = Vector2(s);
  }
  return true;
}

bool RectTransform::GetScreenCorners(Vector2 out[4]) const {
  Vector3 world[4];
  GetWorldCorners(world);
  return ProjectCorners(world, rootCanvas(), out);
}

Rect RectTransform::SyncChain(CornerWalk& walk) const {
  constexpr int kMaxDepth = 64;
  const RectTransform* chain[kMaxDepth];
  int depth = 0;
  const Rect* above = nullptr;
  for (const RectTransform* r = this; r; r = r->parentRect()) {
    // A widget already stamped by this walk has its rectangle ready, so the climb stops there and
    // a sibling costs one step. Size changes made above it during the walk are therefore not seen.
    if (r->walkStamp_ == walk.stamp_) {
      above = &r->walkRect_;
      break;
    }
    if (depth == kMaxDepth) return SyncChain();
    chain[depth++] = r;
  }
  for (int i = depth; i-- > 0;) {
    const RectTransform* r = chain[i];
    r->SyncIn(above);
    r->walkRect_ = r->RectIn(above);
    r->walkStamp_ = walk.stamp_;
    above = &r->walkRect_;
  }
  // Never null: either this widget was stamped already or the loop has just handled it last.
  return *above;
}

void RectTransform::GetWorldCorners(Vector3 out[4], CornerWalk& walk) const {
  const Rect r = SyncChain(walk);
  CornersOf(r, transform()->localToWorldMatrix(), out);
}

bool RectTransform::GetScreenCorners(Vector2 out[4], CornerWalk& walk, const Canvas* root) const {
  Vector3 world[4];
  GetWorldCorners(world, walk);
  return ProjectCorners(world, root, out);
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const {
  Vector2 q[4];
  // The corners are tested only when the projection succeeded, since q is not initialised before
  // that.
  return GetScreenCorners(q) && QuadContains(q, p);
}

}  // namespace engine
