#pragma once
// A plain message screen that freezes the game while shown and closes (after its exit
// animation) back to the previous screen; the back key closes it too.

#include <string>

#include "engine/core/Object.h"
#include "game/ui/shell/View.h"

namespace engine {
class UIButton;
class UIText;
}  // namespace engine

class UiAnimation;

class PopUpNotice : public View {
 public:
  engine::Ref<UiAnimation> anim;
  engine::Ref<engine::UIText> contentTxt;
  engine::Ref<engine::UIButton> btnClose;

  void OnEnable() override;
  void OnDisable() override;

  void InitNotice(const std::string& content);
  void BackBtn();
};
