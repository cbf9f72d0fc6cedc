/*
 * Switches the notice object on when a day of the reward week has no claimed key. OnEnable hides
 * it first, then asks RewardWaiting with today's number.
 */
#include "game/ui/progression/NoticeIconDailyRw.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/data/SettingsKeys.h"
#include "game/services/WorldTimeAPI.h"
#include "game/util/SetActive.h"

void NoticeIconDailyRw::OnEnable() {
  SetActive(noti, false);
  SetActive(noti, RewardWaiting(WorldTimeAPI::Today()));
}

bool NoticeIconDailyRw::RewardWaiting(int today) {
  // With no stored start, 0 is used. Example: start 100 and today 102 give last = 3, so days 1 to
  // 3 are checked; from today 106 on, last stays 7.
  const int start = SettingsKeys::startDailyRw.Exists() ? SettingsKeys::startDailyRw.Get() : 0;
  // After a change of year today - start is negative and nothing waits.
  const int last = std::min(today - start + 1, 7);
  for (int day = 1; day <= last; ++day)
    if (!SettingsKeys::DayClaimed(day).Exists()) return true;
  return false;
}
