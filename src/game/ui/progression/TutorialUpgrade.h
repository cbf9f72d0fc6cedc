#pragma once
// The four-step overlay over the upgrade menu while "TutorialUpgradeKey" is -1: each step points
// at one button and its press gives that step for free (a gun level, a train attack level, a
// train hit-point level); the fourth step stores the key as 1 and closes the overlay. Between
// steps the dimming panel fades out in 0.2 s and back to 0.8 in 0.5 s, on game time.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class UIImage;
}  // namespace engine

class GunUpgradeUI;
class TrainUpgradeUI;

class TutorialUpgrade : public engine::Behaviour {
 public:
  static constexpr float kFirstStepDelaySeconds = 0.2f;
  static constexpr float kFadeOutSeconds = 0.2f;
  static constexpr float kFadeInSeconds = 0.5f;
  static constexpr float kPanelAlpha = 0.8f;

  engine::Ref<engine::GameObject> btnStep1, btnStep2, btnStep3, btnStep4;
  engine::Ref<engine::UIImage> panel;  // found on this object when empty
  // The pages whose free tutorial steps the step buttons give.
  engine::Ref<GunUpgradeUI> gunPage;
  engine::Ref<TrainUpgradeUI> trainPage;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Step1() { ShowStep(1); }
  void Step2() { ShowStep(2); }
  void Step3() { ShowStep(3); }
  void Step4() { ShowStep(4); }
  void BtnStep1();
  void BtnStep2();
  void BtnStep3();
  void BtnStep4();

  // 0 before the first step shows.
  int step() const { return step_; }

 private:
  void ShowStep(int step);
  void FadeTo(int next);
  void Wire(bool on);
  int step_ = 0;
};
