#pragma once
// The train page of the upgrade menu: the train's picture, name, attack and hit points with a node
// bar each, and the two tracks from level 1 to 15: coin steps (a rewarded ad when short), awake
// steps out of levels 6 and 11 for pet coins, and the second car after the rewarded ads counted
// under "ads_buy_car". Hears CHANGE_COIN while shown and posts it after each rebuild; rebuilds the
// train in the scene after every change and when hidden.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/scheduler/Routine.h"
#include "game/data/Train.h"

namespace engine {
class Component;
class GameObject;
class ParticleEffect;
class Transform;
class UIText;
}  // namespace engine

class SkinAnimUI;

class TrainUpgradeUI : public engine::Behaviour {
 public:
  // What a track's level index allows next.
  enum class Step { Coins, Awake, Complete };

  engine::Ref<SkinAnimUI> carAnim;
  engine::Ref<engine::Transform> atkRootProsgess, hpRootProsgess;
  engine::Ref<engine::GameObject> iconAdsAtk, iconGoldAtk, iconAdsHp, iconGoldHp;
  engine::Ref<engine::GameObject> btnAwakeAtk, btnAwakeHp;
  engine::Ref<engine::GameObject> btnUpgradeAtk, btnUpgradeHP;
  engine::Ref<engine::GameObject> btnUnlockCar2;
  engine::Ref<engine::UIText> ads_txt;
  engine::Ref<engine::UIText> atkTxt, hpTxt;
  engine::Ref<engine::UIText> price_atk_txt, price_hp_txt;
  engine::Ref<engine::UIText> price_cat_atk_txt, price_cat_hp_txt;
  engine::Ref<engine::UIText> nameCarTxt;
  engine::Ref<engine::ParticleEffect> fxUpgrade;
  int price_atk = 0, price_hp = 0;
  int price_cat_atk = 0, price_cat_hp = 0;

  void OnEnable() override;
  void OnDisable() override;

  void InitUpgradeCar();
  void UpdateBtn(int levelAtk, int levelHp);
  void UpdateUIProperties(const ::Train& carData);
  void UpdatePrice();
  void ChangeCoin(engine::Component* sender, void* param);

  void BtnUpgradeAtk();
  void BtnUpgradeHp();
  void BtnAwakeAtk();
  void BtnAwakeHp();
  void UnlockCar();
  void UpgradeAtk(int);
  void UpgradeHp(int);
  void OnReawadAdsGun(int);
  void BtnUpgradeAtkTutorial();
  void BtnUpgradeHpTutorial();

  static Step StepAt(int level);
  static int PriceCatAt(int level);

 private:
  void WireButtons(bool on);
  static void SetCar();
  engine::RoutineHandle atkFill_;
  engine::RoutineHandle hpFill_;
};
