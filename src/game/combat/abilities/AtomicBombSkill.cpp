/*
 * Runs the bomb strike as a chain of timed callbacks. RunSkill starts the plane's path tween, a
 * waypoint of that tween starts the bomb's fall, the end of the fall starts the explosion clip,
 * and an event inside the clip calls Boom, which deals the damage. Each link holds a Ref to the
 * skill and tests it before use, because the object may be gone when the callback arrives. Start
 * must have filled path before a flight can follow it.
 */
#include "game/combat/abilities/AtomicBombSkill.h"

#include <vector>

#include "engine/animation/AnimationState.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/animation/TrackEntry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundsManager.h"
#include "game/combat/DamageLedger.h"
#include "game/combat/enemies/ActiveEnemies.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/core/EventDispatcher.h"
#include "game/util/Extentions.h"
#include "game/util/SetActive.h"
#include "game/util/StressReceiver.h"

void AtomicBombSkill::Start() {
  SetActive(plane, false);
  SetActive(bomb, false);
  path.clear();
  if (engine::Transform* root = rootPath.Get())
    for (engine::Transform* point : root->children()) path.push_back(point->position());
  // The first bomb of a fight finds room made: its skeletons' entries and listeners, its list.
  for (engine::SkeletonAnimation* sk : {skeletonAnimation.Get(), fxBomExplosionkeleton.Get()})
    if (sk && sk->valid()) sk->state().Reserve(kSkeletonEntriesReserved, kSkeletonListenersReserved);
  targets_.reserve(kTargetsReserved);
}

void AtomicBombSkill::OnActive() {
  EventDispatcher::Instance()->RegisterListener(EventID::RUN_SKILL,
                                                EventListener::Bind<&AtomicBombSkill::RunSkill>(this));
}

void AtomicBombSkill::OnDeactive() {
  // The Bind expression must match the one in OnActive, or the dispatcher cannot find the listener
  // to remove. Without a dispatcher there is no registration to undo.
  if (EventDispatcher::Exists())
    EventDispatcher::Instance()->RemoveListener(EventID::RUN_SKILL,
                                                EventListener::Bind<&AtomicBombSkill::RunSkill>(this));
}

void AtomicBombSkill::RunSkill(engine::Component*, void*) {
  engine::GameObject* planeObject = plane.Get();
  if (!planeObject) return;
  planeObject->SetActive(true);
  if (auto* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, run, true);
  engine::Transform* root = rootPath.Get();
  // Puts the plane on the first point before the tween starts, since an earlier flight left it at
  // the end of the path.
  if (root && root->childCount() > 0) planeObject->transform()->SetPosition(root->GetChild(0)->position());
  SoundsManager::Instance()->PlaySound(Sound::plane, 1.5f);

  engine::Ref<AtomicBombSkill> self(this);
  engine::Tweens::Path(planeObject->transform(), path, kFlightSeconds, engine::PathType::CatmullRom, kPathResolution)
      .OnWaypointChange([self](int index) {
        if (AtomicBombSkill* skill = self.Get()) skill->OnWaypoint(index);
      })
      .OnComplete([self] {
        AtomicBombSkill* skill = self.Get();
        if (!skill) return;
        SetActive(skill->plane, false);
        skill->OnEndSkill();
      });
}

void AtomicBombSkill::OnWaypoint(int index) {
  // Waypoints count from 0, so index 2 goes with the third child of rootPath; the other indexes
  // pass without effect.
  if (index != kDropWaypoint) return;
  engine::GameObject* bombObject = bomb.Get();
  if (!bombObject) return;
  bombObject->SetActive(true);
  engine::Transform* root = rootPath.Get();
  if (auto* p = plane.Get(); p && root && root->childCount() > kDropWaypoint)
    p->transform()->SetPosition(root->GetChild(kDropWaypoint)->position());
  const engine::Transform* target = targetBomb.Get();
  // With no target set the bomb moves to where it already is, so the fall still takes 0.7 s and
  // the explosion still follows.
  const engine::Vector3 end = target ? target->position() : bombObject->transform()->position();
  engine::Ref<AtomicBombSkill> self(this);
  engine::Tweens::Move(bombObject->transform(), end, kBombFallSeconds).SetEase(engine::Ease::Linear).OnComplete([self] {
    if (AtomicBombSkill* skill = self.Get()) skill->OnBombLanded();
  });
}

void AtomicBombSkill::OnBombLanded() {
  engine::Ref<AtomicBombSkill> self(this);
  // Queued before the explosion is looked up, so the bomb is hidden again even when no explosion
  // skeleton is set.
  Extentions::StartDelayAction(this, kBombResetSeconds, [self] {
    AtomicBombSkill* skill = self.Get();
    if (!skill) return;
    if (auto* b = skill->bomb.Get()) {
      if (auto* start = skill->startBomb.Get()) b->transform()->SetPosition(start->position());
      b->SetActive(false);
    }
  });
  engine::SkeletonAnimation* explosion = fxBomExplosionkeleton.Get();
  if (!explosion) return;
  explosion->gameObject()->SetActive(true);
  engine::TrackEntry entry = explosion->state().SetAnimation(0, fxBomExplosion, false);
  // At 1.5 a clip of 3 s ends after 2 s, and its events come earlier by the same factor.
  entry.SetTimeScale(kExplosionSpeed);
  entry.OnEvent([self](engine::TrackEntry, const engine::AnimationEventKey& key) {
    AtomicBombSkill* skill = self.Get();
    if (skill && key.name == skill->targetEventName) skill->Boom();
  });
  entry.OnComplete([self](engine::TrackEntry) {
    if (AtomicBombSkill* skill = self.Get())
      if (auto* fx = skill->fxBomExplosionkeleton.Get()) fx->gameObject()->SetActive(false);
  });
}

void AtomicBombSkill::Boom() {
  // Shake and sound need a StressReceiver in the scene; the damage below does not.
  if (auto* receiver = engine::FindObjectOfType<StressReceiver>()) {
    receiver->InduceStress(1.f);
    SoundsManager::Instance()->PlaySound(Sound::nuke_boom, 1.5f);
  }
  // Gathered first: a hit may kill an enemy and change what the scene holds.
  // The enabled enemies in the order the objects were made, as a scene walk finds them.
  const std::vector<EnemyBase*>& active = ActiveEnemies::Current().enemies();
  // Refills the member list within the room reserved in Start, so up to 256 enemies cost no
  // allocation here.
  targets_.assign(active.begin(), active.end());
  // Stays in scope for the whole loop, so each hit falls under the source picked from skillType.
  const DamageLedger::By by(skillType == SkillType::Skill_1 ? DamageSource::skill_1 : DamageSource::skill_2);
  for (EnemyBase* enemy : targets_) {
    engine::Ref<EnemyBase> alive(enemy);
    if (alive && enemy->isActiveAndEnabled() && enemy->IsAlive()) enemy->OnTakeDame(damage, false);
  }
}
