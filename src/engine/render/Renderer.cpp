/*
 * Gives renderers their default and box-shaped world bounds, and ties their place in the
 * RenderWorld to being attached and detached.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace engine {

Bounds Renderer::bounds() const { return Bounds{transform()->position(), Vector3(0.f)}; }

Bounds Renderer::LocalBoxBounds(const Vector3& localCenter, const Vector3& localSize) const {
  const glm::mat4 m = transform()->localToWorldMatrix();
  const Vector3 h = localSize * 0.5f;
  Bounds b{Vector3(m * Vector4(localCenter, 1.f)), Vector3(0.f)};
  // Rotation can make any corner the outermost, so all eight are transformed. The bits of i pick
  // the signs: i = 5 gives +x, -y, +z.
  for (int i = 0; i < 8; ++i) {
    Vector3 corner = localCenter + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    b.Encapsulate(Vector3(m * Vector4(corner, 1.f)));
  }
  return b;
}

void Renderer::OnAttached() {
  world_ = &Engine::Current().System<RenderWorld>();
  world_->Add(this);
}

void Renderer::OnDetached() {
  if (world_) world_->Remove(this);
  world_ = nullptr;
}

}  // namespace engine
