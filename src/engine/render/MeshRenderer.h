#pragma once
// A solid model: a mesh id and a material id the front end resolves (skeleton characters, the
// train, props), a box size it can fall back to, and a base colour. Per-renderer overrides such
// as hit flashes travel in the property block of the Renderer base.

#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  std::string mesh;
  std::string material;
  Vector3 size{1.f, 1.f, 1.f};  // local units, centred on the object
  Color color = Colors::white;

  Bounds bounds() const override;
};

}  // namespace engine
