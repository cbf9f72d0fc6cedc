/*
 * StartRand raises a flag that Update polls, so a new picture is drawn on each update until a
 * delayed real-time action lowers the flag and reports the end.
 */
#include "game/ui/shell/SpriteRandomize.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"
#include "game/combat/abilities/AbilityBtnHandel.h"
#include "game/util/Extentions.h"

namespace {
constexpr float kFlickerSeconds = 2.f;
}

void SpriteRandomize::OnEnable() { abilityBtnHandel = gameObject()->GetComponent<AbilityBtnHandel>(); }

void SpriteRandomize::Update() {
  if (start) RandomingImage();
}

void SpriteRandomize::OnDisable() { start = false; }

void SpriteRandomize::RandomingImage() {
  auto* image = gameObject()->GetComponent<engine::UIImage>();
  if (!image || sprites.empty()) return;
  // Only for show: the cosmetic generator keeps gameplay draws untouched.
  const int pick = engine::Engine::Current().cosmeticRandom().Range(0, static_cast<int>(sprites.size()));
  // The index must stay below sprites.size(), so this relies on Range leaving out its upper bound:
  // four pictures give picks 0 to 3.
  image->sprite = sprites[static_cast<size_t>(pick)];
}

void SpriteRandomize::StartRand() {
  start = true;
  Extentions::StartDelayActionRealTime(this, kFlickerSeconds, [this] {
    // Lowered before the callbacks run, so one that calls StartRand again keeps its new flicker.
    start = false;
    if (AbilityBtnHandel* button = abilityBtnHandel.Get()) button->OnEndAmin();
    if (onEndAnim) onEndAnim();
  });
}
