/*
 * Passes clicks on one star to a stored callback together with indexStar. Awake settles which
 * button is used before OnEnable subscribes to it; InitBtnStar supplies the callback, and until
 * then clicks do nothing.
 */
#include "game/ui/shell/StarBtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"

void StarBtn::Awake() {
  if (!btn) btn = gameObject()->GetComponent<engine::UIButton>();
}

void StarBtn::OnEnable() {
  if (btn) btn->onClick.AddListener([this] { OnClick(); });
}

void StarBtn::OnDisable() {
  // Clears every listener on the button, not just this one; without it each showing would add
  // another report per click.
  if (btn) btn->onClick.RemoveAllListeners();
}

void StarBtn::InitBtnStar(std::function<void(int)> callback) {
  action = std::move(callback);
  UnSelectStar();
}

void StarBtn::OnClick() {
  if (action) action(indexStar);
}

void StarBtn::SelectStar() {
  if (imgSelect) imgSelect->SetActive(true);
}

void StarBtn::UnSelectStar() {
  if (imgSelect) imgSelect->SetActive(false);
}
