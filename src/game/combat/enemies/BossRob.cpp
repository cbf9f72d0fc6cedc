/*
 * Death runs in two halves. Die pays out, frees the pet and starts a timer; Despawn, run by that
 * timer, reports the kill before the base returns the body. Die does not go through
 * EnemyBase::Die, which would post ENEMY_DIE at once.
 */
#include "game/combat/enemies/BossRob.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/scheduler/InvokeTimers.h"
#include "game/combat/allies/PetBase.h"
#include "game/core/EventDispatcherExtension.h"

void BossRob::Die() {
  PayRewardsTwice();
  if (!petTemplate.empty()) {
    engine::GameObject* pet = engine::Prefabs::Instantiate(petTemplate);
    PetBase* freed = pet ? pet->GetComponent<PetBase>() : nullptr;
    if (freed) {
      pet->transform()->SetPosition(transform()->position() + engine::Vector3(0.f, 0.f, kPetOffsetZ));
      pet->transform()->SetRotation(engine::Quaternions::identity);
      freed->Init(PetType::Cat_1);
    } else {
      engine::Debug::LogError("boss '{}': pet template '{}' has no PetBase", gameObject()->name(), petTemplate);
      // An instance without the component is destroyed so that it does not stay in the scene; when
      // instantiation itself failed, there is only the log line.
      if (pet) engine::Destroy(pet);
    }
  }
  Trigger("Dead");
  DropExpGem();
  engine::Invoke(this, kDespawnCall, kDespawnAfterDeathSeconds, [this] { Despawn(); });
}

void BossRob::Despawn() {
  // The phase counts this kill only now, once the pet has had time to run aboard.
  EventDispatcherExtension::PostEvent(this, EventID::ENEMY_DIE);
  EnemyMele::Despawn();
}
