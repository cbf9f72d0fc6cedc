#pragma once
// The instruction screen of the very first level: freezes the game while shown; its button goes
// back to the HUD. While it shows, its hand swings from side to side on real time, showing the
// drag that aims the gun.

#include "engine/core/Object.h"
#include "game/ui/shell/View.h"

namespace engine {
class Transform;
class UIButton;
}  // namespace engine

class TutorialStartMenu : public View {
 public:
  static constexpr float kHandSwing = 70.f;         // either side of where it was built
  static constexpr float kHandSwingSeconds = 0.8f;  // one way

  engine::Ref<engine::UIButton> btnOk;
  engine::Ref<engine::Transform> hand;
  float handSwing = 0.f;

  void OnEnable() override;
  void OnDisable() override;

  void BackBtn();

 private:
  float handHomeX_ = 0.f;
  bool handHomeKnown_ = false;
};
