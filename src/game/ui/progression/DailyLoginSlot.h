#pragma once
// One day of the seven-day calendar: its label, today's highlight, the claimed tick and the
// re-claim marker of a missed day. Today's reward is claimed by a tap; a missed day's after a
// rewarded ad ("checkin_back"); a future day cannot be tapped. Writes "Day_{n}_claimed" and
// "HasClaimToDay"; the menu's callback pays the reward.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/ui/progression/DailyRewardType.h"

namespace engine {
class GameObject;
class ParticleEffect;
class UIButton;
class UIText;
}  // namespace engine

class DailyLoginSlot : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> panelCurrentDay;
  engine::Ref<engine::GameObject> iconCheck;
  engine::Ref<engine::GameObject> reClaim;
  engine::Ref<engine::UIText> txtDayName;
  int dayNum = 1;
  engine::Ref<engine::UIButton> btn;
  std::function<void(int)> btnAction;
  engine::Ref<engine::ParticleEffect> fxClaim;
  DailyRewardType dayType = DailyRewardType::future_day;

  void OnEnable() override;
  void OnDisable() override;

  void InitDailyBtn(std::function<void(int)> callback, DailyRewardType type);
  void OnclickBtn();
  void OnClaim(int);
  bool HasClaimRw() const;
  void OnPassRw();
  void OnCurrentDay();
  void OnFutureDay();
};
