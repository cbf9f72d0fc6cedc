/*
 * Plays a freed pet's boarding run as a chain of tweens on its transform, where the completion of
 * one starts the next and the last collects the pet. Init dresses the skeleton and starts the run
 * at once, so the train should be known by then; without it each point falls back to the pet's own
 * position. Disabling the pet kills the tween under way, and with it the rest of the chain.
 */
#include "game/combat/allies/PetBase.h"

#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/TrackEntry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/GameManager.h"
#include "game/data/UnitData.h"

namespace {
constexpr int kPathResolution = 10;
}

void PetBase::Awake() {
  if (!skeletonAnimation) skeletonAnimation = gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true);
  if (!train) {
    if (GameManager* gm = GameManager::Instance()) train = gm->trainBase;
  }
}

void PetBase::OnDisable() {
  if (engine::SkeletonAnimation* sk = skeletonAnimation.Get(); sk && sk->valid()) sk->state().ClearTracks();
  engine::Tweens::Kill(transform());
}

void PetBase::Init(PetType type) {
  petType = type;
  if (const PetUnit* unit = UnitData::Instance()->GetDataPet(type)) {
    if (engine::SkeletonAnimation* sk = skeletonAnimation.Get()) {
      sk->SetSkin(unit->skeletonSkin);
      // Slots keep the attachments they already show when the skin changes; resetting them brings
      // in those of the new skin.
      sk->SetSlotsToSetupPose();
    }
  }
  AnimGoOnTrain();
}

void PetBase::AnimGoOnTrain() {
  // Both helpers are captured by value in the callbacks below, because this function returns long
  // before the later legs start. Each leg reads its points only when it begins.
  auto jump = [this](int a, int b, std::function<void()> then) {
    const engine::Vector3 end = PathPoint(b);
    engine::Tweens::Path(transform(), {PathPoint(a), end}, GetTimeMove(end), engine::PathType::CatmullRom,
                         kPathResolution)
        .OnComplete(std::move(then));
  };
  auto walk = [this](int k, std::function<void()> then) {
    const engine::Vector3 end = PathPoint(k);
    engine::Tweens::Move(transform(), end, GetTimeMove(end)).SetEase(engine::Ease::Linear).OnComplete(std::move(then));
  };
  MoveAnim();
  walk(0, [this, jump, walk] {
    if (TrainBase* t = train.Get()) t->OpenCloseDoorRun();
    JumpAnim();
    jump(1, 2, [this, jump, walk] {
      JumpAnim();
      jump(3, 4, [this, walk] {
        MoveAnim();
        walk(5, [this] { Collect(); });
      });
    });
  });
}

void PetBase::MoveAnim() {
  engine::SkeletonAnimation* sk = skeletonAnimation.Get();
  if (!sk) return;
  if (engine::TrackEntry e = sk->state().SetAnimation(0, run, true)) e.SetTimeScale(3.f);
}

void PetBase::JumpAnim() {
  engine::SkeletonAnimation* sk = skeletonAnimation.Get();
  if (!sk) return;
  if (engine::TrackEntry e = sk->state().SetAnimation(0, jump, true)) e.SetTimeScale(2.f);
}

void PetBase::Turn(bool facingLeft) {
  if (engine::SkeletonAnimation* sk = skeletonAnimation.Get()) sk->skeleton().scaleX = facingLeft ? -1.f : 1.f;
}

float PetBase::GetTimeMove(engine::Vector3 posEnd) const {
  // Straight-line time from where the pet stands now: 6 units at speed 3 take 2 s. A speed of zero
  // or less gives a duration of 0 instead of dividing by it.
  return moveSpeed > 0.f ? engine::Vectors::Distance(transform()->position(), posEnd) / moveSpeed : 0.f;
}

engine::Vector3 PetBase::PathPoint(int index) const {
  TrainBase* t = train.Get();
  engine::Transform* root = t ? t->posPet.Get() : nullptr;
  if (!root || root->childCount() == 0) return transform()->position();
  // An index past the end uses the last child: with 4 points, index 5 gives child 3.
  return root->GetChild(std::min(index, root->childCount() - 1))->position();
}

void PetBase::Collect() {
  if (GameManager* gm = GameManager::Instance()) gm->HandleGetPet();
  engine::Tweens::Kill(transform());
  engine::Destroy(gameObject());
}
