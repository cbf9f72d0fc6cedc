#include "game/core/DynamicValue.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/Log.h"
#include "game/data/AbilityBtnType.h"

namespace {

bool IsBetween(AbilityType t, AbilityType first, AbilityType last) {
  return static_cast<int>(t) >= static_cast<int>(first) && static_cast<int>(t) <= static_cast<int>(last);
}

void RemoveAll(std::vector<AbilityType>& list, std::initializer_list<AbilityType> family) {
  for (AbilityType member : family) std::erase(list, member);
}

}  // namespace

void DynamicValue::AddBoosterInListBR(const AbilityBtnType* booster) {
  if (!booster) {
    engine::Debug::LogError("AddBoosterInListBR: no ability record, nothing recorded");
    return;
  }
  const AbilityType t = booster->type;
  std::vector<AbilityType>& list = List_Booster_Revecied;
  if (IsBetween(t, AbilityType::Double_bullet, AbilityType::Double_bullet_R3))
    RemoveAll(list, {AbilityType::Double_bullet_R3, AbilityType::Double_bullet_R2, AbilityType::Double_bullet});
  if (IsBetween(t, AbilityType::DiagonalShot, AbilityType::DiagonalShot_R3))
    RemoveAll(list, {AbilityType::DiagonalShot_R3, AbilityType::DiagonalShot_R2, AbilityType::DiagonalShot});
  if (IsBetween(t, AbilityType::MultiShot, AbilityType::MultiShot_R3))
    RemoveAll(list, {AbilityType::MultiShot_R3, AbilityType::MultiShot_R2, AbilityType::MultiShot});
  if (std::find(list.begin(), list.end(), t) == list.end()) list.push_back(t);
}
