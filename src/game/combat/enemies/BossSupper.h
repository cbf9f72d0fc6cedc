#pragma once
// The gun boss: walks in, fights with its blasters (GunBS1), then its bomb launcher (GunBS2),
// then two lasers while its own body can finally be hurt; on some levels it flees after losing a
// gun, which counts as a kill. Reads the b4 EnemyUnit; writes DynamicValue::laser_damage; posts
// BOSS_INIT and ENEMY_DIE; plays the boss music while it is out.

#include <string>

#include "engine/core/Object.h"
#include "game/combat/enemies/EnemyBase.h"

namespace engine {
class Collider;
}
class GunBS1;
class GunBS2;
class HealthBar;
class LaserSkill;
class SpineMaterialPropertyBlock;

class BossSupper : public EnemyBase {
 public:
  engine::Ref<GunBS1> gunBS1;
  engine::Ref<GunBS2> gunBS2;
  bool isGoIn = true;
  engine::Ref<SpineMaterialPropertyBlock> hitChangeColor;
  bool gun1Alive = true;
  bool gun2Alive = true;
  int levelAppear0 = 1;
  int levelAppear1 = 5;
  int levelAppear2 = 10;
  int levelAppear3 = 15;
  engine::Ref<engine::Collider> colBoss;
  float timeDelayAtk1 = 0.5f;
  float timeDelayAtk2 = 1.f;
  float timeDelayAtk3 = 0.5f;
  std::string atk1_trigger_name = "atk_gun_1";
  std::string atk2_trigger_name = "atk_gun_2";
  std::string atk3_trigger_name = "atk_gun_3";
  engine::Ref<LaserSkill> laser1;
  engine::Ref<LaserSkill> laser2;
  engine::Ref<HealthBar> healthBar;

  static constexpr int kDecisionRange = 99;  // r drawn from 0 .. 98
  static constexpr int kWalkBelow = 71;
  static constexpr float kShakeStress = 0.1f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void InitEnemy() override;
  void MovePosition() override;
  void OnTakeDame(int value, bool isCritical) override;
  void Die() override;
  void HandleEvent(AnimStage stage) override;
  virtual void BossAttack();

  void OnGunHit();
  void OnGunEndAttack1();
  void OnGunEndAttack2();
  void OnGun1Die();
  void OnGun2Die();
  void InitGun3();
  void RunAway();

  // Both guns destroyed: the lasers fire and the body takes hits.
  bool InLaserPhase() const { return !gun1Alive && !gun2Alive; }

 private:
  void ShowLasers(bool value);
  void EndAttackAfter(float seconds);
  bool fleeing_ = false;
  engine::Vector3 restScale_{1.f};
};
