#pragma once
// A common enemy of a level: hit points and attack scaled to the player's level from the unit
// catalogue, the walk to a point of its route, hits and death (coins, experience, death move and
// effect), and the return to the pool "Enemys" two seconds after death. Posts ENEMY_DIE; invokes
// onTakeDamage and onDie for its health bar.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/combat/enemies/AnimStage.h"
#include "game/combat/enemies/EnemyAction.h"
#include "game/data/UnitEnums.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class Transform;
}  // namespace engine
class ActiveEnemies;
class AnimationEvent;
class TrainBase;

class EnemyBase : public engine::Behaviour {
 public:
  int maxHp = 100;
  int currHp = 100;
  int atk = 10;
  float moveSpeed = 3.f;
  // Prefab names in the pools "Effects" and "Currencys"; empty = none.
  std::string fxDieTemplate;
  std::string expDropTemplate;
  bool isMoving = false;
  bool isAttack = false;
  engine::Ref<TrainBase> train;
  EnemyType type = EnemyType::g1;
  int coinClaim = 3;
  int expClaim = 5;
  engine::Ref<AnimationEvent> animEvent;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> fxDie;
  bool isDrop = true;
  float speedDieMove = 6.f;
  engine::Ref<engine::Transform> posFxDie;
  EnemyAction<int> onTakeDamage;
  EnemyAction<> onDie;
  engine::Ref<engine::Transform> movePositions;
  // The hit box; found on the object when not set.
  engine::Ref<engine::Collider> collider;

  static constexpr float kDieMoveX = -3.f;
  static constexpr float kDieMoveSeconds = 0.5f;
  static constexpr float kDespawnSeconds = 2.f;
  static inline const char* const kDespawnCall = "Despawn";

  void Awake() override;
  // Joins the engine's active enemies (see ActiveEnemies); a subclass that overrides it calls it first.
  void OnEnable() override;
  void OnDisable() override;
  // Counts down the loop's next step (see ScheduleStep).
  void Update() override;

  virtual void InitEnemy();
  virtual void HandleEvent(AnimStage stage);
  virtual void OnTakeDame(int value, bool isCritical);
  virtual void Die();
  virtual void DieMove();
  virtual void Despawn();
  virtual void HandelAction(engine::Transform* movePositions);
  virtual void MovePosition();
  virtual void OnMoveComplete();
  bool IsAlive() const { return currHp > 0; }

 protected:
  void Trigger(const char* name);
  void SetColliderEnabled(bool value);
  // Kills this enemy's position tweens.
  void KillTweens();
  // A point of `root`'s children picked at random; null when it has none.
  static engine::Transform* RandomChild(engine::Transform* root);
  // A random point of the route with the small random spread every walker adds; false (and a
  // warning naming the walker as `kind`) when the route has no points.
  bool PickRouteDestination(engine::Vector3& destination, const char* kind);
  // Scaled time; the call ends without effect once this enemy is disabled.
  void DelayAction(float seconds, std::function<void()> action);
  // The same for the one pending step of a behaviour loop (replacing any step still pending),
  // counted in a field: a step that captures only `this` allocates nothing, as a loop run by
  // hundreds of enemies must not.
  void ScheduleStep(float seconds, std::function<void()> step);

 private:
  std::function<void()> pendingStep_;
  float stepTimer_ = 0.f;
  ActiveEnemies* listedIn_ = nullptr;  // the list this enemy joined when enabled
  friend class EnemyGrid;
  uint32_t gridSlot_ = UINT32_MAX;  // its number in its engine's EnemyGrid, when it has one
  uint32_t fxDieSpawn_ = 0;         // the pool's count of fxDie's spawns when this death took it
  void SubscribeEvents();
  void UnsubscribeEvents();
};
