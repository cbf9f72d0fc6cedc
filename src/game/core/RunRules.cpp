/*
 * Plain decisions computed from the arguments alone: nothing is stored between calls, so the
 * caller keeps the counters and acts on the answers.
 */
#include "game/core/RunRules.h"

namespace RunRules {

bool EndPhaseShowsInterstitial(int level, int wavesSinceAd) {
  // Tests for exactly 2 below level 15, so a count left to reach 3 gives false; the caller has to
  // restart it.
  return (level >= 5 && level <= 14 && wavesSinceAd == 2) || level >= 15;
}

bool WinShowsInterstitial(int level) {
  switch (level) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
    case 13:
    case 14:
      return true;
    default:
      return false;
  }
}

RatePrompt RatePromptAt(int level) {
  if (level == 10) return RatePrompt::Show;
  if (level == 4 || level == 6 || level == 9) return RatePrompt::Skip;
  return RatePrompt::ByChance;
}

bool ChanceShowsRatePrompt(int level, float roll) { return roll > 0.7f && level >= 11; }

LevelUnlock UnlockOnReaching(int level) {
  LevelUnlock unlock;
  if (level == 6) unlock.gun = GunType::Type_2;
  if (level == 11) unlock.support = SupportType::Type_3;
  return unlock;
}

DailyReward DailyRewardOn(int daysSinceStart, const std::function<bool(int day)>& claimed) {
  if (daysSinceStart > 6) return DailyReward::Finished;
  if (daysSinceStart < 0) return DailyReward::Nothing;
  // Day numbers start at 1 while the offset starts at 0: offset 2 asks about days 1, 2 and 3.
  for (int day = 1; day <= daysSinceStart + 1; ++day)
    if (!claimed(day)) return DailyReward::Open;
  return DailyReward::Nothing;
}

}  // namespace RunRules
