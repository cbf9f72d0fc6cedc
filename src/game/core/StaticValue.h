#pragma once
// The game's balance: named constants, the booster lists offered by the ability choice, the shop
// price table and the formulas for gun and train damage, attack speed, prices and experience.
// Constant apart from the two bonus percentages. Reads the player record for the coin checks and
// the engine's gameplay generator for critical hits; posts nothing.

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "game/data/AbilityType.h"
#include "game/data/GunType.h"
#include "game/ui/progression/PackShopType.h"

class StaticValue {
 public:
  StaticValue() = delete;

  static constexpr float DelaySpwamEnemy = 0.5f;
  static constexpr float DelaySpwamTurn = 2.0f;
  static constexpr float RadiusRandomPosInCircle = 0.5f;
  static constexpr int healing_amount = 500;
  static constexpr int bonus_max_hp = 200;
  static constexpr float time_delay_turn = 1.0f;
  static constexpr std::string_view ANIM_ENEMY_ATTACK = "Attack";
  static constexpr std::string_view ANIM_ENEMY_WALK = "Walk";
  static constexpr std::string_view ANIM_ENEMY_IDLE = "Idle";
  static constexpr std::string_view ANIM_ENEMY_DEAD = "Dead";
  static constexpr float TimeWaitSpwamAbility = 2.0f;
  static constexpr float TimeWaitGate = 0.8f;
  static constexpr int Ability_Gif_Price = 100;
  static constexpr int Quantity_free_gold = 100;
  static constexpr int Quantity_Buy_Gold = 500;
  static constexpr float Delay_time_multiShoot = 0.02f;
  static constexpr int level_end = 20;
  static constexpr std::string_view Remote_config_AOA = "Vexmoor_AOA";
  static constexpr std::string_view Remote_config_Level_Begin = "Vexmoor_Level_Begin";
  static constexpr float bulletAngle = 7.0f;
  static constexpr int levelProgessStartGun2 = 1;
  static constexpr int levelProgessEndGun2 = 6;
  static constexpr int levelProgessStartGChar3 = 6;
  static constexpr int levelProgessEndChar3 = 11;
  static constexpr int baseDamageCar = 200;
  static constexpr int baseHpCar = 3000;
  static constexpr float baseTimeShield = 2.0f;
  static constexpr int basePriceGun = 50;
  static constexpr int basePriceCar = 86;
  static constexpr std::string_view PrefKeyTutorialUpgrade = "TutorialUpgradeKey";
  static constexpr std::string_view startDailyRw = "startDailyRw";
  static constexpr std::string_view hasShowDailyRw = "hasShowDailyRw";
  static constexpr int baseDamageGun1 = 15;
  static constexpr int baseDamageGun2 = 25;
  static constexpr int baseDamageGun3 = 20;
  static constexpr float baseSpeedShootGun1 = 10.0f;
  static constexpr float baseSpeedShootGun2 = 3.3f;
  static constexpr float baseSpeedShootGun3 = 20.0f;

  // 0.3 and 0.5 at process start; SetDefaultValue puts both to 0.1 when the game manager starts.
  static inline float bonus_damage_percent = 0.3f;
  static inline float bonus_atk_speed_percent = 0.5f;

  static constexpr std::string_view KEY_DATA = "userdata";
  // Addresses opened by the rate buttons and the consent popup; filled from the app's settings.
  static inline std::string URL_APP_IN_STORE;
  static inline std::string URL_Privacy_Policy;

  // Pet-coin prices of the shop packs; free_coin and skin_free have no entry.
  static const std::map<PackShopType, int> price_packs;

  static constexpr std::array<AbilityType, 4> ListBoosterFixCar{AbilityType::Healing, AbilityType::Increased_hp,
                                                                AbilityType::Increase_damage,
                                                                AbilityType::Increased_attack_speed};
  static constexpr std::array<AbilityType, 2> ListBoosterFixCarAds{AbilityType::Full_Healing,
                                                                   AbilityType::Big_Increase_damage};
  static constexpr std::array<AbilityType, 9> ListBoosterlevel_2_Normal{
      AbilityType::Increased_hp,    AbilityType::Bullet_Boucing2,
      AbilityType::Increase_damage, AbilityType::Increased_attack_speed,
      AbilityType::MultiShot,       AbilityType::Bullet_Pierce,
      AbilityType::Healing,         AbilityType::Double_bullet,
      AbilityType::DiagonalShot};
  static constexpr std::array<AbilityType, 5> ListBoosterlevel_2_Ads{
      AbilityType::Full_Healing, AbilityType::MultiShot_R3, AbilityType::Big_Increase_damage,
      AbilityType::Double_bullet_R3, AbilityType::DiagonalShot_R3};
  static constexpr std::array<AbilityType, 11> ListBoosterlevel_5_Normal{
      AbilityType::Increased_hp,           AbilityType::Bullet_Boucing2, AbilityType::Increase_damage,
      AbilityType::Increased_attack_speed, AbilityType::MultiShot,       AbilityType::MultiShot_R2,
      AbilityType::Bullet_Pierce,          AbilityType::Healing,         AbilityType::Double_bullet,
      AbilityType::DiagonalShot,           AbilityType::Double_bullet_R2};
  static constexpr std::array<AbilityType, 5> ListBoosterlevel_5_Ads{
      AbilityType::Full_Healing, AbilityType::MultiShot_R3, AbilityType::Big_Increase_damage,
      AbilityType::Double_bullet_R3, AbilityType::DiagonalShot_R3};

  static void SetDefaultValue();
  // A draw in [0, 1] (gameplay generator) above 1 - critChance.
  static bool IsCriticalAttack(float critChance);
  // Experience needed for the next level-up; the HUD truncates it.
  static double GetExpInLevel(int currentLevel);
  static bool CheckEnoughtCoin(int price);
  static bool CheckEnoughtPetCoin(int price);
  // "999", "1.0k", "12.0k".
  static std::string ChangeFormatGold(int gold);

  // Gun damage at combined step lv (level + 5 x rank); steps below 0 count as 0.
  static int AtkGun(GunType type, int lv);
  static int CongThucTinhAtkGun(GunType type, int level, int rank);
  static float CongThucAtkSpeed(GunType type, int level, int rank);
  // The main gun's shooting cooldown value.
  static float CongThucAtkSpeedReal(GunType type, int level, int rank);
  static int CongThucPriceGun2(int level, int rank);
  static int CongThucDameCar(int level);
  static int CongThucHpCar(int level);
  static int CongThucPriceUpgradeCar(int level);
  static float GetMoveTime(engine::Vector3 p1, engine::Vector3 p2, float speed);
};
