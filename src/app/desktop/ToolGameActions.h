#pragma once
// What the developer panel's ToolGame buttons do to the running game: jump to a level, add or
// take 1,000 coins or pet coins, and switch ads off. Acts on the player record (which saves
// itself), posts CHANGE_COIN on the game's bus so every coin label refreshes, and asks the game
// state machine for NextLevel. Holds no state.

#include <string>
#include <string_view>

namespace desktop {

class ToolGameActions {
 public:
  static constexpr int kCoinStep = 1000;

  // Parses `inputLevel` as a whole number (spaces around it and a sign allowed) into the record's
  // current level, saves, marks the start tutorial done and enters NextLevel. A non-numeric or
  // out-of-range entry changes nothing and returns false with the reason in `message`; so does a
  // missing game state machine after the level was stored (the level then applies on the next
  // start). `message` says what happened either way.
  static bool SelectLevel(std::string_view inputLevel, std::string& message);
  static void PlusGold() { ChangeGold(kCoinStep); }
  static void MinusGold() { ChangeGold(-kCoinStep); }
  static void PlusCat() { ChangeCat(kCoinStep); }
  static void MinusCat() { ChangeCat(-kCoinStep); }
  // Hides the banner, switches interstitials and banners off and grants rewarded ads at once.
  static void RemoveAds();

 private:
  static void ChangeGold(int change);
  static void ChangeCat(int change);
  static void PostCoinChange();
};

}  // namespace desktop
