/*
 * Carries out the typed settings on top of PlayerPrefs. A setting object holds only its key and,
 * for ints, a default, so each read goes to the store and two objects with the same key see the
 * same value.
 */
#include "game/data/SettingsKeys.h"

#include "engine/persistence/PlayerPrefs.h"
#include "game/data/RecordEnumNames.h"

using engine::PlayerPrefs;

int IntSetting::Get() const { return PlayerPrefs::GetInt(key, whenMissing); }
void IntSetting::Set(int value) const { PlayerPrefs::SetInt(key, value); }
bool IntSetting::Exists() const { return PlayerPrefs::HasKey(key); }
void IntSetting::Delete() const { PlayerPrefs::DeleteKey(key); }

// The stored value is not looked at, so Delete is what clears the flag; storing "false" would
// still count as set.
bool FlagSetting::IsSet() const { return PlayerPrefs::HasKey(key); }
void FlagSetting::Set() const { PlayerPrefs::SetString(key, "true"); }
void FlagSetting::Delete() const { PlayerPrefs::DeleteKey(key); }

std::string TextSetting::Get() const { return PlayerPrefs::GetString(key); }
void TextSetting::Set(std::string_view value) const { PlayerPrefs::SetString(key, value); }
bool TextSetting::Exists() const { return PlayerPrefs::HasKey(key); }
void TextSetting::Delete() const { PlayerPrefs::DeleteKey(key); }

// The default of 1 makes a missing key read as on.
bool SwitchSetting::IsOn() const { return PlayerPrefs::GetInt(key, 1) == 1; }
void SwitchSetting::Set(bool on) const { PlayerPrefs::SetInt(key, on ? 1 : 0); }

IntSetting SettingsKeys::DayClaimed(int day) { return IntSetting{"Day_" + std::to_string(day) + "_claimed", 0}; }

IntSetting SettingsKeys::AdsGun(GunType type) { return IntSetting{"ads_gun_" + std::string(EnumName(type)), 3}; }
