/*
 * Fills the running play scene with a crowd of enemies and bullets that drift but do not play, so
 * that drawing can be timed under a steady load. Step is meant to be called repeatedly: it returns
 * false until the play scene has been active for enough calls, populates it once, and returns true
 * from then on. Each object is created inactive, stripped to its renderers, placed and woken, and
 * only then given a Drifter to move it.
 */
#include "app/desktop/RenderBench.h"

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/scenes/CombatPrefabs.h"
#include "game/scenes/EnemyPrefabs.h"
#include "game/scenes/GameBoot.h"

namespace desktop {
namespace {

// The field the enemies cross, left of the train, and the lane of its shots.
constexpr float kFieldLeft = -20.f, kFieldRight = 8.f;
constexpr float kShotsLeft = -20.f, kShotsRight = 14.f;
constexpr float kFieldNear = -6.f, kFieldFar = 6.f;

// Moves its object at a constant velocity by real time (a tutorial pause must not freeze the
// picture), wrapping along x.
class Drifter : public engine::Behaviour {
 public:
  engine::Vector3 velocity{0.f};
  float left = 0.f, right = 0.f;

  // Wrapping shifts by the whole width and keeps the overshoot: between -20 and 8 the width is 28,
  // so 8.5 becomes -19.5. One shift per frame is enough while a frame's step is shorter than the
  // width.
  void Update() override {
    engine::Transform* t = transform();
    engine::Vector3 p = t->localPosition() + velocity * engine::Time::unscaledDeltaTime();
    if (p.x > right) p.x -= right - left;
    if (p.x < left) p.x += right - left;
    t->SetLocalPosition(p);
  }
};

// Leaves only the drawing of a tree running: game behaviours, colliders, bodies and animators
// are switched off before the tree wakes.
void KeepOnlyRenderers(engine::GameObject* root, std::vector<engine::Behaviour*>& scratch) {
  scratch.clear();
  root->GetComponentsInChildren(scratch, true);
  for (engine::Behaviour* b : scratch)
    if (!dynamic_cast<engine::Renderer*>(b)) b->SetEnabled(false);
}

// The order matters: behaviours are disabled while the object is still inactive, so activation
// does not start them. Callers add the Drifter afterwards, otherwise it would be switched off too.
// Returns null when no object could be made.
engine::GameObject* Spawn(std::string_view prefab, const engine::Vector3& position,
                          std::vector<engine::Behaviour*>& scratch) {
  engine::GameObject* go = engine::Prefabs::InstantiateInactive(prefab);
  if (!go) return nullptr;
  KeepOnlyRenderers(go, scratch);
  go->transform()->SetPosition(position);
  go->SetActive(true);
  return go;
}

}  // namespace

bool RenderBench::Step(engine::Engine& engine) {
  if (populated_) return true;
  if (engine.scenes().activeBuildIndex() != GameBoot::kNormalScene) return false;
  // Calls count only while the play scene is active, and the crowd arrives on call number
  // kSettleFrames.
  if (++playFrames_ < kSettleFrames) return false;
  Populate(engine);
  populated_ = true;
  return true;
}

void RenderBench::Populate(engine::Engine& engine) {
  engine::RandomGenerator& rng = engine.cosmeticRandom();
  std::vector<engine::Behaviour*> scratch;

  std::vector<std::string_view> enemies;
  // The first empty name ends the list, so enemy types must be numbered from 0 without gaps. A
  // named type that has no prefab is skipped.
  for (int type = 0;; ++type) {
    const std::string_view name = EnemyPrefabName(static_cast<EnemyType>(type));
    if (name.empty()) break;
    if (engine::Prefabs::Exists(name)) enemies.push_back(name);
  }
  int spawned = 0;
  // The emptiness test also protects the modulo below from dividing by zero. Types take turns:
  // with 5 names, i = 7 picks index 2.
  for (int i = 0; i < kEnemies && !enemies.empty(); ++i) {
    const engine::Vector3 at{rng.Range(kFieldLeft, kFieldRight), 0.f, rng.Range(kFieldNear, kFieldFar)};
    engine::GameObject* go = Spawn(enemies[static_cast<size_t>(i) % enemies.size()], at, scratch);
    if (!go) continue;
    ++spawned;
    // The health bar's own behaviour is off: give the bar a fill as a hit enemy's would have.
    if (auto* bar = go->GetComponentInChildren<engine::MeshRenderer>()) {
      // The block is copied, changed and set back, so its other properties survive.
      engine::MaterialPropertyBlock block = bar->propertyBlock();
      block.SetFloat("_Fill", rng.Range(0.2f, 1.f));
      bar->SetPropertyBlock(block);
    }
    auto* drift = go->AddComponent<Drifter>();
    drift->velocity = {rng.Range(0.5f, 2.f), 0.f, 0.f};
    drift->left = kFieldLeft;
    drift->right = kFieldRight;
  }

  namespace names = CombatPrefabNames;
  const std::array<std::string_view, 4> bullets = {names::kBulletGunRank1, names::kBulletGunRank2,
                                                   names::kBulletSupport, names::kBulletEnemy};
  int shots = 0;
  for (int i = 0; i < kBullets; ++i) {
    // The four kinds take turns, so i = 3, 7, 11 and so on are enemy shots, one in four.
    const std::string_view prefab = bullets[static_cast<size_t>(i) % bullets.size()];
    const bool enemyShot = prefab == names::kBulletEnemy;
    const engine::Vector3 at{rng.Range(kShotsLeft, kShotsRight), rng.Range(0.4f, 2.f),
                             rng.Range(kFieldNear, kFieldFar)};
    engine::GameObject* go = Spawn(prefab, at, scratch);
    if (!go) continue;
    ++shots;
    auto* drift = go->AddComponent<Drifter>();
    // Enemy shots fly towards positive x, the others faster towards negative x. The minus stands
    // outside Range so its bounds stay in ascending order. Drifter wraps x alone, so the z drift
    // adds up, at most 3 units in 10 seconds.
    drift->velocity = {enemyShot ? rng.Range(8.f, 12.f) : -rng.Range(16.f, 24.f), 0.f, rng.Range(-0.3f, 0.3f)};
    drift->left = kShotsLeft;
    drift->right = kShotsRight;
  }
  // Logs the objects really created, which is fewer than asked for when a prefab is absent.
  engine::Debug::Log("render bench: {} enemies and {} bullets in the play scene", spawned, shots);
}

}  // namespace desktop
