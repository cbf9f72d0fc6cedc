#pragma once
// The ability choice screen: the start-of-level pick, the end-of-phase pick (three slots, the
// third paid by a rewarded ad) and the station gifts (one for 100 gold, one for an ad). Draws the
// offers from the booster lists, applies the pick through its AbilityManager and hands control
// back to GameManager. Reads the ability catalogue and the player's level and coins; posts
// CHANGE_COIN (gold gift) and Booster_Mode2 (gold mode).
//
// Buttons (paths under the UI root):
//   SelectAbilityMenu/selectAbility/slot1, .../slot2, .../slot3
//   SelectAbilityMenu/giftAbility/frameGift1/slotGift1, SelectAbilityMenu/giftAbility/frameGift2/slotGift2
//   SelectAbilityMenu/giftAbility/nextStation, SelectAbilityMenu/btnUpgrade

#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/GameState.h"
#include "game/data/AbilityType.h"
#include "game/ui/shell/View.h"

namespace engine {
class GameObject;
class UIButton;
class UIText;
}  // namespace engine

class AbilityBtnHandel;
class AbilityBtnType;
class AbilityManager;

class SelectAbilityMenu : public View {
 public:
  static constexpr float kNextStationDelaySeconds = 2.f;
  static constexpr float kPickDelaySeconds = 0.2f;

  engine::Ref<AbilityBtnHandel> slot1Btn;
  engine::Ref<AbilityBtnHandel> slot2Btn;
  engine::Ref<AbilityBtnHandel> slot3Btn;
  engine::Ref<AbilityBtnHandel> slotGift1;
  engine::Ref<AbilityBtnHandel> slotGift2;
  engine::Ref<AbilityManager> abilityManager;
  engine::Ref<engine::UIText> title;
  int remain = 0;
  engine::Ref<engine::UIButton> nextStation;
  engine::Ref<engine::UIButton> btnUpgrade;
  engine::Ref<engine::GameObject> selectAbility;
  engine::Ref<engine::GameObject> giftAbility;
  std::vector<engine::Ref<engine::GameObject>> fingers;
  engine::Ref<engine::GameObject> panelTutorial;
  engine::Ref<engine::GameObject> iconAds;
  engine::Ref<engine::GameObject> claimAll;
  engine::Ref<engine::GameObject> gunSelectRoot;

  void OnEnable() override;
  void OnDisable() override;

  void InitAbilityMenu(GameState stage);
  void GetRandomAbilityBtn(bool isGift = false);
  void GetRemain() {}

  void OnClick(const AbilityBtnType& value);
  void OnClickBoosterAds(const AbilityBtnType& value);
  void OnClickGift(const AbilityBtnType& value);
  void OnClickGiftAds(const AbilityBtnType& value);
  void SelectBooster(AbilityType type);
  void ActionStage();
  void OnclickNextStation();
  void BtnUpgrade();

 private:
  void SetSlotsInteractable(bool value);
  void Offer(AbilityBtnHandel* slot, AbilityType type, void (SelectAbilityMenu::*callback)(const AbilityBtnType&));
  static void ShowWithParent(AbilityBtnHandel* slot, bool show);
};
