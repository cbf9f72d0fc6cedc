/*
 * Adds to the melee enemy what its bosses share: a health bar, two repeating sounds and a critical
 * strike. MeleAttack draws whether a strike is critical and triggers the clip; the critical damage
 * falls later, when HandleEvent receives attack_critical, and AfterCriticalStrike follows after a
 * delay. The cleanup helpers are for derived bosses to combine in their own endings.
 */
#include "game/combat/enemies/BossMeleBase.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scheduler/InvokeTimers.h"
#include "game/audio/SoundsManager.h"
#include "game/combat/DamageLedger.h"
#include "game/combat/train/ExpDrop.h"
#include "game/combat/train/HealthBar.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/DynamicValue.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/core/StaticValue.h"
#include "game/util/SpineMaterialPropertyBlock.h"
#include "game/util/StressReceiver.h"

void BossMeleBase::Awake() {
  EnemyMele::Awake();
  // Taken before a flight can mirror the scale, so InitEnemy can put it back when the boss is used
  // again.
  restScale_ = transform()->localScale();
}

void BossMeleBase::InitEnemy() {
  EnemyMele::InitEnemy();
  isCritical = false;
  fleeing_ = false;
  transform()->SetLocalScale(restScale_);
  // Runs before the bar's Init, so a maxHp it changes is the one the bar starts with.
  OnInitStrength();
  if (auto* bar = healthBar.Get()) {
    bar->gameObject()->SetActive(true);
    bar->Init(maxHp);
  }
  // Both sounds repeat until CancelSounds stops them by name.
  engine::InvokeRepeating(this, kLaughCall, kLaughDelaySeconds, kLaughRepeatSeconds, [this] { PlaySoundLaugh(); });
  engine::InvokeRepeating(this, kMoveCall, kMoveDelaySeconds, kMoveRepeatSeconds, [this] { PlaySoundMove(); });
  EventDispatcherExtension::PostEvent(this, EventID::BOSS_INIT);
}

void BossMeleBase::MeleAttack() {
  isCritical = StaticValue::IsCriticalAttack(criticalChance);
  if (!isCritical) {
    EnemyMele::MeleAttack();
    return;
  }
  SoundsManager::Instance()->PlaySound(Sound::boss_normal_atk, kAttackVolume);
  Trigger(CriticalTrigger());
}

const char* BossMeleBase::CriticalTrigger() { return "Attack2"; }

void BossMeleBase::HandleEvent(AnimStage stage) {
  // The base sees each stage first; only attack_critical continues past the test below.
  EnemyMele::HandleEvent(stage);
  if (stage != AnimStage::attack_critical || !IsAlive() || fleeing_) return;
  if (auto* fx = effAttack.Get()) fx->Play();
  const DamageLedger::From from(type);
  if (TrainBase* t = train.Get()) t->OnTakeDame(atk, true, true);
  if (ShakesOnCritical())
    if (auto* shake = engine::FindObjectOfType<StressReceiver>()) shake->InduceStress(1.f);
  // The boss may die during the wait, so IsAlive is asked again before the follow-up.
  ScheduleStep(timeDelayAction, [this] {
    if (IsAlive()) AfterCriticalStrike();
  });
}

void BossMeleBase::OnTakeDame(int value, bool critical) {
  // A dead or fleeing boss takes nothing: no second reward, no number, no flash.
  if (!IsAlive() || fleeing_) return;
  EnemyBase::OnTakeDame(value, critical);
  if (auto* bar = healthBar.Get()) bar->DecreaseHp(value, critical);
  if (auto* flash = hitChangeColor.Get()) flash->ChangeColorOnHit();
}

void BossMeleBase::PlaySoundLaugh() { SoundsManager::Instance()->PlaySound(Sound::boss_normal_init, 2.f); }

void BossMeleBase::PlaySoundMove() { SoundsManager::Instance()->PlaySound(Sound::boss_normal_move, 2.f); }

void BossMeleBase::CancelSounds() {
  engine::CancelInvoke(this, kLaughCall);
  engine::CancelInvoke(this, kMoveCall);
}

void BossMeleBase::HideBar() {
  if (auto* bar = healthBar.Get()) bar->gameObject()->SetActive(false);
}

// Experience is added in two places but coins once: expClaim 10 and coinClaim 5 pay 20 and 5.
// CancelSounds stops just the two sound timers, so any other timer is left to the caller.
void BossMeleBase::PayRewardsTwice() {
  CancelSounds();
  DynamicValue::Exp_In_Level += expClaim;
  SoundsManager::Instance()->PlaySound(Sound::enemy_die, 1.f);
  KillTweens();
  HideBar();
  if (GameManager* gm = GameManager::Instance()) gm->ChangeCoin(coinClaim);
  DynamicValue::Exp_In_Level += expClaim;
  if (!fxDieTemplate.empty())
    fxDie = engine::Pools::Get("Effects").Spawn(fxDieTemplate, transform()->position(), transform()->rotation());
  SetColliderEnabled(false);
}

void BossMeleBase::DropExpGem() {
  if (expDropTemplate.empty()) return;
  // posFxDie is optional; without it the gem appears at the boss's own position.
  const engine::Vector3 at = posFxDie ? posFxDie->position() : transform()->position();
  engine::GameObject* gem = engine::Pools::Get("Currencys").Spawn(expDropTemplate, at, engine::Quaternions::identity);
  if (auto* drop = gem ? gem->GetComponent<ExpDrop>() : nullptr) drop->InitExp();
}
