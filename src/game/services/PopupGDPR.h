#pragma once
// The advertising consent popup of the first start: agree stores "Mediation_Consent" = 1,
// decline 2; either hides the popup and starts the start-up proper (LoadingManager::Init), which
// starts the ads SDKs. The privacy link opens StaticValue::URL_Privacy_Policy in the browser.
// A View so that a person and the bot see it as the screen of the start-up scene.

#include "engine/core/Object.h"
#include "game/ui/shell/View.h"

namespace engine {
class UIButton;
}

class PopupGDPR : public View {
 public:
  static constexpr int kAgreed = 1;
  static constexpr int kDeclined = 2;

  engine::Ref<engine::UIButton> btnAgree;
  engine::Ref<engine::UIButton> btnNoAgree;
  engine::Ref<engine::UIButton> btnPrivacyPolicy;

  // Wires the buttons; called by the loading screen when it shows the popup.
  void SetUp();
  void OnClickAgree();
  void OnClikNoAgree();
  // False when no address is set or the browser would not take it.
  bool OnclickPrivacyPolicy();

 private:
  void Answer(int consent);
};
