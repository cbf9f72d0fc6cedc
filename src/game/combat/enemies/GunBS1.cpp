/*
 * Turns one attack event into two shots: the first leaves at once, the second through a named
 * delayed call that OnDisable cancels. Both go through Fire, which spawns a pooled bullet, turns
 * it to the train and gives it this weapon's atk. The other overrides extend the base weapon's
 * skins, hit flash and wreck effect to the left blaster.
 */
#include "game/combat/enemies/GunBS1.h"

#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/Transform.h"
#include "engine/scheduler/InvokeTimers.h"
#include "game/audio/SoundsManager.h"
#include "game/combat/DamageLedger.h"
#include "game/combat/train/BulletBase.h"
#include "game/combat/train/TrainBase.h"
#include "game/util/SpineMaterialPropertyBlock.h"

void GunBS1::OnEnable() {
  GunBSBase::OnEnable();
  SetActive(fxDieL.Get(), false);
  ChangeSkin(skeletonLeft.Get(), nameSkinNormal);
}

void GunBS1::OnDisable() {
  // Named calls outlive a disabled host; a pooled-away boss must not fire its second shot.
  engine::CancelInvoke(this, kSecondShotCall);
  GunBSBase::OnDisable();
}

void GunBS1::HandleEvent(AnimStage stage) {
  if (stage != AnimStage::attack) {
    GunBSBase::HandleEvent(stage);
    return;
  }
  Fire(bulletSpawnPos.Get());
  engine::Invoke(this, kSecondShotCall, kSecondShotSeconds, [this] {
    if (auto* left = gunL.Get()) left->SetTrigger("Attack");
    Fire(bulletSpawnPos2.Get());
  });
}

void GunBS1::OnTakeDame(int value, bool isCritical) {
  // The base makes the same check, but only after this point; without it here a refused hit would
  // still flash the left blaster.
  if (!IsHittable() || !IsAlive()) return;
  if (auto* flash = hitchangeColor_gun_left.Get()) flash->ChangeColorOnHit();
  GunBSBase::OnTakeDame(value, isCritical);
}

void GunBS1::Die() {
  // Done before the base call, which ends by running the boss's callbacks, so they find both
  // blasters wrecked.
  ChangeSkin(skeletonLeft.Get(), nameSkinCrash);
  SetActive(fxDieL.Get(), true);
  GunBSBase::Die();
}

void GunBS1::Fire(engine::Transform* barrel) {
  if (!barrel || bulletTemplate.empty()) return;
  engine::GameObject* shot =
      engine::Pools::Get("Bullets").Spawn(bulletTemplate, barrel->position(), barrel->rotation());
  if (!shot) return;
  if (auto* t = train.Get()) shot->transform()->LookAt(t->transform()->position());
  if (auto* bullet = shot->GetComponent<BulletBase>()) {
    // Set before OnSpawned, so that call already sees this shot's damage and shooter.
    bullet->atkBullet = atk;
    bullet->shooter = EnemyType::b4;
    bullet->OnSpawned();
  }
  SoundsManager::Instance()->PlaySound(Sound::boss_toilet_atk1, 1.f);
}
