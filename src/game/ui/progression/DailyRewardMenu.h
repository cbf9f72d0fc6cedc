#pragma once
// The seven-day login calendar: the title with the day of the week, one slot per day with its
// state against today, and the seven rewards (coins and pet coins, the third gun on day 3 and the
// second car on day 7, or a large coin sum when those are owned). Reads the calendar keys and
// today from WorldTimeAPI; writes "startDailyRw"; opens RewardMenu for the gun and the car.

#include <vector>

#include "engine/core/Object.h"
#include "game/ui/shell/View.h"

namespace engine {
class UIButton;
class UIText;
}  // namespace engine

class DailyLoginSlot;
class UiAnimation;

class DailyRewardMenu : public View {
 public:
  engine::Ref<UiAnimation> UIAnim;
  std::vector<engine::Ref<DailyLoginSlot>> dailysRw;  // day 1 .. 7
  engine::Ref<engine::UIText> txtTitle;
  engine::Ref<engine::UIButton> btnBack;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void InitDailys();
  void OnClaimDailyRw(int daynum);
  void OnBackButtonClick();

  // The calendar's day index 0..6 for today, starting the week (or a new one after a change of
  // year) when needed.
  static int WeekDay(int today);

 private:
  void RewardDay1();
  void RewardDay2();
  void RewardDay3();
  void RewardDay4();
  void RewardDay5();
  void RewardDay6();
  void RewardDay7();
};
