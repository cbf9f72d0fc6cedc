/*
 * Decides whether gold mode opens directly or behind an ad, using only the existence of
 * First_open_mode2. Request checks the key and Enter writes it, so the first entry is what makes
 * later ones ask for an ad; UpdateButton shows the same state on the button.
 */
#include "game/ui/shell/GoldModeEntry.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/core/DynamicValue.h"
#include "game/core/GameManager.h"
#include "game/data/GameData.h"
#include "game/data/SettingsKeys.h"
#include "game/scenes/GameBoot.h"
#include "game/services/AdManager.h"

namespace {
// A button with fewer children than expected is tolerated: the missing marker is simply skipped.
void SetChildActive(engine::GameObject* parent, int index, bool value) {
  engine::Transform* t = parent->transform();
  if (index < t->childCount()) t->GetChild(index)->gameObject()->SetActive(value);
}
}  // namespace

void GoldModeEntry::UpdateButton(engine::GameObject* btnMode2) {
  if (!btnMode2) return;
  btnMode2->SetActive(GameData::userData.curentLevelNum >= DynamicValue::lvUnlockMode2);
  const bool openedBefore = SettingsKeys::First_open_mode2.Exists();
  SetChildActive(btnMode2, 0, openedBefore);
  SetChildActive(btnMode2, 2, !openedBefore);
}

void GoldModeEntry::Request(engine::Behaviour* host) {
  if (!SettingsKeys::First_open_mode2.Exists()) {
    Enter();
    return;
  }
  engine::Ref<engine::Behaviour> guard = host;
  AdManager::Instance()->ShowRewardedAd(
      [guard](int) {
        // A reward that comes back after the screen is gone (scene reloaded) enters nothing.
        if (guard) Enter();
      },
      "Go_mode_2");
}

// The mode is chosen after RestoreValue, so the reset cannot overwrite it, and before the load, so
// the next scene finds it set. A missing GameManager is logged and the entry goes ahead without
// the reset.
void GoldModeEntry::Enter() {
  SettingsKeys::First_open_mode2.Set(1);
  if (GameManager* gm = GameManager::Instance())
    gm->RestoreValue();
  else
    engine::Debug::LogWarning("GoldModeEntry: no GameManager to reset the run");
  DynamicValue::selectMode = TypeGameMode::gold;
  engine::Engine::Current().scenes().LoadScene(GameBoot::kLoadingScene);
}
