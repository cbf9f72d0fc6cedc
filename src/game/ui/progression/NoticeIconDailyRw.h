#pragma once
// The dot on the home screen's calendar button: shown while a day of the running week up to today
// is unclaimed. Evaluated each time the button is shown; reads "startDailyRw" and the claimed
// keys, and today from WorldTimeAPI (the device's date without network time).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class NoticeIconDailyRw : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> noti;

  void OnEnable() override;
  static bool RewardWaiting(int today);
};
