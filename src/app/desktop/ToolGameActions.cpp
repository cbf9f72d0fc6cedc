/*
 * Applies developer-panel commands to the shared user record, preferences, event bus and ad
 * manager. Level entry is parsed in full before anything is written, then stored and saved, and
 * only then is the running game asked to change stage. Both currency commands update the record
 * first and then post one common event.
 */
#include "app/desktop/ToolGameActions.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/persistence/PlayerPrefs.h"
#include "game/core/DynamicValue.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/data/GameData.h"
#include "game/data/SettingsKeys.h"
#include "game/services/AdManager.h"

namespace desktop {
namespace {

// The result is a view into the caller's buffer, so it must not outlive it; all-blank input gives
// an empty view.
std::string_view Trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

bool ToolGameActions::SelectLevel(std::string_view inputLevel, std::string& message) {
  std::string_view digits = Trim(inputLevel);
  // std::from_chars accepts a leading minus but not a plus, so "+5" has to lose its sign here.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int level = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
  // Parsing stops at the first non-digit: "12a" yields 12 without an error, and only the end check
  // rejects it.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
    message = ec == std::errc::result_out_of_range
                  ? fmt::format("inputLevel: '{}' is too large for a level number", inputLevel)
                  : fmt::format("inputLevel: '{}' is not a whole number", inputLevel);
    return false;
  }
  GameData::userData.curentLevelNum = level;
  GameData::userData.Save();
  // The panel stores an int: only the key's existence is read.
  engine::PlayerPrefs::SetInt(SettingsKeys::isShowTutorialStartGame.key, 1);
  GameManager* game = GameManager::Instance();
  if (!game) {
    message = fmt::format("level {} stored; no level is running, so it starts with the next game", level);
    return false;
  }
  game->UpdateGameStage(GameState::NextLevel);
  message = fmt::format("going to level {}", level);
  return true;
}

void ToolGameActions::ChangeGold(int change) {
  GameData::userData.ChangeCoin(change);
  PostCoinChange();
}

// Posts the same event as ChangeGold, with no amount or currency attached, so listeners must read
// the totals themselves.
void ToolGameActions::ChangeCat(int change) {
  GameData::userData.ChangeCoinPet(change);
  PostCoinChange();
}

void ToolGameActions::PostCoinChange() {
  // The bus drops posts without a live sender; the panel is no scene object, so the bus's own
  // object stands in for the tool box the original posted from.
  EventDispatcher* bus = EventDispatcher::Instance();
  bus->PostEvent(EventID::CHANGE_COIN, bus);
}

void ToolGameActions::RemoveAds() {
  AdManager* ads = AdManager::Instance();
  ads->HideBanner();
  ads->IsEnableAds = false;
  DynamicValue::isTestAds = true;
}

}  // namespace desktop
