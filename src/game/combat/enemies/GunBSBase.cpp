/*
 * Takes a boss weapon through its life: Awake lists it and finds its parts, OnEnable closes and
 * hides it, InitGunBS scales its numbers and opens it to hits, and Die or OnDisable closes it
 * again. Damage is let in by hittable_, whether it comes through the static bullet hook or a
 * direct OnTakeDame. Clip events are bound from InitGunBS until death or disable, and results go
 * back to the boss through three callbacks.
 */
#include "game/combat/enemies/GunBSBase.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/combat/allies/SupportBase.h"
#include "game/combat/enemies/BossWeapons.h"
#include "game/combat/enemies/AnimationEvent.h"
#include "game/combat/train/BulletBase.h"
#include "game/combat/train/HealthBar.h"
#include "game/combat/train/TrainBase.h"
#include "game/data/GameData.h"
#include "game/util/SaturatingMath.h"
#include "game/util/SpineMaterialPropertyBlock.h"

namespace {

GunBSBase* WeaponOf(engine::GameObject* touched) {
  return touched ? touched->GetComponentInParent<GunBSBase>() : nullptr;
}

// A collider on a child object counts as its weapon; a weapon before its init or after its death
// does not count.
bool IsLivingWeapon(engine::Collider* other) {
  GunBSBase* weapon = other ? WeaponOf(other->gameObject()) : nullptr;
  return weapon && weapon->IsHittable();
}

}  // namespace

void GunBSBase::Awake() {
  // Remembered, so that OnDestroy leaves the very list joined here, whatever Current() returns by
  // then.
  listedIn_ = &BossWeapons::Current();
  listedIn_->Add(this);
  InstallHooks();
  engine::GameObject* go = gameObject();
  if (!gunAnimator) gunAnimator = go->GetComponent<engine::Animator>();
  if (!animEvent) animEvent = go->GetComponent<AnimationEvent>();
  if (!hitChangeColor) hitChangeColor = go->GetComponent<SpineMaterialPropertyBlock>();
  if (!skeleton) skeleton = go->GetComponent<engine::SkeletonAnimation>();
  if (!coll) coll = go->GetComponent<engine::Collider>();
}

void GunBSBase::OnDestroy() {
  if (listedIn_) listedIn_->Remove(this);
  listedIn_ = nullptr;
}

void GunBSBase::OnEnable() {
  hittable_ = false;
  if (auto* c = coll.Get()) c->SetEnabled(false);
  SetActive(target.Get(), false);
  if (auto* bar = healthBar.Get()) bar->gameObject()->SetActive(false);
  ChangeSkin(nameSkinNormal);
  SetActive(fxDie.Get(), false);
}

void GunBSBase::OnDisable() {
  UnsubscribeEvents();
  hittable_ = false;
}

void GunBSBase::InitGunBS(Callback hit, Callback endAttack, Callback die) {
  train = engine::FindObjectOfType<TrainBase>();
  if (auto* bar = healthBar.Get()) bar->gameObject()->SetActive(true);
  // Integer products first, as the weapon's balance table was made; the halving is truncated.
  const int n = GameData::userData.curentLevelNum;
  // With baseAtk 10 at level number 4: (10 * 5 + 10) * 0.5 = 30. The product is 64-bit, so it
  // cannot overflow before it is brought back to int.
  atk = SaturateToInt(static_cast<double>(static_cast<float>(int64_t{baseAtk} * (int64_t{n} + 1) + baseAtk) * 0.5f));
  // The division by 10 truncates and comes before the last addition: baseHp 1000 at level number 4
  // gives 5000 / 10 + 1000 = 1500.
  maxHp = currHp = SaturateToInt(int64_t{baseHp} * (int64_t{n} + 1) / 10 + baseHp);
  if (auto* bar = healthBar.Get()) bar->Init(maxHp);
  SubscribeEvents();
  if (auto* c = coll.Get()) c->SetEnabled(true);
  SetActive(target.Get(), true);
  hitAction = std::move(hit);
  endAttackAction = std::move(endAttack);
  dieAction = std::move(die);
  // Opened last, once hit points, bar and callbacks are all in place for the first hit.
  hittable_ = true;
}

void GunBSBase::HandleEvent(AnimStage stage) {
  if (stage == AnimStage::end && endAttackAction) endAttackAction();
}

void GunBSBase::GunAttack() {
  if (auto* a = gunAnimator.Get()) a->SetTrigger("Attack");
}

void GunBSBase::OnTakeDame(int value, bool isCritical) {
  if (!hittable_ || !IsAlive()) return;
  if (auto* flash = hitChangeColor.Get()) flash->ChangeColorOnHit();
  // Runs before the points are taken, so a boss reading currHp here still sees the value from
  // before this hit.
  if (hitAction) hitAction();
  currHp -= value;
  if (auto* bar = healthBar.Get()) bar->DecreaseHp(value, isCritical);
  if (currHp <= 0) Die();
}

void GunBSBase::Die() {
  // Closed first: a hit arriving from inside the callbacks below is refused, unless they have
  // initialised the weapon again.
  hittable_ = false;
  if (auto* c = coll.Get()) c->SetEnabled(false);
  UnsubscribeEvents();
  ChangeSkin(nameSkinCrash);
  if (auto* bar = healthBar.Get()) bar->gameObject()->SetActive(false);
  SetActive(target.Get(), false);
  SetActive(fxDie.Get(), true);
  // Copies: the boss may hand this weapon new callbacks from inside them.
  Callback die = dieAction;
  Callback endAttack = endAttackAction;
  if (die) die();
  // The clip's end event was unhooked above, so a weapon destroyed in mid-attack reports the end
  // here; a boss waiting for it would otherwise not be told.
  if (endAttack) endAttack();
}

void GunBSBase::ChangeSkin(const std::string& skinName) { ChangeSkin(skeleton.Get(), skinName); }

void GunBSBase::ChangeSkin(engine::SkeletonAnimation* skin, const std::string& skinName) {
  if (skin && !skinName.empty()) skin->SetSkin(skinName);
}

void GunBSBase::SetActive(engine::GameObject* object, bool value) {
  if (object) object->SetActive(value);
}

void GunBSBase::SubscribeEvents() {
  if (auto* events = animEvent.Get()) events->action = [this](AnimStage stage) { HandleEvent(stage); };
}

void GunBSBase::UnsubscribeEvents() {
  if (auto* events = animEvent.Get()) events->action = nullptr;
}

bool GunBSBase::ReceiveBullet(BulletBase& bullet, engine::GameObject* touched) {
  GunBSBase* weapon = WeaponOf(touched);
  if (!weapon) return false;
  if (weapon->IsHittable()) {
    bool isCritical = false;
    const int damage = bullet.RollHit(isCritical);
    weapon->OnTakeDame(damage, isCritical);
  }
  // Also true for a weapon that is closed to hits: the touch is claimed, but no damage is rolled.
  return true;
}

void GunBSBase::InstallHooks() {
  BulletBase::bossGunReceiver = &GunBSBase::ReceiveBullet;
  // Set only while empty, so a filter installed earlier by someone else stays.
  if (!SupportBase::extraTargets) SupportBase::extraTargets = &IsLivingWeapon;
}
