#include "game/data/LoadData.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/persistence/PlayerPrefs.h"
#include "game/data/GameData.h"
#include "game/data/SettingsKeys.h"
#include "game/data/UserDataJson.h"

void LoadData::Awake() { LoadUserData(); }

void LoadData::LoadUserData() {
  const std::string text = engine::PlayerPrefs::GetString(SettingsKeys::userdata);
  UserData record;
  record.InitUserData();
  if (!text.empty()) {
    std::string error;
    if (!UserDataJson::Read(text, record, error)) {
      // Nothing the player earned is dropped: the text stays in the store for recovery.
      engine::PlayerPrefs::SetString(SettingsKeys::userdataCorrupt, text);
      engine::Debug::LogError(
          "The saved player record (settings key \"{}\") cannot be read: {}. It is kept under \"{}\" and a fresh "
          "record starts.",
          SettingsKeys::userdata, error, SettingsKeys::userdataCorrupt);
      record.InitUserData();
    }
  }
  GameData::userData = std::move(record);
}
