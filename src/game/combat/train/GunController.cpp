/*
 * Runs the gun's firing clock and aiming each frame and turns each tick of that clock into a
 * coroutine of one or more volleys. InitGun loads damage, fire rate, bullet type, pattern and
 * template; until it has run, the gun works from its field defaults. Update counts the timer down
 * and starts FireRoutine, which picks the pattern and spawns through CreateBullets. LateUpdate
 * turns the root and the aim bone to the joystick. Both stop while DynamicValue::canShoot is
 * false, but a FireRoutine already under way does not check that flag.
 */
#include "game/combat/train/GunController.h"

#include <algorithm>
#include <vector>

#include "engine/animation/AnimationState.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/TrackEntry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scheduler/Scheduler.h"
#include "game/audio/SoundsManager.h"
#include "game/combat/DamageLedger.h"
#include "game/combat/allies/SupportMain.h"
#include "game/combat/train/BulletBase.h"
#include "game/core/DynamicValue.h"
#include "game/core/StaticValue.h"
#include "game/data/GameData.h"

namespace {

// One bullet of a volley: its share of baseDame and its turn about its own y axis.
struct VolleyShot {
  float factor;
  float yawDegrees;
};

constexpr float kA = StaticValue::bulletAngle;
constexpr VolleyShot kDiagonal[] = {{1.f, 0.f}, {0.5f, kA}, {0.5f, -kA}};
// With four bullets there is no centre shot: yaws of -1.5, -0.5, 0.5 and 1.5 times kA keep
// neighbours one kA apart, as in the odd fans. Together the shares come to 0.8 + 0.5 + 0.8 + 0.5 =
// 2.6 times baseDame.
constexpr VolleyShot kDiagonalR2[] = {{0.8f, kA * 0.5f}, {0.5f, kA * 1.5f}, {0.8f, -kA * 0.5f}, {0.5f, -kA * 1.5f}};
constexpr VolleyShot kDiagonalR3[] = {{1.f, 0.f}, {0.8f, kA}, {0.5f, kA * 2.f}, {0.8f, -kA}, {0.5f, -kA * 2.f}};

constexpr int kMaxVolley = 5;

}  // namespace

// Spawns every bullet first, then turns those with an offset, so all of them start from the
// spawn point's heading as the volley was designed.
template <size_t N>
static void FireVolley(GunController& gun, const VolleyShot (&shots)[N]) {
  static_assert(N <= kMaxVolley);
  engine::Transform* spawned[N] = {};
  for (size_t i = 0; i < N; ++i) spawned[i] = gun.CreateBullets(shots[i].factor);
  // A failed spawn leaves a null slot, which is skipped so the rest of the fan still fires.
  for (size_t i = 0; i < N; ++i)
    if (spawned[i] && shots[i].yawDegrees != 0.f) spawned[i]->Rotate(engine::Vector3(0.f, shots[i].yawDegrees, 0.f));
}

void GunController::Awake() {
  if (!skeletonAnimation) skeletonAnimation = gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true);
  if (auto* skel = skeletonAnimation.Get(); skel && skel->valid() && !boneName.empty()) {
    bone = skel->FindBone(boneName);
    // The pointer difference is the bone's place in the bone vector. If no bone is found the index
    // stays -1 and AimBone returns null.
    if (bone) boneIndex_ = static_cast<int>(bone - skel->skeleton().bones().data());
  }
}

// Turns boneIndex_ back into a pointer, storing it in bone as well as returning it. The result is
// null without a rig, without an index, or when the skeleton now has too few bones, so callers
// must check it.
engine::Bone* GunController::AimBone() {
  auto* skel = skeletonAnimation.Get();
  if (!skel || boneIndex_ < 0) return bone = nullptr;
  std::vector<engine::Bone>& bones = skel->skeleton().bones();
  return bone = boneIndex_ < static_cast<int>(bones.size()) ? &bones[static_cast<size_t>(boneIndex_)] : nullptr;
}

void GunController::Start() {
  if (!spMain) spMain = engine::FindObjectOfType<SupportMain>();
}

void GunController::Update() { RotationSync(); }

void GunController::LateUpdate() { Aim(); }

void GunController::InitGun() {
  const Gun* equipped = GameData::userData.GunEquipped();
  // The check comes before any write, so a gun of another type keeps all its earlier values.
  if (!equipped || equipped->GunData.GunType != gunType) {
    engine::Debug::LogError("sai gun type");
    return;
  }
  const GunData& data = equipped->GunData;
  // A run-state value of 0 counts as not set: damage then comes from the equipped gun, and the
  // rate below from the formula on type, level and rank.
  baseDame = DynamicValue::currentAtk != 0 ? DynamicValue::currentAtk : equipped->Damage();
  shootingCooldown = DynamicValue::currentShooterTime != 0.f
                         ? DynamicValue::currentShooterTime
                         : StaticValue::CongThucAtkSpeedReal(data.GunType, static_cast<int>(data.GunLevel),
                                                             static_cast<int>(data.GunRank));
  typeBullet = DynamicValue::Bullet_Type_In_Level;
  shootType = DynamicValue::Shoot_Type_In_Level;

  // The rest aim is a point one unit toward -x; root and bone hold it until the stick is touched.
  const engine::Vector3 facing = transform()->position() + engine::Vector3(-1.f, 0.f, 0.f);
  if (auto* root = Root.Get()) root->LookAt(facing);
  AnimLookAtTarget(facing);
  IdleAmin();

  const std::string* skin = nullptr;
  // Rank chooses skin and template together. A value outside the three cases leaves skin null and
  // the template unchanged.
  switch (data.GunRank) {
    case GunRank::gun_rank_1:
      skin = &Skin1;
      bulletTemplate = bulletTemplateV1;
      break;
    case GunRank::gun_rank_2:
      skin = &Skin2;
      bulletTemplate = bulletTemplateV2;
      break;
    case GunRank::gun_rank_3:
      skin = &Skin3;
      bulletTemplate = bulletTemplateV3;
      break;
  }
  if (auto* skel = skeletonAnimation.Get(); skel && skel->valid()) {
    if (skin) skel->SetSkin(*skin);
    // The slots are reset after the skin is set, so their setup attachments come from the new
    // skin.
    skel->SetSlotsToSetupPose();
    skel->Refresh();
  }
}

engine::Transform* GunController::CreateBullets(float atkPercent) {
  engine::Transform* spawnAt = bulletSpawnPos ? bulletSpawnPos.Get() : transform();
  engine::GameObject* go =
      engine::Pools::Get("Bullets").Spawn(bulletTemplate, spawnAt->position(), spawnAt->rotation());
  if (!go) return nullptr;
  auto* shot = go->GetComponent<BulletBase>();
  if (!shot) {
    engine::Debug::LogError("gun '{}': bullet template '{}' has no BulletBase", gameObject()->name(), bulletTemplate);
    // The object has already left the pool, so its transform is still returned and a volley can
    // turn it, though it was given no damage.
    return go->transform();
  }
  shot->Type = typeBullet;
  shot->source = DamageSource::gun;
  // The cast drops the fraction: baseDame 15 at 0.5 gives 7.5, stored as 7.
  shot->atkBullet = static_cast<int>(static_cast<float>(baseDame) * atkPercent);
  // Called last, so type, source and damage already belong to this shot when it runs.
  shot->OnSpawned();
  return go->transform();
}

void GunController::DiagonalShot() { FireVolley(*this, kDiagonal); }
void GunController::DiagonalShot_R2() { FireVolley(*this, kDiagonalR2); }
void GunController::DiagonalShot_R3() { FireVolley(*this, kDiagonalR3); }

void GunController::RotationSync() {
  if (!DynamicValue::canShoot) return;
  if (shootingTimer <= 0.f) {
    // The rate is inverted into seconds: 0.2 gives 5 s and 4 gives 0.25 s, while rates above 100
    // are held at 0.01 s. The timer is set rather than added to, so time past zero is dropped and
    // a frame starts at most one routine.
    shootingTimer = std::max(1.f / shootingCooldown, kMinFireIntervalSeconds);
    AttackAmin();
    if (auto* muzzle = particleMuzzele.Get()) {
      // Stopped first so that a flash still running restarts with this shot.
      muzzle->Stop();
      muzzle->Play();
    }
    if (auto* character = spMain.Get()) character->AttackAnim();
    engine::StartCoroutine(this, FireRoutine());
  }
  if (shootingTimer > 0.f) shootingTimer -= engine::Time::deltaTime();
}

engine::Routine GunController::FireRoutine() {
  // The count is read again before every volley: an ability picked mid-shot applies at once.
  for (int i = 0; i < DynamicValue::mutil_bullet_in_level; ++i) {
    switch (shootType) {
      case ShootType::DiagonalShot_3:
        DiagonalShot_R3();
        break;
      case ShootType::DiagonalShot_2:
        DiagonalShot_R2();
        break;
      case ShootType::DiagonalShot:
        DiagonalShot();
        break;
      default:
        CreateBullets(1.f);
        break;
    }
    // The wait follows the last volley too, so a single-volley routine ends one delay after its
    // shot.
    co_await engine::Seconds{StaticValue::Delay_time_multiShoot};
  }
}

void GunController::Aim() {
  if (!DynamicValue::canShoot) return;
  const engine::Joystick* stick = engine::Input::GetJoystick("Shooting");
  // An untouched stick changes nothing, so the gun keeps its last heading.
  if (!stick || !stick->touched()) return;
  shootPosition = engine::Vector3(stick->horizontal(), 0.f, stick->vertical());
  engine::Transform* root = Root ? Root.Get() : transform();
  const engine::Vector3 aimAt = root->position() + shootPosition;
  // The bone is placed before the root turns; if the skeleton hangs under the root, swapping the
  // calls would change the local point.
  AnimLookAtTarget(aimAt);
  root->LookAt(aimAt);
}

void GunController::AnimLookAtTarget(engine::Vector3 aimAt) {
  engine::Bone* aimBone = AimBone();
  if (!aimBone) return;
  auto* skel = skeletonAnimation.Get();
  engine::Vector3 local = skel->transform()->InverseTransformPoint(aimAt);
  // Multiplying by the skeleton's scale allows for a mirrored rig: local x 2 with scaleX -1 puts
  // the bone at -2.
  aimBone->x = local.x * skel->skeleton().scaleX;
  aimBone->y = local.y * skel->skeleton().scaleY;
}

void GunController::AttackAmin() {
  if (auto* skel = skeletonAnimation.Get(); skel && skel->valid()) {
    engine::AnimationState& state = skel->state();
    // Zero mix makes the shot pose snap in; the empty animation queued behind it eases it out over
    // 0.5 s. Track 1 also carries the idle loop, which the shot replaces.
    if (engine::TrackEntry e = state.SetAnimation(1, shoot, false)) e.SetMixDuration(0.f);
    state.AddEmptyAnimation(1, 0.5f, 0.1f);
    if (engine::TrackEntry e = state.SetAnimation(2, aim, false)) e.SetMixDuration(0.f);
    state.AddEmptyAnimation(2, 0.5f, 0.1f);
  }
  switch (gunType) {
    case GunType::Type_1:
      SoundsManager::Instance()->PlaySound(Sound::gun_1, kShotVolume);
      break;
    case GunType::Type_2:
      SoundsManager::Instance()->PlaySound(Sound::gun_2, kShotVolume);
      break;
    case GunType::Type_3:
      SoundsManager::Instance()->PlaySound(Sound::gun_3, kShotVolume);
      break;
    case GunType::Type_4:
      break;
  }
}

void GunController::IdleAmin() {
  if (auto* skel = skeletonAnimation.Get(); skel && skel->valid()) skel->state().SetAnimation(1, idle, true);
}
