/*
 * Passes a box flat in z, centred on the local origin, to LocalBoxBounds.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

Bounds SpriteRenderer::bounds() const { return LocalBoxBounds(Vector3(0.f), Vector3(size, 0.f)); }

}  // namespace engine
