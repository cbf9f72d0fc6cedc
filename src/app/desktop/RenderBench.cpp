#include "app/desktop/RenderBench.h"

#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace desktop {
namespace {

constexpr float kHalfWidth = 13.f;
constexpr float kHalfHeight = 7.f;

// Moves its object at a constant velocity, wrapping around the play area.
class Drifter : public engine::Behaviour {
 public:
  engine::Vector3 velocity{0.f};

  void Update() override {
    engine::Transform* t = transform();
    engine::Vector3 p = t->localPosition() + velocity * engine::Time::deltaTime();
    if (p.x > kHalfWidth) p.x -= 2 * kHalfWidth;
    if (p.x < -kHalfWidth) p.x += 2 * kHalfWidth;
    if (p.y > kHalfHeight) p.y -= 2 * kHalfHeight;
    if (p.y < -kHalfHeight) p.y += 2 * kHalfHeight;
    t->SetLocalPosition(p);
  }
};

}  // namespace

void RenderBench::Build(engine::Engine& engine) {
  engine::BuildScope scope(engine);
  engine::GameObject* cam = engine.CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0.f, 0.f, -10.f});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = kHalfHeight;
  camera->backgroundColor = {0.2f, 0.28f, 0.2f, 1.f};

  engine::RandomGenerator& rng = engine.cosmeticRandom();
  const engine::SpriteShape shapes[] = {engine::SpriteShape::Rect, engine::SpriteShape::Circle,
                                        engine::SpriteShape::Triangle, engine::SpriteShape::Diamond,
                                        engine::SpriteShape::Capsule};
  for (int i = 0; i < kSprites; ++i) {
    engine::GameObject* go = engine.CreateGameObject("Unit");
    go->transform()->SetPosition({rng.Range(-kHalfWidth, kHalfWidth), rng.Range(-kHalfHeight, kHalfHeight), 0.f});
    go->transform()->SetEulerAngles({0.f, 0.f, rng.Range(0.f, 360.f)});
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->shape = shapes[i % 5];
    const float size = rng.Range(0.4f, 1.4f);
    sprite->size = {size, size * rng.Range(0.6f, 1.2f)};
    sprite->color = {rng.Range(0.3f, 1.f), rng.Range(0.3f, 1.f), rng.Range(0.3f, 1.f), 1.f};
    sprite->sortingOrder = 1;
    go->AddComponent<Drifter>()->velocity = {rng.Range(-1.5f, 1.5f), rng.Range(-1.5f, 1.5f), 0.f};
  }
  for (int i = 0; i < kBullets; ++i) {
    engine::GameObject* go = engine.CreateGameObject("Bullet");
    go->transform()->SetPosition({rng.Range(-kHalfWidth, kHalfWidth), rng.Range(-kHalfHeight, kHalfHeight), 0.f});
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->shape = engine::SpriteShape::Circle;
    sprite->size = {0.16f, 0.16f};
    sprite->color = {1.f, 0.9f, 0.3f, 1.f};
    sprite->sortingOrder = 2;
    const float a = rng.Range(0.f, 2.f * engine::Mathf::PI);
    go->AddComponent<Drifter>()->velocity = {std::cos(a) * 9.f, std::sin(a) * 9.f, 0.f};
  }
}

}  // namespace desktop
