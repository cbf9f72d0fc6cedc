// The trial popup's place: the pause menu offers it exactly when it would stay open (the bought
// character counts as owned, so the car's trial is on offer); it returns to the pause menu, which
// keeps the game frozen.

#include <gtest/gtest.h>

#include "UpgradeTestKit.h"
#include "game/data/SettingsKeys.h"
#include "game/ui/progression/PopUpTryItem.h"
#include "game/ui/shell/PauseMenu.h"

namespace {

using TryItemTest = progression_test::ProgressionScreenTest;

TEST_F(TryItemTest, PauseOffersTheTrialOnlyWhenThePopupWouldStay) {
  Open<PauseMenu>();
  EXPECT_FALSE(Visible("PauseMenu/Panel/btnTryItem"));
  ui->GoBack();

  SettingsKeys::Buy_Character.Set(1);
  Open<PauseMenu>();
  ASSERT_TRUE(Visible("PauseMenu/Panel/btnTryItem"));
  ASSERT_TRUE(Press("PauseMenu/Panel/btnTryItem"));
  ASSERT_NE(ui->CurrentView<PopUpTryItem>(), nullptr);
  engine.Tick(dt);
  ASSERT_NE(ui->CurrentView<PopUpTryItem>(), nullptr);  // it stays
  EXPECT_TRUE(Visible("PopUpTryItem/Panel/btnTryCar"));
  EXPECT_FALSE(Visible("PopUpTryItem/Panel/btnTryHero"));
  ASSERT_TRUE(Press("PopUpTryItem/Panel/btnTryCar"));
  EXPECT_EQ(mediation->rewarded.back(), "try_car");
  Watch();
  EXPECT_TRUE(DynamicValue::tryCar);
  EXPECT_FALSE(Visible("PopUpTryItem/Panel/btnTryCar"));

  ASSERT_TRUE(Press("PopUpTryItem/Panel/btnClose"));
  Run(0.5f);
  EXPECT_NE(ui->CurrentView<PauseMenu>(), nullptr);
  EXPECT_EQ(engine.timeScale(), 0.f);
}

}  // namespace
