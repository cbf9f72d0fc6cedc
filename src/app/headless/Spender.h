#pragma once
// How the bot spends between levels, as a sensible player would. On the upgrade menu, in this
// order of priority:
//   1. the upgrade tutorial's step while it is on screen (waits while it changes over);
//   2. one rewarded advertisement per home visit toward the third gun while it is locked, from
//      level 5 (the gun is equipped at once by the game; step 3 puts the best unlocked one back);
//   3. equip the best unlocked gun (attack times shots per second);
//   4. awakes for pet coins: train attack, train armour, then the equipped gun;
//   5. the cheapest coin step it can pay for among the equipped gun, train attack and train armour
//      (never an advertisement in place of coins: the campaign is balanced on coins);
//   6. back to the home screen.
// Then, from level 3 on (with the upgrade button), the shop, in this order: the third character,
// then the third gun, each for its pet coins; gold packs with the pet coins above a reserve kept
// for awakes (and for the one-time offers while one is still for sale); one free-coins
// advertisement per visit; back.
// Reads the screen and the player record; presses nothing itself.

#include <string>

struct ScreenSnapshot;

class Spender {
 public:
  // A visit ends after this many presses even if something still looks affordable.
  static constexpr int kMaxPressesPerVisit = 80;
  // Pet coins kept for awakes; while a one-time offer is for sale its price is kept too.
  static constexpr int kPetCoinReserve = 30;
  static constexpr int kFirstShopLevel = 3;

  struct Decision {
    enum class Kind { Press, Wait } kind = Kind::Wait;
    std::string path;
  };

  // A new home screen: every once-per-visit choice is open again.
  void NewVisit();
  Decision OnUpgradeMenu(const ScreenSnapshot& screen);
  bool WantsShop() const;
  Decision OnShopMenu(const ScreenSnapshot& screen);

 private:
  Decision Press(const ScreenSnapshot& screen, const std::string& path, const std::string& back);
  // Presses `path` on its shop page, opening the page's tab first when it is not showing.
  Decision PressOnShopPage(const ScreenSnapshot& screen, const char* tab, const std::string& path);
  int presses_ = 0;
  bool gun3AdThisVisit_ = false;
  bool freeCoinsThisVisit_ = false;
};
