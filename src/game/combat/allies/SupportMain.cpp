/*
 * Moves the gunner on and off the train and plays its clips. Both path methods store the callback
 * first, fill the list that NewSteps returns and call RunNewSteps last, once the list is complete.
 */
#include "game/combat/allies/SupportMain.h"

#include <vector>

#include "engine/core/Transform.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/DynamicValue.h"

void SupportMain::Init(SupportType /*type*/) {}

void SupportMain::AnimGoOnTrain(std::function<void(int)> callback, bool /*isCarRun*/) {
  StoreCallback(std::move(callback));
  MoveAnim();
  std::vector<Step>& steps = NewSteps();
  AddClimbAboardSteps(steps);
  steps.insert(steps.end(), {Do([this] {
                               Turn(true);
                               MoveAnim();
                             }),
                             WalkStep(6), Do([this] {
                               IdleAmin();
                               FinishPath(0);
                             })});
  RunNewSteps();
}

void SupportMain::AnimGoOffTrain(std::function<void(int)> callback) {
  Turn(false);
  StoreCallback(std::move(callback));
  MoveAnim();
  std::vector<Step>& steps = NewSteps();
  steps.insert(steps.end(), {WalkStep(5), Do([this] {
                               Turn(true);
                               JumpAnim();
                             })});
  AddClimbDownSteps(steps);
  steps.insert(steps.end(), {WalkStep(0), ArriveStep(1)});
  RunNewSteps();
}

void SupportMain::HitFallAmin() {
  // The flag is static, so it affects every reader at once; it goes down before the clip starts
  // and comes back in the callback given to PlayOnce.
  DynamicValue::canShoot = false;
  PlayOnce(0, hit_fall, kHitFallSpeed, [](engine::TrackEntry) { DynamicValue::canShoot = true; });
}

void SupportMain::OnContact(engine::Collider* /*other*/) {}

void SupportMain::OnEndTurn(engine::Component* /*sender*/, void* /*data*/) {}

void SupportMain::AttackAnim() { PlayOnce(0, shoot, 1.f, nullptr); }

// Null without a train or without its posMain, so callers have to test the result.
engine::Transform* SupportMain::PathRoot() const {
  TrainBase* t = train.Get();
  return t ? t->posMain.Get() : nullptr;
}
