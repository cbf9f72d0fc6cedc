#pragma once
// The player's permanent record: coin and pet-coin balances, the next level, the three guns, the
// train and the unlocked supports. Every operation that changes it saves the whole record at
// once under "userdata" in PlayerPrefs (format in UserDataJson). Errors go to the engine log;
// none is shown to the player. Pet-coin changes are reported to analytics.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Gun.h"
#include "game/data/GunType.h"
#include "game/data/SupportType.h"
#include "game/data/Train.h"
#include "game/data/TrainType.h"

class UserData {
 public:
  // A record with the fresh values of InitUserData.
  UserData();

  ::Train Train;
  int coin = 0;
  std::vector<SupportType> listSupportUnlocked;
  int curentLevelNum = 1;
  int petCoin = 0;
  // Exactly three guns, at index = GunType value.
  std::vector<Gun> Guns;

  // The first equipped gun; null (and an error log) when none is.
  Gun* GunEquipped();
  const Gun* GunEquipped() const;

  void InitUserData();
  void Save() const;

  // Balances never go below 0 (nor past the 32-bit maximum).
  void ChangeCoin(int coin);
  void ChangeCoinPet(int petCoin);
  // Next level, at most StaticValue::level_end; saves even when already there.
  void ChangeLevel();

  // Null (and an error log) for a type the record has no gun for.
  Gun* GetGun(GunType type);
  const Gun* GetGun(GunType type) const;
  bool CheckUnlockGun(GunType type) const;
  bool UnlockGun(GunType type);
  bool UpgradeGun(GunType type);
  bool ResetLevelGun(GunType type);
  bool UpRankGun(GunType type);
  // Equips that gun (locked or not) and unequips the others.
  bool EquippGun(GunType type);

  void UpgradeAtkCar();
  void UpgradeHpCar();
  void UnlockCar2();
  void ChangeCar(TrainType type);

  bool CheckUnlockedSupport(SupportType type) const;
  bool AddSupposrt(SupportType type);

  const std::string& key() const { return KEY_DATA; }

 private:
  template <class Wanted, class Change>
  bool ChangeGun(GunType type, Wanted wanted, const char* failure, Change change);

  std::string KEY_DATA;
};
