#pragma once
// Registry of the engine's renderers and cameras, in creation order, so front ends and
// Camera::main() never scan every object. Renderers and cameras add and remove themselves.
// It posts nothing and runs at no frame slot.

#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Camera;
class Engine;
class Renderer;

class RenderWorld : public EngineSystem {
 public:
  explicit RenderWorld(Engine&) {}

  void Add(Renderer* renderer) { renderers_.push_back(renderer); }
  void Remove(Renderer* renderer);
  void Add(Camera* camera) { cameras_.push_back(camera); }
  void Remove(Camera* camera);

  // Every registered renderer, drawn or not.
  const std::vector<Renderer*>& renderers() const { return renderers_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }

  // Visible renderers back to front: sorting layer, then sorting order, then (when a camera is
  // given) farther from the camera first, then creation order. `out` is cleared first; reuse it
  // between frames and nothing is allocated once it has grown.
  void CollectVisible(std::vector<Renderer*>& out, const Camera* camera = nullptr) const;

  // The first active camera tagged "MainCamera", else the first active camera, else null.
  Camera* mainCamera() const;

 private:
  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
};

}  // namespace engine
