#pragma once
// The train's main gun: its firing clock, the volleys of the current shot pattern, rank skins and
// bullet templates, aiming from the "Shooting" joystick and the gun's own animations and sound.
// Reads the player record's equipped gun and the run state; spawns bullets from "Bullets";
// posts and hears no events.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scheduler/Routine.h"
#include "game/combat/train/ShootType.h"
#include "game/combat/train/TypeBullet.h"
#include "game/data/GunType.h"

namespace engine {
class ParticleEffect;
class SkeletonAnimation;
class Transform;
struct Bone;
}  // namespace engine

class SupportMain;

class GunController : public engine::Behaviour {
 public:
  engine::Vector3 shootPosition{0.f};
  float shootingTimer = 0.f;
  // Templates are prefab names in the pool "Bullets".
  std::string bulletTemplate;
  std::string bulletTemplateV1;
  std::string bulletTemplateV2;
  std::string bulletTemplateV3;
  engine::Ref<engine::ParticleEffect> particleMuzzele;
  float shootingCooldown = 0.2f;  // shots per second
  engine::Ref<engine::Transform> bulletSpawnPos;
  int baseDame = 10;
  GunType gunType = GunType::Type_1;
  TypeBullet typeBullet = TypeBullet::Defaul;
  ShootType shootType = ShootType::Default;
  engine::Ref<engine::Transform> Root;
  std::string idle = "idle";
  std::string shoot = "shoot";
  std::string aim = "aim";
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  std::string boneName = "aim";
  // Re-read from the skeleton at every use, so a rebuilt skeleton never leaves it dangling.
  engine::Bone* bone = nullptr;
  engine::Ref<SupportMain> spMain;
  std::string Skin1 = "skin-base";
  std::string Skin2 = "skin-base";
  std::string Skin3 = "skin-base";

  static constexpr float kMinFireIntervalSeconds = 0.01f;
  static constexpr float kShotVolume = 1.f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void InitGun();
  // Spawns one bullet at bulletSpawnPos with damage baseDame × atkPercent (truncated); null when
  // the template cannot be spawned.
  engine::Transform* CreateBullets(float atkPercent);
  void DiagonalShot();
  void DiagonalShot_R2();
  void DiagonalShot_R3();
  void RotationSync();
  void AnimLookAtTarget(engine::Vector3 target);
  void AttackAmin();
  void IdleAmin();

 protected:
  engine::Routine FireRoutine();
  void Aim();
  engine::Bone* AimBone();

 private:
  int boneIndex_ = -1;
};
