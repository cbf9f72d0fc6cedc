/*
 * Turns differences between two looks at the player record into purchase entries. Take copies the
 * watched fields, Update compares that copy with last_ and appends what changed to purchases_, and
 * last_ then moves forward on either path, so a change is booked in one frame only. Describe
 * stands apart: it reads the record afresh and touches no watcher state.
 */
#include "app/headless/PurchaseWatcher.h"

#include <string>

#include "game/data/GameData.h"
#include "game/data/RecordEnumNames.h"

namespace {

// Takes the slot's index as its GunType value, so the name is right only while the record's guns
// stand in enum order.
std::string GunName(int index) { return std::string(EnumName(static_cast<GunType>(index))); }

}  // namespace

PurchaseWatcher::RecordLook PurchaseWatcher::Take() {
  const UserData& user = GameData::userData;
  RecordLook look;
  look.coins = user.coin;
  look.petCoins = user.petCoin;
  // With fewer than three guns the remaining looks keep their defaults, locked and unequipped.
  for (size_t i = 0; i < 3 && i < user.Guns.size(); ++i) {
    const Gun& gun = user.Guns[i];
    look.guns[i] = {gun.HasUnlock, gun.Equipp, gun.GunData.GunLevel, gun.GunData.GunRank};
  }
  look.trainType = user.Train.TrainType;
  look.atk = user.Train.TrainLevelAtk;
  look.hp = user.Train.TrainLevelHp;
  look.supports = user.listSupportUnlocked.size();
  return look;
}

void PurchaseWatcher::Update(bool watching) {
  const RecordLook now = Take();
  // The look still moves on while nothing is watched; otherwise coins earned in play would be
  // booked as soon as a progression screen opens.
  if (!watching) {
    last_ = now;
    return;
  }
  std::vector<Purchase> found;
  for (int i = 0; i < 3; ++i) {
    const GunLook& was = last_.guns[i];
    const GunLook& is = now.guns[i];
    if (is.unlocked && !was.unlocked) found.push_back({"gun_unlock", GunName(i)});
    // Rank goes first: a step that changes both rank and level gives one gun_awake entry and no
    // gun_level.
    if (is.rank != was.rank)
      found.push_back({"gun_awake", GunName(i) + " rank " + std::to_string(static_cast<int>(is.rank) + 1)});
    else if (is.level != was.level)
      found.push_back({"gun_level", GunName(i) + " level " + std::to_string(static_cast<int>(is.level) + 1)});
    if (is.equipped && !was.equipped) found.push_back({"gun_equip", GunName(i)});
  }
  if (now.atk != last_.atk) found.push_back({"train_atk", "level " + std::to_string(static_cast<int>(now.atk) + 1)});
  if (now.hp != last_.hp) found.push_back({"train_hp", "level " + std::to_string(static_cast<int>(now.hp) + 1)});
  if (now.trainType != last_.trainType) found.push_back({"train_car", std::string(EnumName(now.trainType))});
  // A longer list than before cannot be empty, which is what makes back() valid below.
  if (now.supports > last_.supports) {
    const auto& list = GameData::userData.listSupportUnlocked;
    found.push_back({"support", std::string(EnumName(list.back()))});
  }
  // Signed: a price of 300 gives -300, which LevelRecorder subtracts, adding the 300 back to the
  // level's earnings.
  const int coins = now.coins - last_.coins;
  const int petCoins = now.petCoins - last_.petCoins;
  if (found.empty() && (coins != 0 || petCoins != 0)) found.push_back({"balance", ""});
  if (!found.empty()) {
    // The balance change belongs to the step that caused it; one frame holds one step.
    found.front().coins = coins;
    // Only the first entry gets the amounts, so an unlock that also equips the gun is not counted
    // twice.
    found.front().petCoins = petCoins;
    for (Purchase& p : found) purchases_.push_back(std::move(p));
  }
  last_ = now;
}

RecordReport PurchaseWatcher::Describe() {
  const UserData& user = GameData::userData;
  RecordReport r;
  r.present = true;
  r.coins = user.coin;
  r.petCoins = user.petCoin;
  for (const Gun& gun : user.Guns)
    r.guns.push_back({std::string(EnumName(gun.GunData.GunType)), gun.HasUnlock, gun.Equipp,
                      static_cast<int>(gun.GunData.GunLevel) + 1, static_cast<int>(gun.GunData.GunRank) + 1});
  r.trainType = std::string(EnumName(user.Train.TrainType));
  r.trainAtkLevel = static_cast<int>(user.Train.TrainLevelAtk) + 1;
  r.trainHpLevel = static_cast<int>(user.Train.TrainLevelHp) + 1;
  r.trainDamage = user.Train.TrainDamage;
  r.trainHp = user.Train.TrainHp;
  for (SupportType type : user.listSupportUnlocked) r.supports.emplace_back(EnumName(type));
  return r;
}
