#pragma once
// Position, rotation and scale of a game object, relative to its parent. The world matrix (and
// its inverse) is computed from the parent chain when first asked for and kept until this
// transform or one above it changes. Every game object has exactly one.

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
 public:
  // Local space
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) {
    if (layoutTracked_ && p != localPosition_) MarkLayoutChanged();
    localPosition_ = p;
    Invalidate();
  }
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) {
    if (layoutTracked_ && q != localRotation_) MarkLayoutChanged();
    localRotation_ = q;
    Invalidate();
    InvalidateRotation();
  }
  Vector3 localEulerAngles() const { return Quaternions::ToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternions::Euler(e)); }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) {
    if (layoutTracked_ && s != localScale_) MarkLayoutChanged();
    localScale_ = s;
    Invalidate();
  }

  // World space
  Vector3 position() const {
    if (!parent_) return localPosition_;
    return positionValid_ ? worldPosition_ : ComputePosition();
  }
  void SetPosition(const Vector3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }
  Quaternion rotation() const {
    if (!parent_) return localRotation_;
    return rotationValid_ ? worldRotation_ : ComputeRotation();
  }
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return Quaternions::ToEuler(rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternions::Euler(e)); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vectors::forward; }
  Vector3 right() const { return rotation() * Vectors::right; }
  Vector3 up() const { return rotation() * Vectors::up; }

  // Most points go through a parent that only moves them (a pool's holder): its translation is
  // added, sparing the product and the rest of the matrix.
  Vector3 TransformPoint(const Vector3& local) const {
    if (worldValid_ && worldTranslationOnly_ && AddsExactly(local, Vector3(world_[3])))
      return local + Vector3(world_[3]);
    return TransformPointThroughMatrix(local);
  }
  Vector3 InverseTransformPoint(const Vector3& world) const {
    if (inverseValid_ && inverseTranslationOnly_ && AddsExactly(world, Vector3(inverseWorld_[3])))
      return world + Vector3(inverseWorld_[3]);
    return InverseTransformPointThroughMatrix(world);
  }
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }

  void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(const Vector3& eulerDegrees) { SetLocalRotation(localRotation_ * Quaternions::Euler(eulerDegrees)); }
  // Turns +Z toward the target point.
  void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vectors::up);
  void LookAt(const Transform& target, const Vector3& worldUp = Vectors::up) { LookAt(target.position(), worldUp); }

  // Hierarchy
  Transform* parent() const { return parent_; }
  Transform* root();
  const Transform* root() const { return const_cast<Transform*>(this)->root(); }
  // worldPositionStays keeps the world position, rotation and scale as they were.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  // Room for that many children, for holders that take objects in and out (pools).
  void ReserveChildren(size_t count) { children_.reserve(count); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() - 1 : 0); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // Slash-separated path of child names below this transform ("Panel/Buttons/Ok").
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;

  // Matrices
  const glm::mat4& localToWorldMatrix() const;
  const glm::mat4& worldToLocalMatrix() const;

  // Layout tracking, for the UI's once-a-frame layout pass: a transform that carries a UI
  // rectangle is tracked, and any change to it, to its place in the hierarchy or to whether it
  // is shown flags the root of its hierarchy, so the pass can skip the trees where nothing
  // changed. The pass takes (and clears) the flag from each root it lays out. Within a tree the
  // change is remembered where it happened (the pass lays out that subtree again) and on the way
  // up to the root (the pass walks only those branches).
  void SetLayoutTracked() { layoutTracked_ = true; }
  void MarkLayoutChanged() {
    layoutRedo_ = true;
    MarkLayoutPath()->layoutChanged_ = true;
  }
  // Only this widget needs another look, at the tree's next layout pass (it does not start one).
  void MarkLayoutUnsettled() {
    layoutRevisit_ = true;
    MarkLayoutPath();
  }
  bool layoutChanged() const { return layoutChanged_; }
  bool TakeLayoutChanged() {
    const bool changed = layoutChanged_;
    layoutChanged_ = false;
    return changed;
  }
  bool layoutRedo() const { return layoutRedo_; }
  bool layoutRevisit() const { return layoutRevisit_; }
  bool layoutBelow() const { return layoutBelow_; }
  void ClearLayoutMarks() { layoutRedo_ = layoutRevisit_ = layoutBelow_ = false; }

  // Watching, for caches of where some objects stand: every change that may move a watched
  // transform in the world (its own, or one above it once its position has been read) adds one
  // to a process-wide count, so such a cache knows it is stale by comparing a single number.
  void SetWatched(bool watched) { watched_ = watched; }
  static uint64_t watchedChanges() { return watchedChanges_; }

 private:
  friend class GameObject;
  friend class Engine;
  glm::mat4 LocalMatrix() const;
  // Whether m's 3x3 part is the unit matrix (its zeros of either sign). Each coordinate of m
  // times (p, 1) is then (p + z1) + (z2 + t) in some grouping, z1 and z2 zeros: for a finite p
  // exactly p + t, save where p and t are both -0 (then the zeros' signs decide, and such a
  // point takes the full product). The transform tests check it bit for bit.
  static bool IsTranslationOnly(const glm::mat4& m);
  static bool AddsExactly(const Vector3& p, const Vector3& t) {
    return !BothNegativeZero(p.x, t.x) && !BothNegativeZero(p.y, t.y) && !BothNegativeZero(p.z, t.z);
  }
  static bool BothNegativeZero(float a, float b) {
    constexpr uint32_t kNegativeZero = std::bit_cast<uint32_t>(-0.f);
    return std::bit_cast<uint32_t>(a) == kNegativeZero && std::bit_cast<uint32_t>(b) == kNegativeZero;
  }
  Vector3 TransformPointThroughMatrix(const Vector3& local) const;
  Vector3 InverseTransformPointThroughMatrix(const Vector3& world) const;
  Vector3 ComputePosition() const;
  Quaternion ComputeRotation() const;
  // Drops the kept matrices of this transform and everything below it. A transform with
  // nothing kept has children with nothing kept too (a child computes its parent's matrix
  // first), so the walk stops at the first one already stale; and it goes down only when a child
  // kept something since the last walk, so a moving object whose parts nobody asks about (a
  // bullet's visuals, headless) does not visit them at every move. The world position is kept on
  // its own: it needs only the parent's matrix, and moving objects are asked for little else.
  void Invalidate() {
    if (watched_) ++watchedChanges_;
    if (!worldValid_ && !positionValid_) return;
    worldValid_ = inverseValid_ = positionValid_ = false;
    if (!childKept_) return;
    childKept_ = false;
    for (Transform* c : children_) c->Invalidate();
  }
  // The kept world rotation is dropped on its own, only when a rotation or parent on the way up
  // changes: moving objects keep theirs. Every transform above one that kept its rotation is
  // flagged (rotationKeptBelow_), so the walk down goes only where something was kept.
  void InvalidateRotation() {
    rotationValid_ = false;
    if (!rotationKeptBelow_) return;
    rotationKeptBelow_ = false;
    for (Transform* c : children_) c->InvalidateRotation();
  }

  // What a setter reads and writes sits together at the front, so moving a transform (thousands
  // a frame in a crowded fight, each a different object) touches one or two cache lines; the
  // kept matrices, read far less often, come after.
  Vector3 localPosition_{0.f};
  Quaternion localRotation_{1.f, 0.f, 0.f, 0.f};
  Vector3 localScale_{1.f};
  mutable bool worldValid_ = false;
  mutable bool inverseValid_ = false;
  mutable bool positionValid_ = false;  // worldPosition_ (kept apart: read far more often)
  // The kept matrix moves points without turning or scaling them (a pool's holder, most roots):
  // see IsTranslationOnly. Valid while the matrix is.
  mutable bool worldTranslationOnly_ = false;
  mutable bool inverseTranslationOnly_ = false;
  bool watched_ = false;
  mutable bool childKept_ = false;  // a child kept a matrix or position computed from this one's
  mutable bool rotationValid_ = false;      // worldRotation_
  mutable bool rotationKeptBelow_ = false;  // one below kept a world rotation since the last walk
  bool layoutTracked_ = false;
  bool layoutChanged_ = false;  // roots only
  bool layoutRedo_ = false;     // this subtree is laid out again
  bool layoutRevisit_ = false;  // this widget is looked at again
  bool layoutBelow_ = false;    // one of the two above, here or further down
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Vector3 worldPosition_{0.f};
  mutable Quaternion worldRotation_{1.f, 0.f, 0.f, 0.f};
  mutable glm::mat4 world_{1.f};
  mutable glm::mat4 inverseWorld_{1.f};
  // Flags this transform and every one above as leading to a mark; returns the root.
  Transform* MarkLayoutPath() {
    Transform* t = this;
    for (;; t = t->parent_) {
      t->layoutBelow_ = true;
      if (!t->parent_) return t;
    }
  }
  static inline uint64_t watchedChanges_ = 0;
};

}  // namespace engine
