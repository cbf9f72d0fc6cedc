#pragma once
// The hit flash of a skeleton-animated character: writes the hit colour into its mesh
// renderer's property block (its sprite renderer's, for a character drawn as a picture), then the
// default colour back, ignoring hits while a flash runs. Reads its designer colours; posts and
// hears no events.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {
class MeshRenderer;
class Renderer;
}  // namespace engine

class SpineMaterialPropertyBlock : public engine::Behaviour {
 public:
  float timeInterval = 1.f;
  engine::Color hitColors{1.f, 0.f, 0.f, 1.f};
  engine::Color defauldColors{0.f, 0.f, 0.f, 1.f};
  std::string colorPropertyName = "_Black";
  engine::Ref<engine::MeshRenderer> meshRenderer;
  bool isChanging = false;

  static constexpr float kCoolDownSeconds = 0.5f;

  void Awake() override;
  void Prewarm() override;
  void Start() override;
  // A flash cut short by the object going back to its pool must not stick.
  void OnDisable() override;

  void ChangeColorOnHit();

 private:
  void WriteColor(const engine::Color& color);
  void FindRenderer();
  engine::MaterialPropertyBlock block_;
  engine::Ref<engine::Renderer> renderer_;  // meshRenderer, else the object's sprite renderer
};
