#pragma once
// The run's pure decisions, kept apart from the state machine that acts on them: when an
// interstitial plays, when the rating prompt comes up, what reaching a level unlocks, and where
// the seven-day reward stands. No state, no content, no events; GameManager calls them.

#include <functional>
#include <optional>

#include "game/data/GunType.h"
#include "game/data/SupportType.h"

namespace RunRules {

// At an end of phase, with `wavesSinceAd` counting this one: every second wave from level 5 to
// 14, every wave from 15 on (normal mode only; the caller checks the mode).
bool EndPhaseShowsInterstitial(int level, int wavesSinceAd);
// At a win, by the level just won.
bool WinShowsInterstitial(int level);

// The rating prompt at the end of a run, by the level reached: always at 10, never at 4, 6 and 9;
// elsewhere a chance is drawn (ChanceShowsRatePrompt), which only shows it from level 11 on.
enum class RatePrompt { Show, Skip, ByChance };
RatePrompt RatePromptAt(int level);
// `roll` is a draw in 0..1.
bool ChanceShowsRatePrompt(int level, float roll);

// What reaching `level` by a win gives: the second gun at 6, the third support at 11 (each only
// when the player does not have it yet; the caller checks).
struct LevelUnlock {
  std::optional<GunType> gun;
  std::optional<SupportType> support;
};
LevelUnlock UnlockOnReaching(int level);

// The seven-day reward on day `daysSinceStart` (0 = the day it started): Finished after the
// seventh day, Open while any day up to today's is unclaimed, Nothing otherwise (also when the
// clock says a day before the start).
enum class DailyReward { Nothing, Open, Finished };
DailyReward DailyRewardOn(int daysSinceStart, const std::function<bool(int day)>& claimed);

}  // namespace RunRules
