#include "game/data/LoadData.h"

#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Log.h"
#include "engine/persistence/PlayerPrefs.h"
#include "game/data/GameData.h"
#include "game/data/SettingsKeys.h"
#include "game/data/UserDataJson.h"

using engine::PlayerPrefs;

namespace {

// Keeps `text` under "userdata.corrupt", or "userdata.corrupt.2", ".3", ... when earlier copies
// are there, so no damaged text is ever replaced; a text already kept is not kept again.
std::string KeepDamagedText(const std::string& text) {
  std::string key(SettingsKeys::userdataCorrupt);
  for (int n = 2; PlayerPrefs::HasKey(key); ++n) {
    if (PlayerPrefs::GetString(key) == text) return key;
    key = fmt::format("{}.{}", SettingsKeys::userdataCorrupt, n);
  }
  PlayerPrefs::SetString(key, text);
  return key;
}

}  // namespace

void LoadData::Awake() { LoadUserData(); }

void LoadData::LoadUserData() {
  std::string text = PlayerPrefs::GetString(SettingsKeys::userdata);
  std::vector<std::string> damage;
  // A row stored under another type (written by some other program) still holds the record's text.
  if (std::optional<std::string> raw = PlayerPrefs::UnreadableText(SettingsKeys::userdata); raw && text.empty()) {
    text = *raw;
    damage.push_back("the store's row is not marked as text");
    if (text.empty()) {
      engine::Debug::LogError(
          "The saved player record (settings key \"{}\") is an empty row of the wrong type; a "
          "fresh record starts.",
          SettingsKeys::userdata);
      SettingsKeys::saveNotice.Set(SettingsKeys::kSaveUnreadable);
    }
  }
  UserData record;
  record.InitUserData();
  if (!text.empty()) {
    std::string error;
    if (!UserDataJson::Read(text, record, error, damage)) {
      // Nothing the player earned is dropped: the text stays in the store for recovery.
      const std::string kept = KeepDamagedText(text);
      engine::Debug::LogError(
          "The saved player record (settings key \"{}\") cannot be read: {}. It is kept under \"{}\" and a fresh "
          "record starts.",
          SettingsKeys::userdata, error, kept);
      record.InitUserData();
      SettingsKeys::saveNotice.Set(SettingsKeys::kSaveUnreadable);
    } else if (!damage.empty()) {
      const std::string kept = KeepDamagedText(text);
      engine::Debug::LogError(
          "The saved player record (settings key \"{}\") is damaged: {}. Those members start fresh, the rest is "
          "kept; the stored text is kept under \"{}\".",
          SettingsKeys::userdata, fmt::join(damage, "; "), kept);
      SettingsKeys::saveNotice.Set(SettingsKeys::kSaveRepaired);
    }
  }
  GameData::userData = std::move(record);
}
