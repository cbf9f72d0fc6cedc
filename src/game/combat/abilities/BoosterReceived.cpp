/*
 * Copies one catalogue record's frame and picture sprites into two UI images, skipping unset ones.
 */
#include "game/combat/abilities/BoosterReceived.h"

#include "engine/ui/UIImage.h"
#include "game/data/AbilityBtnType.h"

void BoosterReceived::Init(const AbilityBtnType& booster) {
  if (auto* frame = bg.Get()) frame->sprite = booster.bgImage;
  if (auto* picture = icon.Get()) picture->sprite = booster.image;
}
