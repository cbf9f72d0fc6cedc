#pragma once
// Base of everything drawn in the world: sorting layer and order, the world box it covers, and a
// per-renderer property block. Registers itself with the engine's RenderWorld while it exists;
// it is drawn while it is active and enabled.

#include "engine/core/Behaviour.h"
#include "engine/render/Bounds.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class RenderWorld;

class Renderer : public Behaviour {
 public:
  // Lower layers are drawn first; within a layer, lower orders first.
  int sortingLayer = 0;
  int sortingOrder = 0;

  bool isVisible() const { return isActiveAndEnabled(); }
  // World-space box the renderer covers; a point at the object's position by default.
  virtual Bounds bounds() const;

  // The renderer keeps its own copy, as the original engine did.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& dest) const { dest = block_; }
  bool HasPropertyBlock() const { return !block_.isEmpty(); }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }
  // Room for that many properties in the renderer's copy, so the first block set later (a
  // pooled object's first hit) copies into place.
  void ReservePropertyBlock(size_t properties) { block_.Reserve(properties); }

 protected:
  // World box of a box given in this object's local space (rotation and scale applied).
  Bounds LocalBoxBounds(const Vector3& localCenter, const Vector3& localSize) const;

  void OnAttached() override;
  void OnDetached() override;

 private:
  friend class RenderWorld;
  MaterialPropertyBlock block_;
  size_t worldSlot_ = 0;  // index in the RenderWorld's list
  RenderWorld* world_ = nullptr;
};

}  // namespace engine
