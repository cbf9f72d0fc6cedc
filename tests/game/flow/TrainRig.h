/*
 * Assembles one train object with its parts as children and returns its TrainBase, which
 * FlowSceneTest hands to GameManager. The references are filled in by hand here, so a part that
 * the train's rules newly need has to be added here too.
 */
#pragma once
// A train as the play scene builds it, reduced to what the train's rules touch: the body's
// animator and skeleton, the health bar with floating numbers, fire, repair and bomb objects,
// the stops of the drive moves.

#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/train/HealthBar.h"
#include "game/combat/train/TrainBase.h"
#include "game/scenes/CombatPrefabs.h"

namespace flow_test {

inline TrainBase* BuildTrain(engine::Engine& engine) {
  // Comes first because the health bar below names a prefab as its floating text template.
  RegisterCombatPrefabs();
  engine::BuildScope scope(engine);
  auto* go = engine::GameObject::Create("Train");
  auto* train = go->AddComponent<TrainBase>();
  train->animator = go->AddComponent<engine::Animator>("train");
  train->skeleton = go->AddComponent<engine::SkeletonAnimation>("train");
  train->collider = go->AddComponent<engine::BoxCollider>();
  auto* bar = engine::GameObject::Create("HealthBar", go->transform())->AddComponent<HealthBar>();
  bar->atkTextTemplate = std::string(CombatPrefabNames::kTextFly);
  // The numbers' anchor is the bar's own transform, so no extra object is needed.
  bar->txtPos = bar->transform();
  train->healthBar = bar;
  train->fxFireSmall = engine::GameObject::Create("fxFireSmall", go->transform());
  train->fxFireBig = engine::GameObject::Create("fxFireBig", go->transform());
  train->fxDie = engine::GameObject::Create("fxDie", go->transform());
  train->skillShield = engine::GameObject::Create("SkillShield", go->transform());
  // The shield starts switched off, while the fire and death objects are left as created.
  train->skillShield->SetActive(false);
  train->animFix =
      engine::GameObject::Create("animFix", go->transform())->AddComponent<engine::SkeletonAnimation>("train_fix");
  train->animBsAtk2 =
      engine::GameObject::Create("animBsAtk2", go->transform())->AddComponent<engine::SkeletonAnimation>("train_bomb");
  train->gunRoot = engine::GameObject::Create("gunRoot", go->transform())->transform();
  train->supportRoot = engine::GameObject::Create("supportRoot", go->transform())->transform();
  // Both stops are created without a parent, so they keep their places while the train moves. The
  // level start is at x = 2 and the repair stop at x = -1, on either side of the origin.
  auto* start = engine::GameObject::Create("point_start_level");
  start->transform()->SetPosition({2.f, 0.f, 0.f});
  train->point_start_level = start->transform();
  auto* fix = engine::GameObject::Create("point_fix_train");
  fix->transform()->SetPosition({-1.f, 0.f, 0.f});
  train->point_fix_train = fix->transform();
  return train;
}

}  // namespace flow_test
