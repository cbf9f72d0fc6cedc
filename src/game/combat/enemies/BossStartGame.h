#pragma once
// The boss of the first levels and of the start-up tutorial: five times as strong on level 1,
// shows the skill tutorial once, flees in the tutorial when the train is below half its hit
// points, and at death (or flight) rewards a support character that boards the train; the kill
// (ENEMY_DIE) is posted when that support has boarded, or at once when nothing is rewarded.
// Reads the b1 EnemyUnit and the "isShowTutorialStartGame" key.

#include "game/combat/enemies/BossMeleBase.h"
#include "game/data/SupportType.h"

class SupportBase;

class BossStartGame : public BossMeleBase {
 public:
  static constexpr int kLevelOneAtkFactor = 5;
  static constexpr float kTutorialSkillDelaySeconds = 2.f;
  static constexpr float kDespawnAfterDeathSeconds = 3.f;
  static constexpr float kFleeHpFraction = 0.5f;
  static constexpr float kSupportOffsetZ = -1.5f;

  void Die() override;
  void RunAway();

 protected:
  void OnInitStrength() override;
  void AfterCriticalStrike() override;

 private:
  // Takes the support, puts it at `position` and boards it; ENEMY_DIE follows the boarding.
  // False when the support could not be had.
  bool BoardSupport(SupportType type, engine::Vector3 position, bool isCarRun);
  void PostEnemyDie();
};
