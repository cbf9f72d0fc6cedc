#pragma once
// A pet freed from a boss: wears the skin of its PetUnit record, runs along the train's posPet
// points, jumps in through the door and is collected (GameManager::HandleGetPet), then destroys
// itself. Posts no events.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/data/PetType.h"

namespace engine {
class SkeletonAnimation;
}
class TrainBase;

class PetBase : public engine::Behaviour {
 public:
  std::string run = "run";
  std::string jump = "jump";
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  PetType petType = PetType::Cat_1;
  float moveSpeed = 3.f;
  engine::Ref<TrainBase> train;

  void Awake() override;
  void OnDisable() override;

  virtual void Init(PetType type);
  void AnimGoOnTrain();
  void MoveAnim();
  void JumpAnim();
  void Turn(bool facingLeft);
  float GetTimeMove(engine::Vector3 posEnd) const;

 private:
  engine::Vector3 PathPoint(int index) const;
  void Collect();
};
