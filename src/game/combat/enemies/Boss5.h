#pragma once
// The gold mode's boss, made by the gold run as a new object and destroyed when done. Its first
// appearance is an unhittable actor that runs in, shouts and runs off; in its second it runs to
// its talking point, shouts, and fights: a back-and-forth run in front of the train, then a
// charge and strike or a skill that throws a knife and shakes the train. Never a bounce target.
// Reads the b5 catalogue record and its strike points under the train's rootPointHitBoss5;
// posts BOSS_INIT; pays coins at death but no experience and no ENEMY_DIE.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/combat/enemies/EnemyMele.h"

class HealthBar;
class SpineMaterialPropertyBlock;

class Boss5 : public EnemyMele {
 public:
  engine::Ref<HealthBar> healthBar;
  engine::Vector3 posEndAction{0.f};
  std::function<void(const std::string&)> actionTalk;
  engine::Ref<SpineMaterialPropertyBlock> hitChangeColor;
  engine::Ref<engine::Transform> bulletSpawnPos;
  std::string bulletTemplate;  // the knife, from the pool "Bullets"
  bool CanTakeDame = true;

  static constexpr const char* kFirstLine = "My army of monsters, kill them!";
  static constexpr const char* kSecondLine = "You can run but you can't hide!";
  static constexpr float kRunInSeconds = 1.1f;
  static constexpr float kStepInSeconds = 0.6f;
  static constexpr float kShoutAfterSeconds = 5.f;
  static constexpr float kLeaveAfterShoutSeconds = 2.f;
  static constexpr float kRunOffSeconds = 3.f;
  static constexpr float kPatternSeconds = 3.f;
  static constexpr float kAfterStrikeSeconds = 0.5f;
  static constexpr float kDestroyAfterDeathSeconds = 3.f;
  static inline const char* const kShoutCall = "Shout";
  static inline const char* const kLeaveCall = "Leave";

  void OnEnable() override;
  void InitEnemy() override;
  void HandleEvent(AnimStage stage) override;
  void OnTakeDame(int value, bool isCritical) override;
  void MoveAtk() override;
  void Move() override;
  void Die() override;

  void HandelActionFirstAppear(engine::Vector3 posHit, engine::Vector3 posEnd, engine::Vector3 posInit,
                               std::function<void(const std::string&)> action);
  void HandelActionSecondAppear(engine::Vector3 posTalk, std::function<void(const std::string&)> action);

  // How many patterns ended in a charge and in a skill (for the tests and the designers).
  int charges() const { return charges_; }
  int skills() const { return skills_; }

 private:
  void Run(float blend);
  void Talk(const char* line);
  void ThrowKnife();
  void ShowBar(bool shown);
  void AfterPattern();

  std::vector<engine::Vector3> patternPath_;
  int charges_ = 0;
  int skills_ = 0;
};
