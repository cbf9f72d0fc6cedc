/*
 * Changes the player's record in memory and writes the whole of it to PlayerPrefs after a
 * successful change. Gun operations look the gun up by type, and unlocking, upgrading, resetting
 * and ranking up share ChangeGun, which tests a condition before it edits and saves. Coin balances
 * pass through a clamped sum, and train upgrades recompute the derived stat from the new level.
 * InitUserData only resets the fields, so a fresh record can be built without overwriting the
 * stored one.
 */
#include "game/data/UserData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/persistence/PlayerPrefs.h"
#include "game/core/StaticValue.h"
#include "game/data/UserDataJson.h"
#include "game/services/AnalyticsEvents.h"

namespace {

// The sum kept within [0, int max]: a huge reward must not wrap around into an empty balance.
int ClampedSum(int balance, int change) {
  // Added in 64 bits because the int sum could overflow before the clamp saw it: 2147483000 + 1000
  // becomes 2147483647, and 30 - 50 becomes 0.
  const int64_t sum = static_cast<int64_t>(balance) + change;
  return static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

Gun FreshGun(GunType type, bool unlocked) {
  Gun gun;
  gun.HasUnlock = unlocked;
  gun.Equipp = unlocked;
  gun.GunData.GunType = type;
  return gun;
}

template <class E>
E Next(E value) {
  return static_cast<E>(static_cast<int>(value) + 1);
}

}  // namespace

// Does not save: UserDataJson::Read builds temporary records with this constructor while loading.
UserData::UserData() : KEY_DATA(StaticValue::KEY_DATA) { InitUserData(); }

void UserData::InitUserData() {
  coin = 0;
  petCoin = 0;
  listSupportUnlocked.clear();
  curentLevelNum = 1;
  // The :: is needed because the member Train hides the type of the same name inside the class.
  Train = ::Train{};
  // The order is a rule: GetGun uses the type's integer as the index. Only the first gun starts
  // unlocked and equipped.
  Guns = {FreshGun(GunType::Type_1, true), FreshGun(GunType::Type_2, false), FreshGun(GunType::Type_3, false)};
}

void UserData::Save() const {
  // The record is saved on every coin: its text is written into one buffer kept for that.
  thread_local std::string text;
  // WriteTo appends, so without this the previous save's JSON would stay in front of the new one.
  text.clear();
  UserDataJson::WriteTo(*this, text);
  engine::PlayerPrefs::SetString(KEY_DATA, text);
}

// as_const picks the const overload; without it this function would call itself forever. Casting
// the const away is valid because this object is not const here.
Gun* UserData::GunEquipped() { return const_cast<Gun*>(std::as_const(*this).GunEquipped()); }

const Gun* UserData::GunEquipped() const {
  for (const Gun& gun : Guns)
    if (gun.Equipp) return &gun;
  engine::Debug::LogError("loi ko ton tai gun equipp!");
  return nullptr;
}

void UserData::ChangeCoin(int change) {
  // A cost above the balance is not refused; it leaves 0.
  coin = ClampedSum(coin, change);
  Save();
}

void UserData::ChangeCoinPet(int change) {
  petCoin = ClampedSum(petCoin, change);
  Save();
  AnalyticsEvents::PetCoinChanged(change);
}

void UserData::ChangeLevel() {
  // The loader accepts levels only up to level_end; a higher stored one would count as damage and
  // load as level 1.
  curentLevelNum = std::min(curentLevelNum + 1, StaticValue::level_end);
  Save();
}

Gun* UserData::GetGun(GunType type) { return const_cast<Gun*>(std::as_const(*this).GetGun(type)); }

const Gun* UserData::GetGun(GunType type) const {
  const auto index = static_cast<size_t>(type);
  // The sign is tested on the int, since a negative type turns into a huge index once cast to
  // size_t.
  if (static_cast<int>(type) < 0 || index >= Guns.size()) {
    engine::Debug::LogError("ko ton tai gun");
    return nullptr;
  }
  return &Guns[index];
}

bool UserData::CheckUnlockGun(GunType type) const {
  const Gun* gun = GetGun(type);
  return gun && gun->HasUnlock;
}

// Applies `change` to the gun when `wanted(gun)` holds and saves; otherwise logs `failure` and
// changes nothing.
template <class Wanted, class Change>
bool UserData::ChangeGun(GunType type, Wanted wanted, const char* failure, Change change) {
  // An absent gun logs twice: once in GetGun and once with the operation's own message.
  Gun* gun = GetGun(type);
  if (!gun || !wanted(*gun)) {
    engine::Debug::LogError("{}", failure);
    return false;
  }
  change(*gun);
  Save();
  return true;
}

namespace {
bool Locked(const Gun& gun) { return !gun.HasUnlock; }
bool Unlocked(const Gun& gun) { return gun.HasUnlock; }
}  // namespace

bool UserData::UnlockGun(GunType type) {
  // Unlocking does not equip the gun. One that is already unlocked gives false and no save.
  return ChangeGun(type, Locked, "unlock gun false", [](Gun& gun) { gun.HasUnlock = true; });
}

bool UserData::UpgradeGun(GunType type) {
  return ChangeGun(type, Unlocked, "upgrade level gun false",
                   [](Gun& gun) { gun.GunData.GunLevel = Next(gun.GunData.GunLevel); });
}

bool UserData::ResetLevelGun(GunType type) {
  return ChangeGun(type, Unlocked, "reset level gun false", [](Gun& gun) { gun.GunData.GunLevel = GunLevel::gun_lv1; });
}

bool UserData::UpRankGun(GunType type) {
  // Rank and level move independently: this leaves the level as it is, and ResetLevelGun leaves
  // the rank.
  return ChangeGun(type, Unlocked, "uprank level gun false",
                   [](Gun& gun) { gun.GunData.GunRank = Next(gun.GunData.GunRank); });
}

bool UserData::EquippGun(GunType type) {
  // Checked before anything changes, so a bad type can never leave the record with no gun.
  Gun* chosen = GetGun(type);
  if (!chosen) return false;
  // Cleared before the chosen gun is set, which leaves exactly one equipped; in the reverse order
  // the loop would clear the choice too.
  for (Gun& gun : Guns) gun.Equipp = false;
  chosen->Equipp = true;
  Save();
  return true;
}

void UserData::UpgradeAtkCar() {
  Train.TrainLevelAtk = Next(Train.TrainLevelAtk);
  // Must follow the level change, as the formula reads the new level. The loader prefers a valid
  // stored damage to the formula's, so a stale value would survive a reload.
  Train.TrainDamage = StaticValue::CongThucDameCar(static_cast<int>(Train.TrainLevelAtk));
  Save();
}

void UserData::UpgradeHpCar() {
  Train.TrainLevelHp = Next(Train.TrainLevelHp);
  Train.TrainHp = StaticValue::CongThucHpCar(static_cast<int>(Train.TrainLevelHp));
  Save();
}

void UserData::UnlockCar2() {
  Train.TrainType = TrainType::Type_2;
  Save();
}

void UserData::ChangeCar(TrainType type) {
  Train.TrainType = type;
  Save();
}

bool UserData::CheckUnlockedSupport(SupportType type) const {
  return std::find(listSupportUnlocked.begin(), listSupportUnlocked.end(), type) != listSupportUnlocked.end();
}

bool UserData::AddSupposrt(SupportType type) {
  // Keeps the list free of repeats, which the loader would report as damage.
  if (CheckUnlockedSupport(type)) return false;
  listSupportUnlocked.push_back(type);
  Save();
  return true;
}
