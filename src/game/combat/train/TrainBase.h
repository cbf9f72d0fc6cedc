#pragma once
// The player's train in a level: hit points and health bar, what every hit does (shield,
// critical doubling, boss reaction, death into Revival), damage skins and fire effects, healing
// and maximum raise, the gun and supports of the run, and the drive-in, drive-out, door and
// repair animations. Reads the player record's train, gun and supports; posts TAKE_DAME and
// RUN_SKILL2.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/data/TrainType.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class ParticleEffect;
class SpriteRenderer;
class SkeletonAnimation;
class Transform;
}  // namespace engine

class HealthBar;
class SupportBase;
class SupportMain;

class TrainBase : public engine::Behaviour {
 public:
  int maxHp = 100;
  int currHp = 100;
  engine::Ref<HealthBar> healthBar;
  engine::Ref<engine::GameObject> fxDie;
  engine::Ref<engine::Transform> gunRoot;
  engine::Ref<engine::Transform> supportRoot;
  engine::Ref<engine::Transform> point_start_level;
  engine::Ref<engine::Transform> point_fix_train;
  engine::Ref<engine::Transform> posSuport1;
  engine::Ref<engine::Transform> posSuport2;
  engine::Ref<engine::Transform> posSuport3;
  engine::Ref<engine::Transform> posMain;
  engine::Ref<engine::Transform> posPet;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SkeletonAnimation> skeleton;  // the body, with the damage skins
  engine::Ref<engine::SpriteRenderer> bodySprite;   // its picture, one per train type
  engine::Ref<engine::Collider> collider;
  engine::Ref<engine::Transform> rootPointHitMele;
  engine::Ref<engine::Transform> rootPointHitBoss;
  engine::Ref<engine::Transform> rootPointHitBoss5;
  engine::Ref<engine::Transform> posStartSkillBoss;
  engine::Ref<engine::Transform> posEndSkillBoss;
  engine::Ref<engine::SkeletonAnimation> animFix;
  engine::Ref<engine::SkeletonAnimation> animBsAtk2;
  engine::Ref<engine::GameObject> fxFireSmall;
  engine::Ref<engine::GameObject> fxFireBig;
  engine::Ref<engine::ParticleEffect> fxStart;
  engine::Ref<engine::ParticleEffect> fxPwAtk;
  engine::Ref<engine::ParticleEffect> fxPwBullet;
  engine::Ref<engine::ParticleEffect> fxPwHp;
  engine::Ref<engine::ParticleEffect> fxPwGun;
  engine::Ref<SupportMain> spMain;
  engine::Ref<engine::GameObject> skillShield;  // the shield skill's object on the train
  std::function<void(int)> actionAnim;
  TrainType trainType = TrainType::Type_1;
  engine::Ref<engine::ParticleEffect> hitPartical;

  static constexpr float kDriveOutSeconds = 1.f;
  static constexpr float kDriveInSeconds = 3.f;
  static constexpr float kHornDelaySeconds = 0.5f;
  static constexpr float kDoorRunSoundSeconds = 1.4f;
  static constexpr float kDoorIdleSoundSeconds = 0.7f;
  static constexpr float kBossShake = 0.3f;

  void OnEnable() override;
  void OnDisable() override;

  void InitTrain(bool isTryCar);
  void SetGun();
  void SetSupport();
  void InitHealthBar();
  void OnTakeDame(int value, bool isCritical, bool isBoss);
  void OnTakeDameBullet(int value);
  void OnHitBsAtk2();
  void IncreaseHp(int amount);
  void IncreaseMaxHp(int amount);
  bool IsAlive() const { return currHp > 0; }
  float GetPerHp() const;
  std::vector<SupportBase*> GetSupportActive() const;
  void UpdateVisualCar();
  void ChangeSkinForHp(float percentHp);
  void Die();
  void OnRevival();
  void AnimGoOutStation(std::function<void(int)> actionOut);
  void AnimGoInStation(std::function<void(int)> actionIn);
  void FixAnim();
  void OpenCloseDoorRun();
  void OpenCloseDoorIdle();

  // The skin last set on the body ("" when none was).
  std::string_view currentSkin() const;

 private:
  void SetSkin(const char* skin);
  void RefreshSkeleton();
  // Ignore the hit (dead train, ended level, a break between phases) or let the shield take it;
  // true when the hit lands.
  bool HitLands();
  static bool InPhaseBreak();
  // Takes `damage` off; true when it killed the train.
  bool ApplyDamage(int damage);
  void Trigger(std::string_view name);
  void Play(engine::ParticleEffect* effect);

  std::vector<SupportBase*> supportsHit_;  // the crew shaken by a boss hit, kept to spare the heap
};
