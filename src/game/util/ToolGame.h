#pragma once
// The developer panel under the view manager's tool box: a level number to jump to, coin and
// pet-coin changes of 1,000 and ads off. Changes the player record (which saves itself), posts
// CHANGE_COIN so every coin label refreshes, and asks the game state machine for NextLevel.
// Reads no content; hears nothing. Bad entries are logged and shown on the notice overlay.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class UIInputField;
class UIText;
}  // namespace engine

class ToolGame : public engine::Behaviour {
 public:
  static constexpr int kCoinStep = 1000;

  engine::Ref<engine::UIInputField> inputLevel;
  // Shows what the last button did; optional.
  engine::Ref<engine::UIText> messageTxt;

  // Parses `inputLevel` as a whole number (spaces around it and a leading '+' allowed) into the
  // record's current level, saves, marks the start tutorial done and enters NextLevel. An empty,
  // non-numeric or out-of-range entry, or one below 1, is a format error: logged, shown as a
  // notice, nothing changes. Returns whether the level jump started; without a running game the level is stored
  // for the next start and the result is false.
  bool SelectLevel();
  void PlusGold() { ChangeGold(kCoinStep); }
  void MinusGold() { ChangeGold(-kCoinStep); }
  void PlusCat() { ChangeCat(kCoinStep); }
  void MinusCat() { ChangeCat(-kCoinStep); }
  // Hides the banner, switches interstitials and banners off and grants rewarded ads at once.
  void RemoveAds();

  // What the last operation did, for the panel's label and the desktop tools.
  const std::string& message() const { return message_; }

  // The play scene's panel (under UIManager's tool box, active or not), or null.
  static ToolGame* Find();

 private:
  void ChangeGold(int change);
  void ChangeCat(int change);
  void Report(std::string message);
  void ReportError(std::string message);

  std::string message_;
};
