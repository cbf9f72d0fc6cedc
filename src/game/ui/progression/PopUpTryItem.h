#pragma once
// The trial popup: lets the player try the second car or the third character for this run for a
// rewarded advertisement. Freezes the game while open; closes itself at once when there is
// nothing it could offer. Sets DynamicValue::tryCar / tryCharacter; reads "Buy_Character".

#include "engine/core/Object.h"
#include "game/ui/shell/View.h"

namespace engine {
class GameObject;
class UIButton;
}  // namespace engine

class UiAnimation;

class PopUpTryItem : public View {
 public:
  engine::Ref<UiAnimation> anim;
  engine::Ref<engine::GameObject> tryCharacterBtn;
  engine::Ref<engine::GameObject> tryCarBtn;
  engine::Ref<engine::UIButton> btnClose;

  void OnEnable() override;
  void OnDisable() override;

  void TryCar();
  void TryHero();

  static bool CarOwned();
  static bool CharacterOwned();
  // Whether the popup stays open when shown: at least one item counts as owned. The pause menu
  // offers it only then.
  static bool WouldStay() { return CarOwned() || CharacterOwned(); }
};
