/*
 * Carries out the panel's actions: each changes shared game data and then leaves a one-line result
 * through Report, which stores it and copies it to the label if there is one. SelectLevel checks
 * the typed text completely before it writes anything, and its failures go through ReportError.
 * The view manager is looked up at each use and may be absent.
 */
#include "game/util/ToolGame.h"

#include <charconv>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/persistence/PlayerPrefs.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIText.h"
#include "game/core/DynamicValue.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/EventID.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/data/GameData.h"
#include "game/data/SettingsKeys.h"
#include "game/services/AdManager.h"
#include "game/ui/shell/UIManager.h"

namespace {

// Returns a view into the caller's text, valid only as long as that text; blank input gives an
// empty view.
std::string_view Trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// Looked up, never made: a scene without a view manager has nowhere to show a notice.
UIManager* SceneUIManager() { return engine::FindObjectOfType<UIManager>(true); }

}  // namespace

ToolGame* ToolGame::Find() {
  UIManager* ui = SceneUIManager();
  if (!ui || !ui->toolBox) return nullptr;
  return ui->toolBox->GetComponentInChildren<ToolGame>(true);
}

bool ToolGame::SelectLevel() {
  if (!inputLevel) {
    ReportError("ToolGame: no inputLevel field to read a level number from");
    return false;
  }
  const std::string entry = inputLevel->text();
  // digits points into entry, so entry must stay alive until the parse is done.
  std::string_view digits = Trim(entry);
  // from_chars takes a minus sign but no plus, so one '+' is removed by hand: "+12" gives 12,
  // "++12" fails.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int level = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
  // The end check catches trailing text: "12a" parses as 12 but stops at the 'a'.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
    ReportError(ec == std::errc::result_out_of_range
                    ? fmt::format("inputLevel: '{}' is too large for a level number", entry)
                    : fmt::format("inputLevel: '{}' is not a whole number", entry));
    return false;
  }
  if (level < 1) {
    // The catalogue would quietly stand its last level in for these.
    ReportError(fmt::format("inputLevel: '{}' is not a level number; levels start at 1", entry));
    return false;
  }
  GameData::userData.curentLevelNum = level;
  GameData::userData.Save();
  // Only the key's existence is read; the panel stores an int.
  engine::PlayerPrefs::SetInt(SettingsKeys::isShowTutorialStartGame.key, 1);
  GameManager* game = GameManager::Instance();
  if (!game) {
    Report(fmt::format("level {} stored; no level is running, so it starts with the next game", level));
    return false;
  }
  Report(fmt::format("going to level {}", level));
  game->UpdateGameStage(GameState::NextLevel);
  return true;
}

// The {:+} format prints the sign, so a step of 1000 reads "+1000 coins".
void ToolGame::ChangeGold(int change) {
  GameData::userData.ChangeCoin(change);
  EventDispatcherExtension::PostEvent(this, EventID::CHANGE_COIN);
  Report(fmt::format("{:+} coins: {}", change, GameData::userData.coin));
}

// Pet coins post the same event as coins, so its ID does not tell a listener which balance moved.
void ToolGame::ChangeCat(int change) {
  GameData::userData.ChangeCoinPet(change);
  EventDispatcherExtension::PostEvent(this, EventID::CHANGE_COIN);
  Report(fmt::format("{:+} pet coins: {}", change, GameData::userData.petCoin));
}

void ToolGame::RemoveAds() {
  AdManager* ads = AdManager::Instance();
  ads->HideBanner();
  ads->IsEnableAds = false;
  DynamicValue::isTestAds = true;
  Report("ads off; rewarded ads pay at once");
}

void ToolGame::Report(std::string message) {
  message_ = std::move(message);
  if (messageTxt) messageTxt->text = message_;
}

// The log and the notice still read the message, so the move into Report has to come last.
void ToolGame::ReportError(std::string message) {
  engine::Debug::LogError("{}", message);
  if (UIManager* ui = SceneUIManager()) ui->ShowPopUpNotice(message);
  Report(std::move(message));
}
