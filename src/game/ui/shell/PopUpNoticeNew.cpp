#include "game/ui/shell/PopUpNoticeNew.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIText.h"
#include "game/core/EventDispatcherExtension.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
  if (object) object->SetActive(value);
}
}  // namespace

void PopUpNoticeNew::Init(const std::string& contain, RewardType rewardType) {
  if (rewardType == RewardType::none) {
    SetActive(panelText, true);
    SetActive(panelReward, false);
    if (textCotain) textCotain->text = contain;
  } else {
    SetActive(panelText, false);
    SetActive(panelReward, true);
    // An earlier reward may have left its picture on.
    SetActive(gun2, false);
    SetActive(gun3, false);
    SetActive(char3, false);
    SetActive(car2, false);
    switch (rewardType) {
      case RewardType::gun2:
        SetActive(gun2, true);
        break;
      case RewardType::gun3:
        SetActive(gun3, true);
        break;
      case RewardType::char3:
        SetActive(char3, true);
        break;
      case RewardType::car2:
        SetActive(car2, true);
        break;
      case RewardType::none:
        break;
    }
  }
  EventDispatcherExtension::PostEvent(this, EventID::CHANGE_COIN);
}

void PopUpNoticeNew::ClosePopup() { gameObject()->SetActive(false); }
