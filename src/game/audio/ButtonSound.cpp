/*
 * Looks up the button in Awake, which OnEnable relies on, then plays a sound and vibrates at each
 * click.
 */
#include "game/audio/ButtonSound.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIButton.h"
#include "game/audio/SoundsManager.h"

void ButtonSound::Awake() {
  btn = gameObject()->GetComponent<engine::UIButton>();
  if (!btn) engine::Debug::LogError("{} Is Not Buton !", gameObject()->name());
}

void ButtonSound::OnEnable() {
  if (!btn) return;
  btn->onClick.AddListener([this] {
    // Looked up at click time, not when the listener is added.
    SoundsManager* sounds = SoundsManager::Instance();
    sounds->PlaySound(clickType, 1.f);
    sounds->MediumVibration();
  });
}

void ButtonSound::OnDisable() {
  if (btn) btn->onClick.RemoveAllListeners();
}
