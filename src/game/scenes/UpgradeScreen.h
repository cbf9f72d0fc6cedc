#pragma once
// Builds the upgrade menu under the UI root, inactive, on the 1920 x 1080 reference canvas: the gun
// page on the left, the train page on the right, the balances and the tutorial overlay above both;
// each page's bursts (GunPage/fxUpgrade, GunPage/fxAwake, TrainPage/fxUpgrade) sit over its picture.
// Button paths below the UI root, for the bot:
//   UpgradeMenu/Panel/btnBack
//   UpgradeMenu/Panel/GunPage/btnSelectGun1 .. btnSelectGun3, UpgradeMenu/Panel/GunPage/btnEquipp,
//   UpgradeMenu/Panel/GunPage/btnUpgrade, UpgradeMenu/Panel/GunPage/btnAwake, UpgradeMenu/Panel/GunPage/btnUnlock
//   UpgradeMenu/Panel/TrainPage/btnUpgradeAtk, UpgradeMenu/Panel/TrainPage/btnAwakeAtk,
//   UpgradeMenu/Panel/TrainPage/btnUpgradeHP, UpgradeMenu/Panel/TrainPage/btnAwakeHp,
//   UpgradeMenu/Panel/TrainPage/btnUnlockCar2
//   UpgradeMenu/Panel/tutorialPanel/btnStep1 .. btnStep4

namespace engine {
class Transform;
}
class UpgradeMenu;

UpgradeMenu* BuildUpgradeMenu(engine::Transform* uiRoot);
