/*
 * Turns the shield on when RUN_SKILL2 arrives and off again through OnEndSkill once live_time has
 * passed. Three things switch together and must stay in step: the collider, the shield object and
 * the shared flag DynamicValue::car_have_shield.
 */
#include "game/combat/abilities/SkillShield.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/scheduler/Scheduler.h"
#include "game/combat/train/BulletBase.h"
#include "game/core/DynamicValue.h"
#include "game/core/EventDispatcher.h"
#include "game/util/Extentions.h"

void SkillShield::Awake() {
  skillType = SkillType::Skill_2;
  if (!animator) animator = gameObject()->GetComponent<engine::Animator>();
  if (!coll) coll = gameObject()->GetComponent<engine::Collider>();
}

void SkillShield::OnActive() {
  // Each activation starts unshielded, whatever state the scene left the object and collider in.
  if (auto* s = shield.Get()) s->SetActive(false);
  if (auto* c = coll.Get()) c->SetEnabled(false);
  EventDispatcher::Instance()->RegisterListener(EventID::RUN_SKILL2, EventListener::Bind<&SkillShield::RunSkill>(this));
}

void SkillShield::OnDeactive() {
  if (EventDispatcher::Exists())
    EventDispatcher::Instance()->RemoveListener(EventID::RUN_SKILL2, EventListener::Bind<&SkillShield::RunSkill>(this));
  // A shield switched off with its object must not leave the train invulnerable.
  if (DynamicValue::car_have_shield) OnEndSkill();
}

void SkillShield::RunSkill(engine::Component*, void*) {
  if (auto* c = coll.Get()) c->SetEnabled(true);
  DynamicValue::car_have_shield = true;
  if (auto* s = shield.Get()) s->SetActive(true);
  Extentions::StartDelayAction(this, live_time, [this] { OnEndSkill(); });
}

// Also called from OnDeactive, so it has to work before live_time has run out.
void SkillShield::OnEndSkill() {
  if (auto* c = coll.Get()) c->SetEnabled(false);
  DynamicValue::car_have_shield = false;
  if (auto* s = shield.Get()) s->SetActive(false);
}

void SkillShield::OnTriggerEnter(engine::Collider* other) {
  // Only a bullet that enters while the flag is set plays the hit animation; the bullet itself is
  // not stopped or changed here.
  if (!DynamicValue::car_have_shield || !other) return;
  if (other->gameObject()->GetComponent<BulletBase>()) BlockAtk();
}

void SkillShield::BlockAtk() {
  if (auto* a = animator.Get()) a->SetTrigger("hit");
}
