#pragma once
// Builds every screen of a play scene under the UI root, inactive, each with its fields wired,
// on a 1920 x 1080 reference canvas, plus the view manager's splash, hit flash, notice overlay and
// developer panel. Buttons are named so that a bot can press them by path below the UI root:
//   MainMenu/btnPlay, MainMenu/btnSetting, MainMenu/btnShop, MainMenu/btnSkin, MainMenu/btnUpgrade,
//   MainMenu/btnDaily, MainMenu/btnItem, MainMenu/btnMode2 (the upgrade menu's and the shop's paths are
//   in UpgradeScreen.h and ShopScreen.h, the calendar's in DailyRewardScreen.h)
//   WinMenu/btnHome, WinMenu/btnNext, WinMenu/btnUpgrade, WinMenu/btnMode2, WinMenu/Panel/btnClaim
//   LoseMenu/btnHome, LoseMenu/btnReplay, LoseMenu/btnUpgrade, LoseMenu/btnMode2, LoseMenu/Panel/btnClaim
//   RevivalMenu/btnRevival
//   PauseMenu/Panel/btnBack, PauseMenu/Panel/btnHome, PauseMenu/Panel/btnUpgrade, PauseMenu/Panel/btnTryItem,
//   PauseMenu/Panel/btnSound,
//   PauseMenu/Panel/btnBgm, PauseMenu/Panel/btnVibration, PauseMenu/Panel/btnRate
//   SettingMenu/Panel/btnBack, SettingMenu/Panel/btnSound, SettingMenu/Panel/btnBgm,
//   SettingMenu/Panel/btnVibration, SettingMenu/Panel/btnRate
//   PopUpRate/Panel/Stars/star0 .. star4, PopUpRate/Panel/btnRate, PopUpRate/Panel/btnClose
//   PopUpNotice/Panel/btnClose, TutorialStartMenu/btnOk
//   ProgessMenu/btnBack, RewardMenu/Panel/btnClaim
//   PopUpTryItem/Panel/btnTryCar, PopUpTryItem/Panel/btnTryHero, PopUpTryItem/Panel/btnClose
//   PopUpNoticeNew/btnClose
//   ToolBox/ToolGame/btnSelectLevel (reads ToolBox/ToolGame/inputLevel), ToolBox/ToolGame/btnPlusGold,
//   ToolBox/ToolGame/btnMinusGold, ToolBox/ToolGame/btnPlusCat, ToolBox/ToolGame/btnMinusCat,
//   ToolBox/ToolGame/btnRemoveAds
// Other screens join with one Build call each in BuildScreens.
// The UIManager itself sits on the UI root.

namespace engine {
class Transform;
}

void BuildScreens(engine::Transform* uiRoot);
