/*
 * Holds the train's hit points and carries their changes to the health bar, fires, skins and
 * animator. InitTrain loads everything from the player's record, and OnRevival runs it again. A
 * hit passes HitLands, then ApplyDamage; if it kills, Die takes over and the usual hit reactions
 * are skipped. The bar keeps its own copy of the points, so a change made here must be passed to
 * it as well. Station drives and repairs finish in tween or animation callbacks, which call the
 * stored action or heal the train.
 */
#include "game/combat/train/TrainBase.h"

#include <algorithm>
#include <vector>

#include "engine/animation/AnimationState.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/TrackEntry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundsManager.h"
#include "game/combat/DamageLedger.h"
#include "game/combat/abilities/SkillShield.h"
#include "game/combat/allies/SupportBase.h"
#include "game/combat/train/GunController.h"
#include "game/combat/train/HealthBar.h"
#include "game/core/DynamicValue.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/core/Phase.h"
#include "game/core/StaticValue.h"
#include "game/data/GameData.h"
#include "game/util/Extentions.h"
#include "game/util/SaturatingMath.h"
#include "game/util/StressReceiver.h"

namespace {
void Sound1(Sound sound, float volume = 1.f) { SoundsManager::Instance()->PlaySound(sound, volume); }
}  // namespace

void TrainBase::OnEnable() {
  if (auto* fix = animFix.Get()) fix->gameObject()->SetActive(false);
  if (auto* bomb = animBsAtk2.Get()) bomb->gameObject()->SetActive(false);
}

// The station drives tween this transform and their completions capture this, so they are killed
// with the object's disabling.
void TrainBase::OnDisable() { engine::Tweens::Kill(transform()); }

void TrainBase::Trigger(std::string_view name) {
  if (auto* a = animator.Get()) a->SetTrigger(name);
}

void TrainBase::Play(engine::ParticleEffect* effect) {
  if (effect) effect->Play();
}

void TrainBase::InitTrain(bool) {
  DynamicValue::carDie = false;
  const ::Train& record = GameData::userData.Train;
  SetGun();
  SetSupport();
  // Set before InitHealthBar, which hands maxHp to the bar as both its maximum and its current
  // value.
  maxHp = currHp = record.TrainHp;
  InitHealthBar();
  if (auto* wreck = fxDie.Get()) wreck->SetActive(false);
  if (auto* body = collider.Get()) body->SetEnabled(true);
  if (auto* fire = fxFireSmall.Get()) fire->SetActive(false);
  if (auto* fire = fxFireBig.Get()) fire->SetActive(false);
  trainType = record.TrainType;
  if (auto* picture = bodySprite.Get()) {
    static constexpr const char* kPictures[] = {"train/Type_1", "train/Type_2", "train/Type_3"};
    // A type outside 0 to 2 falls back to the first picture instead of reading past the array.
    const int index = static_cast<int>(trainType);
    picture->sprite = kPictures[index >= 0 && index < 3 ? index : 0];
  }
  // Only these two types have skins by name; for others the skeleton keeps the skin it has.
  if (trainType == TrainType::Type_1 || trainType == TrainType::Type_2) {
    SetSkin(trainType == TrainType::Type_1 ? "Car_1" : "Car_2");
    if (auto* shield = skillShield.Get()) shield->SetActive(true);
  }
  RefreshSkeleton();
}

void TrainBase::SetGun() {
  engine::Transform* root = gunRoot.Get();
  if (!root) return;
  const Gun* equipped = GameData::userData.GunEquipped();
  for (engine::Transform* child : root->children()) {
    auto* gun = child->gameObject()->GetComponent<GunController>();
    if (!gun) continue;
    // With no gun equipped this is false for each child, so all the guns are switched off.
    // Otherwise InitGun runs only on matching guns, so its own type check passes.
    const bool wanted = equipped && gun->gunType == equipped->GunData.GunType;
    child->gameObject()->SetActive(wanted);
    if (wanted) gun->InitGun();
  }
}

void TrainBase::SetSupport() {
  engine::Transform* root = supportRoot.Get();
  if (!root) return;
  for (engine::Transform* child : root->children()) {
    auto* support = child->gameObject()->GetComponent<SupportBase>();
    if (!support) continue;
    // Only unlocked supports are touched; a locked one keeps its active state and is not switched
    // off here.
    for (SupportType unlocked : GameData::userData.listSupportUnlocked) {
      if (unlocked != support->supportType) continue;
      child->gameObject()->SetActive(true);
      support->Init(unlocked);
    }
  }
}

void TrainBase::InitHealthBar() {
  if (auto* bar = healthBar.Get()) bar->Init(maxHp);
}

// Decides whether a hit counts, and for one that does also plays the sound and posts TAKE_DAME,
// before any points are taken. Call it once per hit, ahead of ApplyDamage.
bool TrainBase::HitLands() {
  // Tested before the shield, so the shield does not react to a hit that would not have counted
  // anyway.
  if (currHp < 1 || DynamicValue::endLevel || InPhaseBreak()) return false;
  if (DynamicValue::car_have_shield) {
    // The shield takes the whole hit and plays its own reaction.
    if (auto* shield = skillShield.Get())
      if (auto* skill = shield->GetComponentInChildren<SkillShield>(true)) skill->BlockAtk();
    return false;
  }
  Sound1(Sound::train_hit);
  EventDispatcherExtension::PostEvent(this, EventID::TAKE_DAME);
  return true;
}

bool TrainBase::InPhaseBreak() {
  // Between a phase's end and the next phase's waves (the station stop included) no enemy is
  // fighting; a hit still under way then must not kill the train behind the level-up or the
  // ability choice, where a revival would have nothing to return to.
  const GameManager* gm = GameManager::Instance();
  if (!gm) return false;
  if (gm->State == GameState::EndPhase) return true;
  const Phase* ph = gm->phase.Get();
  return ph && ph->stationStop();
}

// Takes the points off and returns true if that killed the train. Callers must then stop, because
// Die has already emptied the bar and set the animation.
bool TrainBase::ApplyDamage(int damage) {
  // Must come before currHp changes: the ledger gets only what was really lost, so a hit of 50 on
  // 30 remaining points is recorded as 30.
  DamageLedger::TrainTook(std::min(damage, currHp));
  const int left = currHp - damage;
  currHp = std::max(0, left);
  if (left < 1) {
    Die();
    return true;
  }
  return false;
}

void TrainBase::OnTakeDame(int value, bool isCritical, bool isBoss) {
  if (!HitLands()) return;
  // A critical hit counts double: 40 becomes 80, and the bar shows the doubled number.
  const int damage = isCritical ? value << 1 : value;
  if (ApplyDamage(damage)) return;
  if (auto* bar = healthBar.Get()) bar->DecreaseHp(damage, isCritical);
  UpdateVisualCar();
  if (isBoss) {
    Trigger("TakeDameBoss");
    if (auto* receiver = engine::FindObjectOfType<StressReceiver>()) receiver->InduceStress(kBossShake);
    // Kept between hits: a boss lands several a second.
    supportsHit_.clear();
    engine::Engine::Current().FindObjectsOfType(supportsHit_);
    for (SupportBase* support : supportsHit_) support->HitFallAmin();
  } else {
    Trigger("TakeDameNormal");
  }
}

// Takes the same path as a normal hit in OnTakeDame, but has no critical form and adds the hit
// particles.
void TrainBase::OnTakeDameBullet(int value) {
  if (!HitLands()) return;
  if (ApplyDamage(value)) return;
  if (auto* bar = healthBar.Get()) bar->DecreaseHp(value, false);
  UpdateVisualCar();
  Trigger("TakeDameNormal");
  Play(hitPartical.Get());
}

// Starts the bomb animation; the damage lands later, when the animation raises its event, and goes
// through OnTakeDame, so the shield and the phase break are judged at that moment.
void TrainBase::OnHitBsAtk2() {
  if (currHp <= 0 || DynamicValue::endLevel) return;
  engine::SkeletonAnimation* bomb = animBsAtk2.Get();
  if (!bomb) return;
  bomb->gameObject()->SetActive(true);
  // Clears what is left of an earlier bomb, so a second one starts afresh.
  bomb->state().ClearTracks();
  engine::TrackEntry entry = bomb->state().SetAnimation(0, "Bomb", false);
  // The callbacks hold a Ref and test it, rather than capturing this, because the animation may
  // report after the train is gone.
  engine::Ref<TrainBase> self(this);
  entry.OnEvent([self](engine::TrackEntry, const engine::AnimationEventKey&) {
    if (TrainBase* train = self.Get()) {
      Sound1(Sound::rocket_boss_explosion);
      // Has to stay alive across OnTakeDame, so that it is in place when ApplyDamage reports to
      // the ledger.
      const DamageLedger::From from(EnemyType::b4);
      train->OnTakeDame(DynamicValue::AtkBsGun2, false, true);
    }
  });
  entry.OnComplete([self](engine::TrackEntry) {
    if (TrainBase* train = self.Get())
      if (auto* b = train->animBsAtk2.Get()) b->gameObject()->SetActive(false);
  });
}

void TrainBase::IncreaseHp(int amount) {
  Play(fxPwHp.Get());
  currHp = std::min(maxHp, SaturatingAdd(currHp, amount));
  // The bar gets the full amount and clamps it itself: at 90 of 100 a heal of 30 leaves both at
  // 100, while the floating number reads 30.
  if (auto* bar = healthBar.Get()) bar->IncreaseHp(amount);
  UpdateVisualCar();
}

void TrainBase::IncreaseMaxHp(int amount) {
  Play(fxPwHp.Get());
  // Compared before maxHp grows, so a full train stays full and a damaged one keeps its points.
  // HealthBar::IncreaseMaxHp follows the same rule, which keeps the two copies equal.
  if (currHp == maxHp) currHp = SaturatingAdd(currHp, amount);
  maxHp = SaturatingAdd(maxHp, amount);
  if (auto* bar = healthBar.Get()) bar->IncreaseMaxHp(amount);
  const double hp = currHp, top = maxHp;
  // The two ranges do not overlap, so at most one fire burns after a raise: 100 of 200 lights the
  // small one, 60 of 200 the big one.
  if (auto* fire = fxFireSmall.Get()) fire->SetActive(0.4 * top < hp && hp < 0.7 * top);
  if (auto* fire = fxFireBig.Get()) fire->SetActive(hp < 0.4 * top);
}

// Both casts come before the division; in whole numbers anything short of full would give 0. It
// needs a non-zero maxHp.
float TrainBase::GetPerHp() const { return static_cast<float>(currHp) / static_cast<float>(maxHp); }

std::vector<SupportBase*> TrainBase::GetSupportActive() const {
  std::vector<SupportBase*> supports;
  engine::Engine::Current().FindObjectsOfType(supports);
  return supports;
}

void TrainBase::UpdateVisualCar() {
  const float p = GetPerHp();
  // Below 0.4 both tests hold, so the small fire goes on burning beside the big one.
  if (auto* fire = fxFireSmall.Get()) fire->SetActive(p < 0.6f);
  if (auto* fire = fxFireBig.Get()) fire->SetActive(p < 0.4f);
  ChangeSkinForHp(p);
}

void TrainBase::ChangeSkinForHp(float p) {
  if (trainType == TrainType::Type_1 || trainType == TrainType::Type_2) {
    const bool first = trainType == TrainType::Type_1;
    // At 0.5 the train wears the 60 skin and at 0.3 the 40 skin. Between 0.6 and 1 no branch
    // applies, so a train healed from 0.5 to 0.8 stays in its damaged skin until it is full.
    if (p > 0.4f && p < 0.6f)
      SetSkin(first ? "Car_1_60" : "Car_2_60");
    else if (p <= 0.6f)
      SetSkin(first ? "Car_1_40" : "Car_2_40");
    else if (p == 1.f)
      SetSkin(first ? "Car_1" : "Car_2");
  }
  RefreshSkeleton();
}

void TrainBase::SetSkin(const char* skin) {
  if (auto* body = skeleton.Get()) body->SetSkin(skin);
}

std::string_view TrainBase::currentSkin() const {
  const engine::SkeletonAnimation* body = skeleton.Get();
  return body ? body->skeleton().skinName() : std::string_view{};
}

void TrainBase::RefreshSkeleton() {
  if (auto* body = skeleton.Get()) {
    body->SetSlotsToSetupPose();
    body->Refresh();
  }
}

void TrainBase::Die() {
  // Set even when the level has already ended; the rest of the death, revival included, is then
  // skipped.
  DynamicValue::carDie = true;
  if (DynamicValue::endLevel) return;
  Trigger("Die");
  if (auto* bar = healthBar.Get()) {
    // Written directly instead of through DecreaseHp, so the killing blow floats no number.
    bar->currentHp = 0;
    bar->UpdateUI();
  }
  if (auto* wreck = fxDie.Get()) wreck->SetActive(true);
  if (auto* body = collider.Get()) body->SetEnabled(false);
  // Ends a station drive still in progress, so the wreck does not roll on.
  engine::Tweens::Kill(transform());
  for (SupportBase* support : GetSupportActive()) support->LoseIdleAmin();
  if (GameManager* gm = GameManager::Instance()) gm->UpdateGameStage(GameState::Revival);
}

void TrainBase::OnRevival() {
  // Reloads the points from the record, so maximum hit points gained through IncreaseMaxHp are
  // replaced by TrainHp. It also clears carDie and enables the collider that Die switched off.
  InitTrain(false);
  Trigger("revival");
  for (SupportBase* support : GetSupportActive()) support->canShoot = true;
  Play(fxPwHp.Get());
  EventDispatcherExtension::PostEvent(this, EventID::RUN_SKILL2);
}

void TrainBase::AnimGoOutStation(std::function<void(int)> actionOut) {
  Sound1(Sound::car_start);
  Play(fxStart.Get());
  Trigger("Run");
  // Stored in a member that both station drives share; the completion calls whatever it holds by
  // then, so a newer drive's action replaces an older one.
  actionAnim = std::move(actionOut);
  Extentions::StartDelayAction(this, kHornDelaySeconds, [] { Sound1(Sound::coi_xe); });
  engine::Transform* stop = point_start_level.Get();
  // Without a stop point there is no move, and the action is not called.
  if (!stop) return;
  engine::Tweens::Move(transform(), stop->position(), kDriveOutSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] {
        Sound1(Sound::car_stop);
        Trigger("Stop");
        // The action receives 2 from this drive and 3 from AnimGoInStation, so one handler can
        // tell them apart.
        if (actionAnim) actionAnim(2);
      });
}

void TrainBase::AnimGoInStation(std::function<void(int)> actionIn) {
  // Stops the gun's clock and aiming as soon as the drive begins. Neither drive sets it back to
  // true, so that is left to the caller.
  DynamicValue::canShoot = false;
  actionAnim = std::move(actionIn);
  Sound1(Sound::in_station);
  engine::Transform* stop = point_fix_train.Get();
  if (!stop) return;
  engine::Tweens::Move(transform(), stop->position(), kDriveInSeconds)
      .SetEase(engine::Ease::OutCubic)
      .OnComplete([this] {
        Play(fxStart.Get());
        Sound1(Sound::car_stop);
        Trigger("Stop");
        if (actionAnim) actionAnim(3);
      });
}

void TrainBase::FixAnim() {
  engine::SkeletonAnimation* fix = animFix.Get();
  if (!fix) return;
  engine::TrackEntry entry = fix->state().SetAnimation(0, "animation", false);
  engine::Ref<TrainBase> self(this);
  // The heal waits for the end of the animation and goes through IncreaseHp, so the bar, fires and
  // skin follow it.
  entry.OnComplete([self](engine::TrackEntry) {
    TrainBase* train = self.Get();
    if (!train) return;
    if (auto* f = train->animFix.Get()) f->gameObject()->SetActive(false);
    Sound1(Sound::train_booster);
    train->IncreaseHp(StaticValue::healing_amount);
  });
}

void TrainBase::OpenCloseDoorRun() {
  Trigger("open_door_run");
  // The sound is timed by a fixed delay, not by an event in the animation, so a change to the
  // door's timing needs the constant changed too.
  Extentions::StartDelayAction(this, kDoorRunSoundSeconds, [] { Sound1(Sound::close_door_car, 3.f); });
}

void TrainBase::OpenCloseDoorIdle() {
  Trigger("open_door_idle");
  Extentions::StartDelayAction(this, kDoorIdleSoundSeconds, [] { Sound1(Sound::close_door_car, 3.f); });
}
