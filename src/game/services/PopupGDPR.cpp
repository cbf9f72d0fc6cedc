/*
 * Asks the player for advertising consent and passes the answer on. SetUp ties the buttons to
 * their handlers, and both answers meet in Answer, which stores the choice, hides the popup and
 * resumes start-up. Opening the privacy policy leaves the popup open and the choice unmade.
 */
#include "game/services/PopupGDPR.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UIButton.h"
#include "game/core/StaticValue.h"
#include "game/data/SettingsKeys.h"
#include "game/ui/shell/LoadingManager.h"
#include "sdk/UrlOpener.h"

void PopupGDPR::SetUp() {
  // Removed first: a second SetUp must not make one press answer twice.
  if (auto* agree = btnAgree.Get()) {
    agree->onClick.RemoveAllListeners();
    agree->onClick.AddListener([this] { OnClickAgree(); });
  }
  if (auto* decline = btnNoAgree.Get()) {
    decline->onClick.RemoveAllListeners();
    decline->onClick.AddListener([this] { OnClikNoAgree(); });
  }
  if (auto* privacy = btnPrivacyPolicy.Get()) {
    privacy->onClick.RemoveAllListeners();
    privacy->onClick.AddListener([this] { OnclickPrivacyPolicy(); });
  }
}

void PopupGDPR::OnClickAgree() { Answer(kAgreed); }

void PopupGDPR::OnClikNoAgree() { Answer(kDeclined); }

void PopupGDPR::Answer(int consent) {
  // Stored before LoadingManager::Init, because the ads start-up reads this setting when it passes
  // consent to the SDK.
  SettingsKeys::Mediation_Consent.Set(consent);
  Hide();
  LoadingManager::Instance()->Init();
}

bool PopupGDPR::OnclickPrivacyPolicy() {
  const std::string& url = StaticValue::URL_Privacy_Policy;
  // Tested first so that an unset address gets its own warning and the browser is not called.
  if (url.empty()) {
    engine::Debug::LogWarning("PopupGDPR: no privacy policy address is set (URL_Privacy_Policy)");
    return false;
  }
  if (!engine::Engine::Current().System<sdk::UrlOpener>().Open(url)) {
    engine::Debug::LogWarning("PopupGDPR: the privacy policy address \"{}\" could not be opened", url);
    return false;
  }
  return true;
}
