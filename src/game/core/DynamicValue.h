#pragma once
// Shared state of the current run and of the process: booster picks, shot pattern, experience
// and coins earned in the level, control and mode flags. Lives for the whole process and
// survives scene loads; GameManager::RestoreValue puts the run fields back when a run is left,
// ResetAll puts every field back to what a new process starts with. Reads no content and posts
// no events.

#include <vector>

#include "game/combat/train/ShootType.h"
#include "game/combat/train/TypeBullet.h"
#include "game/core/TypeGameMode.h"
#include "game/data/AbilityType.h"

class AbilityBtnType;

class DynamicValue {
 public:
  DynamicValue() = delete;

  static inline int Exp_In_Level = 0;
  static inline int Time_Up_Level = 0;
  static inline int Gold_In_Level = 0;
  static inline int countPhase = 0;
  static inline bool canShoot = false;
  static inline TypeBullet Bullet_Type_In_Level = TypeBullet::Defaul;
  static inline TypeBullet Bullet_Interact_In_Level = TypeBullet::Defaul;
  static inline ShootType Shoot_Type_In_Level = ShootType::Default;
  // At most one entry per upgrade family: a family is represented by its latest pick.
  static inline std::vector<AbilityType> List_Booster_Revecied;
  static inline bool In_level = false;
  static inline bool car_have_shield = false;
  static inline bool isClaimBoosterAdsFix = false;
  static inline bool isClaimBoosterFix = false;
  static inline int AtkBsGun2 = 0;
  static inline int laser_damage = 10;
  static inline int mutil_bullet_in_level = 1;
  static inline bool tryCar = false;
  static inline bool tryCharacter = false;
  static inline bool Remote_config_AOA_Value = true;
  static inline bool isTestAds = false;
  static inline bool isShowingAds = false;
  static inline bool inTutorial = false;
  static inline TypeGameMode selectMode = TypeGameMode::normal;
  static inline int lvUnlockMode2 = 4;
  static inline bool openUpgrade = false;
  static inline bool openDailyRw = false;
  // 0 = the gun's own cooldown formula.
  static inline float currentShooterTime = 0.f;
  // 0 = the gun's own damage formula.
  static inline int currentAtk = 0;
  static inline float minRangeZ = -7.f;
  static inline float maxRangeZ = 7.f;
  static inline float minRangeX = -15.f;
  static inline bool endLevel = false;
  static inline bool carDie = false;

  // Every field as a new process has it (the initialisers above), for tools and tests that start
  // over in one process. A level's start uses GameManager::RestoreValue instead.
  static void ResetAll();

  // Records a picked ability. A pick from the multi-shot, diagonal or bullet-count family first
  // drops every earlier pick of that family; an ability already in the list is not added again.
  // A missing record (a catalogue lookup that failed) is logged and ignored.
  static void AddBoosterInListBR(const AbilityBtnType* booster);
};
