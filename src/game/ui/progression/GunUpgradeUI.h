#pragma once
// The gun page of the upgrade menu: one of the three guns with its picture, name, attack and speed
// and two node bars, and the step its state allows: upgrade for coins (or a rewarded ad when
// short), awake for pet coins, equip, or unlock by rewarded ads counted under "ads_gun_<type>".
// Hears CHANGE_COIN while shown and posts it after each rebuild; re-arms the train when hidden.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/scheduler/Routine.h"
#include "game/data/Gun.h"
#include "game/data/GunRank.h"
#include "game/data/GunType.h"

namespace engine {
class Component;
class GameObject;
class ParticleEffect;
class Transform;
class UIText;
}  // namespace engine

class GunSelectBtn;
class SkinAnimUI;

class GunUpgradeUI : public engine::Behaviour {
 public:
  // The screen lets a gun climb to this level index at each rank, and stop at the last rank.
  static constexpr int kLastLevel = 5;
  static constexpr int kLastRank = 2;

  engine::Ref<SkinAnimUI> skeletonGun1, skeletonGun2, skeletonGun3;
  engine::Ref<engine::GameObject> btnEquipped;
  engine::Ref<engine::GameObject> btnEquipp;
  engine::Ref<engine::GameObject> btnUpgrade;
  engine::Ref<engine::GameObject> btnAwake;
  engine::Ref<engine::GameObject> btnUnlock;
  engine::Ref<engine::ParticleEffect> fxUpgrade, fxAwake;
  engine::Ref<engine::Transform> atkRootProsgess, speedRootProsgess;
  engine::Ref<GunSelectBtn> btnSelectGun1, btnSelectGun2, btnSelectGun3;
  engine::Ref<engine::UIText> price_txt;
  engine::Ref<engine::UIText> price_cat_txt;
  engine::Ref<engine::UIText> ads_txt;
  engine::Ref<engine::UIText> atkTxt, speedTxt, gunNameTxt;
  int price = 0;
  int priceCat = 0;
  engine::Ref<engine::GameObject> iconAds, iconGold;
  GunType currGunType = GunType::Type_1;
  Gun gunData;  // a copy of the record's entry for the gun shown, taken at each rebuild

  void OnEnable() override;
  void OnDisable() override;

  void InitGunUpgradeUI(GunType type);
  void ClickBtnGun1() { InitGunUpgradeUI(GunType::Type_1); }
  void ClickBtnGun2() { InitGunUpgradeUI(GunType::Type_2); }
  void ClickBtnGun3() { InitGunUpgradeUI(GunType::Type_3); }
  void UpdatePrice();
  void ChangeCoin(engine::Component* sender, void* param);
  void UpdateUIProperties(const Gun& gundata);
  SkinAnimUI* GetImgGun(GunType type);
  void GetNameGun(GunType type, GunRank rank);

  void BtnUpgrade();
  void UpgradeGun(int);
  void BtnAwake();
  void EquippGun();
  void UnlockGun();
  void OnReawadAdsGun(int);
  void BtnUpgradeTutorial();

  // The coin price of the next level and the pet-coin price of the next awake of that gun.
  static int PriceOf(const Gun& gun);
  static int PriceCatOf(const Gun& gun);
  // Node counts of the attack and speed bars.
  static int AtkNodes(GunType type, int level);
  static int SpeedNodes(GunType type, int level);

 private:
  void WireButtons(bool on);
  engine::RoutineHandle atkFill_;
  engine::RoutineHandle speedFill_;
};
