#pragma once
// The rating request the run shows after some wins: five stars lit up to the one tapped, the
// store page, and a close. Freezes the game while shown; the star count is not kept.

#include <vector>

#include "engine/core/Object.h"
#include "game/ui/shell/View.h"

namespace engine {
class UIButton;
}

class StarBtn;
class UiAnimation;

class PopUpRate : public View {
 public:
  engine::Ref<UiAnimation> anim;
  std::vector<engine::Ref<StarBtn>> stars;
  engine::Ref<engine::UIButton> btnRate;
  engine::Ref<engine::UIButton> btnClose;

  void OnEnable() override;
  void OnDisable() override;

  void InitStar();
  void IntHaldelOnClickStar(int indexStar);
  void BackBtn();
  void RateUs();
};
