// The seven-day calendar as the play scene builds it: the automatic opening's rules, the week's
// days against today, the seven rewards, a missed day claimed after an ad, the home screen's dot
// and its calendar button without network time.

#include <gtest/gtest.h>

#include "UpgradeTestKit.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFind.h"
#include "game/data/SettingsKeys.h"
#include "game/services/WorldTimeAPI.h"
#include "game/ui/progression/DailyLoginSlot.h"
#include "game/ui/progression/DailyRewardMenu.h"
#include "game/ui/progression/NoticeIconDailyRw.h"
#include "game/ui/progression/RewardMenu.h"
#include "game/ui/shell/MainMenu.h"

namespace {

// Runs the calendar through its real widgets, found by path, with a network clock whose date the
// tests set by hand. Today fixes the date, then the calendar is opened either by the automatic
// check gm->DailyReWard() or directly with Open, and the outcome is read from GameData::userData,
// SettingsKeys and the widgets. The week counts from the day of year stored in startDailyRw: with
// 100 stored, 102 is day 102 - 100 + 1 = 3. Claims and the start day carry over between the steps
// of a test, so the order of the steps matters.
constexpr const char* kDays = "DailyRewardMenu/Panel/Days/";

class DailyRewardsTest : public progression_test::ProgressionScreenTest {
 protected:
  void SetUp() override {
    ProgressionScreenTest::SetUp();
    // The base SetUp has to come first, since it prepares the engine and builds the screens; Today
    // then rewrites the fields of this one clock.
    clock = engine.CreateGameObject("WorldTimeAPI")->AddComponent<WorldTimeAPI>();
  }
  // Network time loaded (or not), on that day of 2023.
  void Today(int dayOfYear, bool loaded = true) {
    clock->IsTimeLodaed = loaded;
    // Day 1 is 1 January, hence the minus one: 100 adds 99 days and gives 10 April 2023. Noon
    // keeps the date half a day away from either midnight.
    clock->_currentDateTime = *WorldTimeAPI::ParseDateTime("2023-01-01T12:00:00") + std::chrono::days(dayOfYear - 1);
    // A failed ASSERT here leaves only Today, so the calling test would still run on.
    ASSERT_EQ(clock->DayOfYear(), dayOfYear);
  }
  DailyRewardMenu* Calendar() { return ui->CurrentView<DailyRewardMenu>(); }
  std::string Day(int n) { return std::string(kDays) + "day" + std::to_string(n); }
  // How many times the automatic check opened the calendar over the days given.
  int AutoOpensOn(std::initializer_list<int> days) {
    int opened = 0;
    for (int day : days) {
      Today(day);
      // Home comes to the front before each check, because Calendar() looks at the current view
      // and a calendar left open from the day before would be counted again.
      ui->Show<MainMenu>(false, false);
      gm->DailyReWard();
      if (Calendar()) ++opened;
    }
    return opened;
  }
  WorldTimeAPI* clock = nullptr;
};

TEST_F(DailyRewardsTest, AutomaticOpeningRules) {
  Today(100, false);
  gm->DailyReWard();  // no network time: nothing at all
  EXPECT_EQ(Calendar(), nullptr);
  // Without network time no start day is stored, so the seven days have not begun to run.
  EXPECT_FALSE(SettingsKeys::startDailyRw.Exists());

  EXPECT_EQ(AutoOpensOn({100}), 1);
  EXPECT_EQ(SettingsKeys::startDailyRw.Get(), 100);
  ASSERT_TRUE(Press(Day(1)));  // today's reward
  // The claim is stamped with its day of year, 100, not with its place in the week.
  EXPECT_EQ(SettingsKeys::HasClaimToDay.Get(), 100);
  // The same day again (a restart) does not open it; nor a date before the week's start.
  EXPECT_EQ(AutoOpensOn({100, 99}), 0);
  // Day 101 is the second of the week and the last claim is stamped 100, so a reward waits again.
  EXPECT_EQ(AutoOpensOn({101}), 1);
  // Past the week it closes for good.
  EXPECT_EQ(AutoOpensOn({107}), 0);
  // The week that began on 100 ends on 106, so 107 is its eighth day and sets the closing flag.
  // Day 102 lies inside the week with rewards unclaimed, yet the flag keeps the calendar shut.
  EXPECT_EQ(SettingsKeys::hasShowDailyRw.Get(), 1);
  EXPECT_EQ(AutoOpensOn({102}), 0);
}

TEST_F(DailyRewardsTest, DaysStandAgainstTodayAndAMissedDayIsClaimedAfterAnAd) {
  Today(100);
  Open<DailyRewardMenu>();
  EXPECT_EQ(TextAt("DailyRewardMenu/Panel/Title"), "Daily Login Rewards  <color=#f6e19c>1 </color>/ 7");
  EXPECT_EQ(TextAt(Day(1) + "/txtDayName"), "Today");
  // The slots count from zero, so burst(1) reads dailysRw[0]. It goes through the current view and
  // may be called only while the calendar is open.
  const auto burst = [&](int day) { return Calendar()->dailysRw[day - 1]->fxClaim.Get(); };
  ASSERT_NE(burst(1), nullptr);
  EXPECT_FALSE(burst(1)->IsPlaying()) << "still until a claim";
  ASSERT_TRUE(Press(Day(1)));
  EXPECT_EQ(GameData::userData.coin, 200);
  EXPECT_TRUE(Visible(Day(1) + "/iconCheck"));
  EXPECT_TRUE(burst(1)->IsPlaying()) << "the claimed day bursts";
  engine::Vector2 tick[4];
  // Corners 0 and 2 lie diagonally opposite, so their mean is the centre of the tick.
  ASSERT_TRUE(engine::FindWidget<engine::RectTransform>(uiRoot, Day(1) + "/iconCheck")->GetScreenCorners(tick));
  EXPECT_NEAR(burst(1)->transform()->position().x, (tick[0].x + tick[2].x) / 2.f, 1.f) << "over the day's tick";
  EXPECT_NEAR(burst(1)->transform()->position().y, (tick[0].y + tick[2].y) / 2.f, 1.f);
  EXPECT_FALSE(Press(Day(1)));  // claimed: not clickable
  EXPECT_FALSE(Press(Day(2)));  // a future day
  EXPECT_FALSE(burst(2)->IsPlaying());
  ui->GoBack();

  // Day 1 was claimed and day 2 passed by: day 3 is now today, day 2 offers its reclaim and day 1
  // does not.
  Today(102);
  Open<DailyRewardMenu>();
  EXPECT_EQ(TextAt("DailyRewardMenu/Panel/Title"), "Daily Login Rewards  <color=#f6e19c>3 </color>/ 7");
  EXPECT_EQ(TextAt(Day(2) + "/txtDayName"), "Day 2");
  EXPECT_TRUE(Visible(Day(2) + "/reClaim"));
  EXPECT_FALSE(Visible(Day(1) + "/reClaim"));
  EXPECT_TRUE(Visible(Day(3) + "/panelCurrentDay"));
  ASSERT_TRUE(Press(Day(2)));
  EXPECT_EQ(mediation->rewarded.back(), "checkin_back");
  // The press only asks for the ad; the 10 pet coins and the burst follow once Watch() has run.
  EXPECT_EQ(GameData::userData.petCoin, 0);
  EXPECT_FALSE(burst(2)->IsPlaying()) << "not before the ad pays";
  Watch();
  EXPECT_EQ(GameData::userData.petCoin, 10);
  EXPECT_TRUE(burst(2)->IsPlaying());
  EXPECT_FALSE(Visible(Day(2) + "/reClaim"));
  EXPECT_TRUE(SettingsKeys::DayClaimed(2).Exists());
  ui->GoBack();

  // By the count this is day 8, but the title and the "Today" label stop at 7; opening by hand
  // still works after the week.
  Today(107);
  Open<DailyRewardMenu>();
  EXPECT_EQ(TextAt("DailyRewardMenu/Panel/Title"), "Daily Login Rewards  <color=#f6e19c>7 </color>/ 7");
  EXPECT_EQ(TextAt(Day(7) + "/txtDayName"), "Today");
}

TEST_F(DailyRewardsTest, GunAndCarDaysGiveTheItemOrGoldWhenOwned) {
  Today(100);
  Open<DailyRewardMenu>();
  DailyRewardMenu* menu = Calendar();
  // Calling the claim directly passes by the slot's own state, so day 3 can be claimed on day 1 of
  // the week, and claimed twice.
  menu->OnClaimDailyRw(3);
  EXPECT_TRUE(GameData::userData.CheckUnlockGun(GunType::Type_3));
  EXPECT_EQ(GameData::userData.GunEquipped()->GunData.GunType, GunType::Type_3);
  ASSERT_NE(ui->CurrentView<RewardMenu>(), nullptr);
  EXPECT_EQ(ui->CurrentView<RewardMenu>()->m_rewardType, RewardType::gun3);
  ASSERT_TRUE(Press("RewardMenu/Panel/btnClaim"));
  Run(0.5f);
  ASSERT_EQ(Calendar(), menu);  // back to the calendar

  menu->OnClaimDailyRw(3);
  EXPECT_EQ(GameData::userData.coin, 500);
  EXPECT_EQ(NoticeText(), "Extra gold for your purchased the Gatling gun \n 500 g");
  menu->OnClaimDailyRw(7);
  EXPECT_EQ(GameData::userData.Train.TrainType, TrainType::Type_2);
  ASSERT_TRUE(Press("RewardMenu/Panel/btnClaim"));
  Run(0.5f);
  menu->OnClaimDailyRw(7);
  // The 500 for the gun are still there: 500 + 3000 = 3500.
  EXPECT_EQ(GameData::userData.coin, 3500);
  EXPECT_EQ(NoticeText(), "Extra gold for your purchased the Combat Car \n 3000 g");
  struct Case {
    int day, coins, petCoins;
  };
  for (const Case& c : {Case{1, 200, 0}, Case{2, 0, 10}, Case{4, 500, 0}, Case{5, 0, 20}, Case{6, 1000, 0}}) {
    // Earlier claims have already filled the balance, so each case is measured as a difference.
    const int coins = GameData::userData.coin, pets = GameData::userData.petCoin;
    menu->OnClaimDailyRw(c.day);
    EXPECT_EQ(GameData::userData.coin - coins, c.coins) << c.day;
    EXPECT_EQ(GameData::userData.petCoin - pets, c.petCoins) << c.day;
  }
}

TEST_F(DailyRewardsTest, HomeDotAndTheCalendarButtonWithoutNetworkTime) {
  Today(100, false);
  ui->Show<MainMenu>(true, false);
  EXPECT_TRUE(Visible("MainMenu/btnDaily/noti"));  // the device's date: day 1 waits
  ASSERT_TRUE(Press("MainMenu/btnDaily"));
  EXPECT_EQ(NoticeText(), "Not connected to the server!");
  EXPECT_NE(ui->CurrentView<MainMenu>(), nullptr);

  // With all seven days claimed the dot stays off on day 1, on day 7 (106) and long after the week
  // (120).
  SettingsKeys::startDailyRw.Set(100);
  for (int day = 1; day <= 7; ++day) SettingsKeys::DayClaimed(day).Set(1);
  for (int today : {100, 106, 120}) EXPECT_FALSE(NoticeIconDailyRw::RewardWaiting(today)) << today;
  // Day 3 falls on 102: on 101 it is still to come, on 102 it waits.
  SettingsKeys::DayClaimed(3).Delete();
  EXPECT_FALSE(NoticeIconDailyRw::RewardWaiting(101));
  EXPECT_TRUE(NoticeIconDailyRw::RewardWaiting(102));
  EXPECT_FALSE(NoticeIconDailyRw::RewardWaiting(40));  // a new year

  Today(100);
  // The notice from the refused press is still up and is closed before the button is tried again.
  ASSERT_TRUE(Press("PopUpNoticeNew/btnClose"));
  ASSERT_TRUE(Press("MainMenu/btnDaily"));
  EXPECT_NE(Calendar(), nullptr);
}

}  // namespace
