#include "game/ui/progression/NoticeIconUpgrade.h"

#include "engine/core/GameObject.h"
#include "game/core/StaticValue.h"
#include "game/data/GameData.h"
#include "game/util/SetActive.h"

namespace {
// The same truncated single-precision product as the gun page's price base, here for every gun.
constexpr float kEstimateStep = 60.000004f;
}  // namespace

void NoticeIconUpgrade::OnEnable() {
  const bool any = CheckCanUpgradeGun(GunType::Type_1) || CheckCanUpgradeGun(GunType::Type_2) ||
                   CheckCanUpgradeGun(GunType::Type_3) || CheckCanUpgradeCar();
  SetActive(noticeIcon, any);
}

bool NoticeIconUpgrade::CheckCanUpgradeGun(GunType type) {
  const Gun* gun = GameData::userData.GetGun(type);
  if (!gun || !gun->HasUnlock) return false;
  const int level = static_cast<int>(gun->GunData.GunLevel);
  const int rank = static_cast<int>(gun->GunData.GunRank);
  const int estimate = static_cast<int>(kEstimateStep * static_cast<float>(static_cast<int>(type) + 1)) +
                       static_cast<int>(gun->SpeedShoot());
  if (level <= 4 && StaticValue::CheckEnoughtCoin(estimate)) return true;
  // The awake point is judged on coins, as the original did, not on pet coins.
  return rank < 2 && level > 4 && StaticValue::CheckEnoughtCoin(5 * rank + 5);
}

bool NoticeIconUpgrade::CheckCanUpgradeCar() {
  const ::Train& train = GameData::userData.Train;
  return StaticValue::CheckEnoughtCoin(StaticValue::CongThucPriceUpgradeCar(static_cast<int>(train.TrainLevelAtk))) ||
         StaticValue::CheckEnoughtCoin(StaticValue::CongThucPriceUpgradeCar(static_cast<int>(train.TrainLevelHp)));
}
