/*
 * Reports the world box of the model's local size box.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

Bounds MeshRenderer::bounds() const { return LocalBoxBounds(Vector3(0.f), size); }

}  // namespace engine
