#pragma once
// The notice overlay over every screen and outside the view history: a text panel for messages
// and a reward panel with one picture per RewardType. Posts CHANGE_COIN on every Init so that
// coin labels refresh after a reward; hears nothing.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/ui/shell/RewardType.h"

namespace engine {
class GameObject;
class UIText;
}  // namespace engine

class PopUpNoticeNew : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> panelText;
  engine::Ref<engine::GameObject> panelReward;
  engine::Ref<engine::UIText> textCotain;
  engine::Ref<engine::GameObject> gun2;
  engine::Ref<engine::GameObject> gun3;
  engine::Ref<engine::GameObject> char3;
  engine::Ref<engine::GameObject> car2;

  void Init(const std::string& contain, RewardType rewardType);
  void ClosePopup();
};
