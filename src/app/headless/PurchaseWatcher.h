#pragma once
// Keeps the book of what the player bought between levels: while a progression screen is up it
// compares the player record with its last look each frame and writes down every change (an
// upgrade, an unlock, an equip, a shop pack, a daily reward) with the balance change it came
// with; rewards paid when an advertisement closes are caught the same way. Also describes the
// whole record for the run's summary. Reads the player record; changes nothing.

#include <vector>

#include "app/headless/SimReport.h"
#include "game/data/GunLevel.h"
#include "game/data/GunRank.h"
#include "game/data/TrainLevelAtk.h"
#include "game/data/TrainLevelHP.h"
#include "game/data/TrainType.h"

class PurchaseWatcher {
 public:
  PurchaseWatcher() : last_(Take()) {}

  // Call every frame; `watching` while a progression screen (or its advertisement) is up.
  void Update(bool watching);
  const std::vector<Purchase>& purchases() const { return purchases_; }

  static RecordReport Describe();

 private:
  struct GunLook {
    bool unlocked = false;
    bool equipped = false;
    GunLevel level = GunLevel::gun_lv1;
    GunRank rank = GunRank::gun_rank_1;
  };
  struct RecordLook {
    int coins = 0;
    int petCoins = 0;
    GunLook guns[3];
    TrainType trainType = TrainType::Type_1;
    TrainLevelAtk atk = TrainLevelAtk::train_Atk_lv1;
    TrainLevelHP hp = TrainLevelHP::train_Hp_lv1;
    size_t supports = 0;
  };
  static RecordLook Take();

  RecordLook last_;
  std::vector<Purchase> purchases_;
};
