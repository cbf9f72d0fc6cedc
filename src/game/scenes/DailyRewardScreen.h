#pragma once
// Builds the seven-day calendar under the UI root, inactive, on the 1920 x 1080 reference canvas:
// the title, one slot per day (its reward, label, today's highlight, the claimed tick and the
// re-claim marker), each day's claim burst over its tick (Days/fxClaim1 .. fxClaim7, over every
// slot) and the back button. Button paths below the UI root, for the bot:
//   DailyRewardMenu/Panel/btnBack, DailyRewardMenu/Panel/Days/day1 .. day7

namespace engine {
class Transform;
}
class DailyRewardMenu;

DailyRewardMenu* BuildDailyRewardMenu(engine::Transform* uiRoot);
