#pragma once
// Every projectile of a level: the main gun's, the supports' and the enemies' bullets. Owns its
// flight (straight or on an arc), its visual and damage multiplier, the contact behaviour of the
// run (despawn, pierce, bounce) and the damage it deals on contact. Pooled in "Bullets"; spawns
// its muzzle and impact effects from "Effects". Posts and hears no events.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/audio/Sound.h"
#include "game/combat/DamageLedger.h"
#include "game/combat/train/BounceCandidates.h"
#include "game/combat/train/FlyTypeBullet.h"
#include "game/combat/train/TypeBullet.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

class EnemyBase;

class BulletBase : public engine::Behaviour {
 public:
  float lifespan = 2.f;
  float lifeFxMuzzle = 1.f;
  float lifeFxImpact = 1.f;
  float speedFly = 10.f;
  FlyTypeBullet flyType = FlyTypeBullet::Straight;
  TypeBullet Type = TypeBullet::Defaul;
  // Effect templates are prefab names in the pool "Effects"; empty = none.
  std::string impactParticle;
  std::string muzzleParticle;
  bool isStraight = false;
  int atkBullet = 10;
  float criticalChance = 0.f;
  BounceCandidates listEnemy;
  engine::Vector3 target{0.f};
  engine::Ref<engine::GameObject> bullet;
  engine::Ref<engine::GameObject> doubleBullet;
  engine::Ref<engine::GameObject> tripleBullet;
  engine::Ref<engine::GameObject> quaterBullet;
  engine::Ref<engine::Rigidbody> rg;
  engine::Ref<engine::Transform> impactParticlePool;
  Sound explosion_sf = Sound::none;
  // Who fired it, for the damage books; set by the shooter, cleared when the bullet is reused.
  DamageSource source = DamageSource::None;
  std::optional<EnemyType> shooter;

  static constexpr float kBounceSearchRadius = 100.f;
  static constexpr float kExplosionVolume = 3.f;
  static constexpr size_t kHopsReserved = 16;

  // Damage receivers of later content (boss guns, gold-mode banana-cats) plug in here: each is
  // asked in turn for the touched object and returns true when it took the hit. The boss-gun hook
  // is asked after enemies and before the train, the banana-cat hook last.
  using HitReceiver = bool (*)(BulletBase& bullet, engine::GameObject* touched);
  static inline HitReceiver bossGunReceiver = nullptr;
  static inline HitReceiver bananaReceiver = nullptr;

  void Awake() override;
  void Prewarm() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;

  void OnSpawned();
  void BulletFly();
  void ArcFly(engine::Vector3 target);
  void ShowTypeBullet();
  void DespawnProjectile();
  void Bouncing(int bouncingTime);
  EnemyBase* ClosestEnemy();

  // The damage an enemy or boss gun takes from this bullet, with the critical draw applied.
  int RollHit(bool& isCritical) const;

 private:
  void HopTo(EnemyBase* enemy, int bouncingTime, bool secondHop);
  void DealDamage(engine::Collider* touched);

  bool CanBounce() const;
  void TakeCandidates();
  static bool IsBounceTarget(const EnemyBase* enemy);

  float lifeRemaining_ = 0.f;
  bool candidatesTaken_ = false;
  std::vector<engine::Tween> hops_;  // this flight's hop tweens
  bool lifeRunning_ = false;
  int64_t spawnFrame_ = -1;
};
