#pragma once
// Every persistent setting of the game besides the record's own content, with its stored type and
// the value a missing key reads as. All live in PlayerPrefs; going through these keeps each key's
// spelling and default in this one place.

#include <string>
#include <string_view>

#include "game/core/StaticValue.h"
#include "game/data/GunType.h"

// An int setting; a missing key reads as `whenMissing`.
struct IntSetting {
  std::string key;
  int whenMissing = 0;

  int Get() const;
  void Set(int value) const;
  bool Exists() const;
  void Delete() const;
};

// A setting of which only the existence counts; set by storing the string "true".
struct FlagSetting {
  std::string key;

  bool IsSet() const;
  void Set() const;
  void Delete() const;
};

// A text setting; a missing key reads as "".
struct TextSetting {
  std::string key;

  std::string Get() const;
  void Set(std::string_view value) const;
  bool Exists() const;
  void Delete() const;
};

// An int setting that is on when it holds 1 (and when it is missing), off for any other value.
struct SwitchSetting {
  std::string key;

  bool IsOn() const;
  void Set(bool on) const;
};

class SettingsKeys {
 public:
  SettingsKeys() = delete;

  // The player record (string, see UserDataJson) and the unreadable text it replaced.
  static constexpr std::string_view userdata = StaticValue::KEY_DATA;
  // Later damaged texts go under "userdata.corrupt.2", ".3", ...: none is ever replaced.
  static constexpr std::string_view userdataCorrupt = "userdata.corrupt";
  // What the home screen tells the player, once, about a save that was set aside or repaired.
  static inline const TextSetting saveNotice{"saveNotice"};
  static constexpr std::string_view kSaveUnreadable =
      "Your saved game could not be read, so a new game has started. The old save has been kept.";
  static constexpr std::string_view kSaveRepaired =
      "Part of your saved game was damaged and has been reset. Everything else was kept.";
  static constexpr std::string_view kStoreSetAside =
      "Your save file could not be opened, so a new game has started. The old file has been kept.";

  // The start tutorial has been played (the developer panel stores int 1 instead).
  static inline const FlagSetting isShowTutorialStartGame{"isShowTutorialStartGame"};
  // -1: upgrade tutorial pending; 1: done; missing: nothing pending.
  static inline const IntSetting TutorialUpgradeKey{std::string(StaticValue::PrefKeyTutorialUpgrade), 0};
  // Day of the year on which the seven-day login series started; missing: not started.
  static inline const IntSetting startDailyRw{std::string(StaticValue::startDailyRw), 0};
  // 1: the login series is over for good; missing: open.
  static inline const IntSetting hasShowDailyRw{std::string(StaticValue::hasShowDailyRw), 0};
  // Day of the year of the last daily claim.
  static inline const IntSetting HasClaimToDay{"HasClaimToDay", 0};
  // 1: the first gold-mode start is done.
  static inline const IntSetting First_open_mode2{"First_open_mode2", 0};
  // Rewarded advertisements still to watch to unlock train Type_2.
  static inline const IntSetting ads_buy_car{"ads_buy_car", 3};
  // 1: the support character was bought in the shop.
  static inline const IntSetting Buy_Character{"Buy_Character", 0};
  // 1 once the consent popup has been shown.
  static inline const IntSetting showGDPR{"showGDPR", 0};
  // Advertising consent: 1 agreed, 2 refused, 0 not asked.
  static inline const IntSetting Mediation_Consent{"Mediation_Consent", 0};
  static inline const SwitchSetting isBgm{"isBgm"};
  static inline const SwitchSetting isSound{"isSound"};
  static inline const SwitchSetting isVibration{"isVibration"};

  // "Day_{day}_claimed" for day 1 to 7: 1 once that day of the series has been claimed.
  static IntSetting DayClaimed(int day);
  // "ads_gun_Type_2": rewarded advertisements still to watch to unlock that gun (3 when missing).
  static IntSetting AdsGun(GunType type);
};
