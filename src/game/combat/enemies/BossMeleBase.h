#pragma once
// What the three melee bosses share on top of EnemyMele: their own bar, the laugh and footstep
// sounds repeated while they live, a chance on every strike to deal a critical boss blow (twice
// `atk`, with the train's boss reaction), and the hit flash. Posts BOSS_INIT at init.

#include "engine/core/Object.h"
#include "game/combat/enemies/EnemyMele.h"

class HealthBar;
class SpineMaterialPropertyBlock;

class BossMeleBase : public EnemyMele {
 public:
  float criticalChance = 0.5f;
  bool isCritical = false;
  engine::Ref<SpineMaterialPropertyBlock> hitChangeColor;
  engine::Ref<HealthBar> healthBar;

  static inline const char* const kLaughCall = "PlaySoundLaugh";
  static inline const char* const kMoveCall = "PlaySoundMove";
  static constexpr float kLaughDelaySeconds = 1.5f;
  static constexpr float kLaughRepeatSeconds = 7.f;
  static constexpr float kMoveDelaySeconds = 1.f;
  static constexpr float kMoveRepeatSeconds = 4.f;

  void Awake() override;
  void InitEnemy() override;
  void HandleEvent(AnimStage stage) override;
  void MeleAttack() override;
  void OnTakeDame(int value, bool isCritical) override;

  void PlaySoundLaugh();
  void PlaySoundMove();

 protected:
  // Between the melee initialisation and the bar: a boss's own strength rules.
  virtual void OnInitStrength() {}
  // The animation trigger of a critical strike.
  virtual const char* CriticalTrigger();
  // Whether a critical blow also shakes the camera.
  virtual bool ShakesOnCritical() const { return true; }
  // What follows a critical blow after timeDelayAction seconds.
  virtual void AfterCriticalStrike() { Move(); }
  void CancelSounds();
  void HideBar();
  // Pays coinClaim, adds expClaim twice, plays the death sound, effect on, collider off: the
  // first steps of the deaths that release something.
  void PayRewardsTwice();
  // An experience gem from "Currencys" at posFxDie, started.
  void DropExpGem();

  // Set while a boss runs off the field: it takes no more hits and strikes no more.
  bool fleeing_ = false;
  engine::Vector3 restScale_{1.f};
};
