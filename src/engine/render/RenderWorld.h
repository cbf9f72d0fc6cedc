#pragma once
// Registry of the engine's renderers and cameras, in creation order, so front ends and
// Camera::main() never scan every object. Renderers and cameras add and remove themselves.
// It posts nothing and runs at no frame slot.

#include <cstddef>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Camera;
class Engine;
class Renderer;

class RenderWorld : public EngineSystem {
 public:
  explicit RenderWorld(Engine&) {}

  void Add(Renderer* renderer);
  // O(1): leaves a hole that the next read closes, so tearing down a scene of thousands of
  // pooled bullets stays linear.
  void Remove(Renderer* renderer);
  void Add(Camera* camera) { cameras_.push_back(camera); }
  void Remove(Camera* camera);

  // Every registered renderer, drawn or not.
  const std::vector<Renderer*>& renderers() const {
    Compact();
    return renderers_;
  }
  const std::vector<Camera*>& cameras() const { return cameras_; }

  // Visible renderers back to front: sorting layer, then sorting order, then (when a camera is
  // given) farther from the camera first, then creation order. `out` is cleared first; reuse it
  // between frames and nothing is allocated once it has grown.
  void CollectVisible(std::vector<Renderer*>& out, const Camera* camera = nullptr) const;

  // The first active camera tagged "MainCamera", else the first active camera, else null.
  Camera* mainCamera() const;

 private:
  void Compact() const;

  mutable std::vector<Renderer*> renderers_;  // creation order; null = removed
  mutable size_t holes_ = 0;
  struct DepthKey {
    float depth;
    Renderer* renderer;
  };
  mutable std::vector<DepthKey> sortScratch_;  // CollectVisible's, kept to spare the allocation
  std::vector<Camera*> cameras_;
};

}  // namespace engine
