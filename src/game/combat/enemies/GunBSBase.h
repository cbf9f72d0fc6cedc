#pragma once
// One of the gun boss's weapons: its own hit points and attack scaled to the player's level, a
// bar, a target marker, intact and wrecked skins, and the callbacks of its boss (hit, end of an
// attack, destroyed). Hittable only between InitGunBS and its death; forwards its clip events
// from its own AnimationEvent. Posts no events.

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/combat/enemies/AnimStage.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class SkeletonAnimation;
}  // namespace engine
class AnimationEvent;
class BulletBase;
class HealthBar;
class SpineMaterialPropertyBlock;
class TrainBase;

class BossWeapons;

class GunBSBase : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  int baseHp = 1000;
  int baseAtk = 10;
  int maxHp = 100;
  int currHp = 100;
  int atk = 10;
  engine::Ref<HealthBar> healthBar;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Animator> gunAnimator;
  engine::Ref<AnimationEvent> animEvent;
  engine::Ref<engine::Collider> coll;
  bool canAtk = false;
  engine::Ref<TrainBase> train;
  engine::Ref<SpineMaterialPropertyBlock> hitChangeColor;
  Callback hitAction;
  Callback endAttackAction;
  Callback dieAction;
  std::string nameSkinNormal;
  std::string nameSkinCrash;
  engine::Ref<engine::GameObject> fxDie;
  // The weapon's skeleton that wears the skins; found on its object when not set.
  engine::Ref<engine::SkeletonAnimation> skeleton;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  virtual void InitGunBS(Callback hitAction, Callback endAttackAction, Callback dieAction);
  virtual void HandleEvent(AnimStage stage);
  virtual void GunAttack();
  virtual void OnTakeDame(int value, bool isCritical);
  virtual void Die();

  bool IsAlive() const { return currHp > 0; }
  // Between InitGunBS and the weapon's death.
  bool IsHittable() const { return hittable_; }
  void ChangeSkin(const std::string& skinName);

  // The bullet hook for boss weapons: a weapon (on the touched object or a parent) that is
  // hittable takes the bullet's rolled damage. True when a weapon took the hit.
  static bool ReceiveBullet(BulletBase& bullet, engine::GameObject* touched);
  // Installs ReceiveBullet on the bullets and the supports' target filter. Safe to call again.
  static void InstallHooks();

 protected:
  static void ChangeSkin(engine::SkeletonAnimation* skeleton, const std::string& skinName);
  static void SetActive(engine::GameObject* object, bool value);
  void SubscribeEvents();
  void UnsubscribeEvents();

 private:
  bool hittable_ = false;
  BossWeapons* listedIn_ = nullptr;  // the list this weapon joined at its Awake
};
