/*
 * Works out world poses on demand from local values and the parent chain, and edits the hierarchy.
 * Results are kept until a setter or a new parent invalidates them. Whatever keeps a value derived
 * from a parent must also flag that parent (childKept_, rotationKeptBelow_), or the walk down
 * would stop early and leave stale values below.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

// Points are scaled, then rotated, then moved: with scale 2, no rotation and position (5, 0, 0),
// the point (1, 0, 0) lands at (7, 0, 0).
glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

bool Transform::IsTranslationOnly(const glm::mat4& m) {
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 3; ++row)
      if (m[column][row] != (row == column ? 1.f : 0.f)) return false;  // zeros of either sign
  return true;
}

const glm::mat4& Transform::localToWorldMatrix() const {
  if (!worldValid_) {
    if (parent_) {
      world_ = parent_->localToWorldMatrix() * LocalMatrix();
      parent_->childKept_ = true;
    } else {
      world_ = LocalMatrix();
    }
    worldTranslationOnly_ = IsTranslationOnly(world_);
    worldValid_ = true;
  }
  return world_;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
  if (!inverseValid_) {
    // Going through localToWorldMatrix() also makes worldValid_ true; Invalidate relies on that,
    // as it returns early when neither matrix nor position is kept.
    inverseWorld_ = glm::inverse(localToWorldMatrix());
    inverseTranslationOnly_ = IsTranslationOnly(inverseWorld_);
    inverseValid_ = true;
  }
  return inverseWorld_;
}

// Needs a parent, which position() checks first.
Vector3 Transform::ComputePosition() const {
  worldPosition_ = parent_->TransformPoint(localPosition_);
  parent_->childKept_ = true;
  positionValid_ = true;
  return worldPosition_;
}

Quaternion Transform::ComputeRotation() const {
  Quaternion q = localRotation_;
  // Flags every ancestor, not just the parent, because those in between do not keep their own
  // rotation here and InvalidateRotation follows the flags down one level at a time.
  for (const Transform* p = parent_; p; p = p->parent_) {
    q = p->localRotation_ * q;
    p->rotationKeptBelow_ = true;
  }
  worldRotation_ = q;
  rotationValid_ = true;
  return q;
}

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent times local, so the parent's is undone on the left: under a parent
  // turned 90 degrees about Y, a wanted 120 becomes a local 30.
  SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q);
}

// Multiplies axis by axis and ignores rotation, so it cannot express the skew of a turned child
// under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

Vector3 Transform::TransformPointThroughMatrix(const Vector3& local) const {
  return Vector3(localToWorldMatrix() * Vector4(local, 1.f));
}

Vector3 Transform::InverseTransformPointThroughMatrix(const Vector3& world) const {
  return Vector3(worldToLocalMatrix() * Vector4(world, 1.f));
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
  Vector3 dir = worldTarget - position();
  // Within about a millionth of a unit there is no usable direction, so the rotation is left
  // alone.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(Quaternions::LookRotation(dir, worldUp));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // The world pose to keep, worked out only when it is kept (a pool's trips do not keep it).
  Vector3 worldPos{0.f};
  Quaternion worldRot{1.f, 0.f, 0.f, 0.f};
  Vector3 worldScale{1.f};
  if (worldPositionStays) {
    worldPos = position();
    worldRot = rotation();
    worldScale = lossyScale();
  }
  // Must run before parent_ changes, since the mark climbs parent_ to reach the old root.
  MarkLayoutChanged();  // the tree it leaves
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  Invalidate();
  InvalidateRotation();
  MarkLayoutChanged();  // the tree it joins
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1.f);
    // Divides out the new parent's scale: world scale 6 under a parent of 2 becomes local 3. An
    // axis the parent flattens to 0 gets 0 instead of a division by zero.
    SetLocalScale(Vector3(ps.x != 0 ? worldScale.x / ps.x : 0.f, ps.y != 0 ? worldScale.y / ps.y : 0.f,
                          ps.z != 0 ? worldScale.z / ps.z : 0.f));
  }
  gameObject()->OnParentChanged();
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts positions after removal: moving A to 1 in A, B, C gives B, A, C. Values out
  // of range land at the nearest end.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

// Takes the first child with a matching name at each level and never backtracks, so a later
// sibling of the same name is not searched. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

// A transform counts as its own child, which is how SetParent also refuses parenting to itself. A
// null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

}  // namespace engine
