/*
 * Maps points between world, viewport and screen space and keeps the camera listed in the
 * RenderWorld while attached. World to screen goes through a ViewportProjection snapshot, then
 * scales by pixel size; screen to world runs the same steps backwards. Both directions share
 * HalfExtents, so they stay inverses of each other.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"

namespace engine {

Camera* Camera::main() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return nullptr;
  RenderWorld* world = engine->FindSystem<RenderWorld>();
  return world ? world->mainCamera() : nullptr;
}

void Camera::OnAttached() {
  world_ = &Engine::Current().System<RenderWorld>();
  world_->Add(this);
}

void Camera::OnDetached() {
  if (world_) world_->Remove(this);
  world_ = nullptr;
}

int Camera::pixelWidth() const { return pixelWidth_ > 0 ? pixelWidth_ : Screen::width(); }
int Camera::pixelHeight() const { return pixelHeight_ > 0 ? pixelHeight_ : Screen::height(); }

void Camera::SetPixelSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    // One bad value discards both sizes, so width and height never come from different sources.
    pixelWidth_ = pixelHeight_ = 0;
    return;
  }
  pixelWidth_ = width;
  pixelHeight_ = height;
}

float Camera::aspect() const {
  if (aspectOverride_ > 0.f) return aspectOverride_;
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

ViewportProjection Camera::Projection() const {
  const Transform* t = transform();
  ViewportProjection p;
  p.eye = t->position();
  // Only the rotation is inverted; the transform's scale is left out, so local z stays a distance
  // in world units.
  p.worldToLocal = glm::mat3_cast(glm::inverse(t->rotation()));
  p.orthographic = orthographic;
  p.aspect = aspect();
  p.orthographicHalf = {orthographicSize * p.aspect, orthographicSize};
  // Half the angle, in radians: 60 degrees gives tan 30, about 0.577.
  p.tanHalfFov = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  return p;
}

Vector2 ViewportProjection::HalfExtents(float depth) const {
  return orthographic ? orthographicHalf : Vector2(tanHalfFov * depth * aspect, tanHalfFov * depth);
}

Vector3 ViewportProjection::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 local = worldToLocal * (world - eye);
  const Vector2 half = HalfExtents(local.z);
  // A point on the eye plane of a perspective camera has no projection; keep it finite.
  if (half.x == 0.f || half.y == 0.f) return {0.5f, 0.5f, local.z};
  // With an orthographic half width of 10, local x 5 gives 0.5 + 5 / 20 = 0.75. Behind a
  // perspective camera the half extents turn negative and mirror x and y, so check the sign of z.
  return {0.5f + local.x / (2.f * half.x), 0.5f + local.y / (2.f * half.y), local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const Vector2 half = Projection().HalfExtents(viewport.z);
  // Here viewport.z must be the wanted depth: at 0 a perspective camera returns its own position
  // for every x and y.
  Vector3 local{(viewport.x - 0.5f) * 2.f * half.x, (viewport.y - 0.5f) * 2.f * half.y, viewport.z};
  const Transform* t = transform();
  return t->position() + t->rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

}  // namespace engine
