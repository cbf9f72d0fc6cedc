#pragma once
// The revival offer: counts ten seconds of game time down to the loss and revives the train
// for a rewarded advertisement (GameManager::OnRevival, then back to the previous screen);
// "No thanks" takes the loss at once.

#include "engine/core/Object.h"
#include "game/ui/shell/View.h"

namespace engine {
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

class RevivalMenu : public View {
 public:
  engine::Ref<engine::UIImage> imgFill;
  engine::Ref<engine::UIText> timeTxt;
  engine::Ref<engine::UIButton> btnRevival;
  engine::Ref<engine::UIButton> btnNoThanks;
  const float timeWait = 10.f;
  float timeRemaining = 10.f;
  bool timerIsRunning = false;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void RevivalCar();
  // Declines the revival: the countdown stops and the level is lost now.
  void NoThanks();
  void DisplayTime(float timeToDisplay);
};
