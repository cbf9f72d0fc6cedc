/*
 * Draws the selection frame and lock of one gun button, testing the lock again whenever it is
 * shown.
 */
#include "game/ui/progression/GunSelectBtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "game/data/GameData.h"
#include "game/util/SetActive.h"

void GunSelectBtn::OnEnable() { Refresh(); }

void GunSelectBtn::Select() { SetActive(iconSlected, true); }

void GunSelectBtn::Unselect() { SetActive(iconSlected, false); }

void GunSelectBtn::Refresh() {
  // From level 5 on the button opens whether or not the gun is owned.
  const bool open = GameData::userData.curentLevelNum >= kFreeChoiceLevel || GameData::userData.CheckUnlockGun(type);
  SetActive(iconLock, !open);
  if (btnSelectGun) btnSelectGun->interactable = open;
}
