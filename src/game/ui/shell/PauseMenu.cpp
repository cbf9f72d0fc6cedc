/*
 * Shows the pause panel with its buttons and a centred row of the boosters taken in this run. Each
 * showing wires the buttons, decides from the level number and the try-item check which of them
 * are visible, and rebuilds the row from DynamicValue::List_Booster_Revecied. Hiding removes the
 * handlers again, so they do not pile up over repeated pauses.
 */
#include "game/ui/shell/PauseMenu.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "game/combat/abilities/BoosterReceived.h"
#include "game/core/DynamicValue.h"
#include "game/core/GameManager.h"
#include "game/data/GameData.h"
#include "game/data/UnitData.h"
#include "game/services/AdManager.h"
#include "game/ui/progression/PopUpTryItem.h"
#include "game/ui/shell/UIManager.h"

void PauseMenu::OnEnable() {
  OpenPanel();
  const int n = GameData::userData.curentLevelNum;
  if (btnHome) {
    btnHome->onClick.AddListener([this] { Home(); });
    // Home is hidden on level 1, and the upgrade button below stays hidden through level 2.
    btnHome->gameObject()->SetActive(n != 1);
  }
  if (btnUpgrade) {
    btnUpgrade->onClick.AddListener([this] { BtnUpgrade(); });
    btnUpgrade->gameObject()->SetActive(n > 2);
  }
  if (btnTryItem) {
    btnTryItem->onClick.AddListener([] { UIManager::Instance()->Show<PopUpTryItem>(true, false); });
    btnTryItem->gameObject()->SetActive(PopUpTryItem::WouldStay());
  }
  // The list of this run's boosters is rebuilt on every showing.
  if (rootBoosterRecevied) {
    // The entries are gathered before any is destroyed, so the child list is not walked while it
    // changes.
    std::vector<engine::GameObject*> entries;
    for (engine::Transform* child : rootBoosterRecevied->children()) entries.push_back(child->gameObject());
    for (engine::GameObject* entry : entries) engine::Destroy(entry);
  }
  InitBoosterRecevied();
}

void PauseMenu::InitBoosterRecevied() {
  if (!rootBoosterRecevied) return;
  const std::vector<AbilityType>& taken = DynamicValue::List_Booster_Revecied;
  // Half the row's length to the left: four boosters at spacing 100 start at -150 and end at 150.
  // The empty case is split off because size() - 1 is unsigned and would wrap to a huge number.
  const float first = -0.5f * boosterSpacing * static_cast<float>(taken.empty() ? 0 : taken.size() - 1);
  for (size_t i = 0; i < taken.size(); ++i) {
    const AbilityBtnType* record = UnitData::Instance()->GetDataAbility(taken[i]);
    // The position comes from the index, so a skipped booster leaves a gap in the row.
    if (!record) continue;  // the catalogue logged the miss
    engine::GameObject* entry = engine::Prefabs::Instantiate(boosterReceivedTemplate, rootBoosterRecevied.Get());
    if (!entry) return;  // unknown prefab: logged once by the prefab table
    entry->transform()->SetLocalPosition({first + boosterSpacing * static_cast<float>(i), 0.f, 0.f});
    if (auto* booster = entry->GetComponent<BoosterReceived>())
      booster->Init(*record);
    else
      engine::Debug::LogWarning("PauseMenu: prefab \"{}\" has no BoosterReceived", boosterReceivedTemplate);
  }
}

void PauseMenu::OnDisable() {
  ClosePanel();
  if (btnHome) btnHome->onClick.RemoveAllListeners();
  if (btnUpgrade) btnUpgrade->onClick.RemoveAllListeners();
  if (btnTryItem) btnTryItem->onClick.RemoveAllListeners();
}

void PauseMenu::BtnUpgrade() {
  AdManager::Instance()->ShowInterstitialAd("into_upgrade");
  // Set before GoHome, so the flag is already true when the home scene starts.
  DynamicValue::openUpgrade = true;
  UIManager::Instance()->ClearHistoryBtn();
  if (GameManager* gm = GameManager::Instance()) gm->GoHome();
}
