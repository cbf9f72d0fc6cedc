/*
 * Init picks one of two panels by the reward type: none shows the message, and any other value
 * hides it, ignores the text and leaves the picture to RewardPictures.
 */
#include "game/ui/shell/PopUpNoticeNew.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIText.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/ui/shell/RewardPictures.h"
#include "game/util/SetActive.h"

void PopUpNoticeNew::Init(const std::string& contain, RewardType rewardType) {
  if (rewardType == RewardType::none) {
    SetActive(panelText, true);
    SetActive(panelReward, false);
    if (textCotain) textCotain->text = contain;
  } else {
    SetActive(panelText, false);
    SetActive(panelReward, true);
    RewardPictures::ShowOnly(rewardType, gun2, gun3, char3, car2);
  }
  // Sits after both branches, so a plain message posts it too.
  EventDispatcherExtension::PostEvent(this, EventID::CHANGE_COIN);
}

void PopUpNoticeNew::ClosePopup() { gameObject()->SetActive(false); }
