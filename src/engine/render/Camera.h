#pragma once
// A view of the world: orthographic (the game's battle camera) or perspective, placed by its
// transform and looking along its +Z. Screen points are pixels with the origin at the bottom
// left; viewport points run 0..1; the z of both is the distance in front of the camera. The
// pixel size follows the Screen unless the front end sets it. Registers with the RenderWorld.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class RenderWorld;

// The camera's world-to-viewport mapping frozen at one moment, for projecting many points in a
// frame without walking the camera's transform for each.
struct ViewportProjection {
  Vector3 eye{0.f};
  glm::mat3 worldToLocal{1.f};
  bool orthographic = true;
  Vector2 orthographicHalf{1.f};  // half extents of an orthographic view
  float tanHalfFov = 0.f;         // perspective: half height at distance 1
  float aspect = 1.f;

  // Half the view's width and height at distance `depth` (perspective) or anywhere (orthographic).
  Vector2 HalfExtents(float depth) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
};

class Camera : public Behaviour {
 public:
  // The first active camera tagged "MainCamera" (or, failing that, any active camera) of the
  // current engine; null when there is none.
  static Camera* main();

  bool orthographic = true;
  float orthographicSize = 5.f;  // half the view's height in world units
  float fieldOfView = 60.f;      // vertical, degrees, for perspective cameras
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};

  // Width over height: from the pixel size unless set explicitly.
  float aspect() const;
  void SetAspect(float aspect) { aspectOverride_ = aspect > 0.f ? aspect : 0.f; }
  void ResetAspect() { aspectOverride_ = 0.f; }

  int pixelWidth() const;
  int pixelHeight() const;
  // For the front end; zero or negative values go back to following the Screen.
  void SetPixelSize(int width, int height);

  Vector3 WorldToViewportPoint(const Vector3& world) const { return Projection().WorldToViewportPoint(world); }
  ViewportProjection Projection() const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;

 protected:
  void OnAttached() override;
  void OnDetached() override;

 private:
  float aspectOverride_ = 0.f;
  int pixelWidth_ = 0;
  int pixelHeight_ = 0;
  RenderWorld* world_ = nullptr;
};

}  // namespace engine
