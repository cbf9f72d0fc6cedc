/*
 * Takes a click through one of three payments and then locks the button for the cooldown.
 * InitBtnSkill loads price and cooldown, UpdatePrice shows gold or ads, and OnClickSkill reads
 * that display back to choose how to charge. RunSkill posts the skill event and starts the
 * cooldown tween, whose completion unlocks the button. OnDisable pauses that tween and OnEnable
 * resumes it, so hidden time does not count.
 */
#include "game/combat/abilities/SkillBtn.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UITweens.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/core/StaticValue.h"
#include "game/data/UnitData.h"
#include "game/data/UnitRecords.h"
#include "game/services/AdManager.h"
#include "game/util/SetActive.h"

namespace {

bool IsShowing(const engine::Ref<engine::GameObject>& object) {
  const auto* go = object.Get();
  return go && go->activeSelf();
}

}  // namespace

void SkillBtn::Awake() {
  if (!btn) btn = gameObject()->GetComponent<engine::UIButton>();
}

void SkillBtn::OnEnable() {
  if (auto* button = btn.Get()) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { OnClickSkill(); });
  }
  if (cooldownTween.IsActive()) cooldownTween.Play();
}

void SkillBtn::OnDisable() {
  if (auto* button = btn.Get()) button->onClick.RemoveAllListeners();
  PauseTween();
}

void SkillBtn::InitBtnSkill(SkillType type, bool isFirst) {
  const SkillsData* data = UnitData::Instance()->GetDataSkill(type);
  skillType = type;
  if (data) {
    cooldown = data->cooldown;
    price = data->price;
    if (auto* button = btn.Get())
      if (auto* image = dynamic_cast<engine::UIImage*>(button->graphic())) image->sprite = data->icon;
  }
  // The free use shows the gold icon, and isFirstClick then makes UpdatePrice return early, so a
  // price refresh cannot overwrite the "Free" label.
  if (isFirst) {
    if (auto* label = price_txt.Get()) label->text = "Free";
    SetActive(iconAds, false);
    SetActive(iconGold, true);
    isFirstClick = true;
  } else {
    UpdatePrice();
  }
  if (auto* fill = imgFillCooldown.Get()) fill->SetFillAmount(0.f);
}

void SkillBtn::UpdatePrice() {
  if (isFirstClick) return;
  if (StaticValue::CheckEnoughtCoin(price)) {
    SetActive(iconAds, false);
    SetActive(iconGold, true);
    if (auto* label = price_txt.Get()) label->text = std::to_string(price);
  } else {
    SetActive(iconAds, true);
    SetActive(iconGold, false);
    if (auto* label = price_txt.Get()) label->text = "Ads";
  }
}

void SkillBtn::PauseTween() {
  cooldownTween.Pause();
  accumulateTween.Pause();
}

void SkillBtn::OnClickSkill() {
  if (isFirstClick) {
    // Cleared before UpdatePrice, which would otherwise return at once and leave "Free" on the
    // button.
    isFirstClick = false;
    UpdatePrice();
    RunSkill();
    return;
  }
  // The visible icon is the state here, so UpdatePrice must run after coins change. On this path
  // the cooldown starts only when the reward callback comes.
  if (IsShowing(iconAds)) {
    engine::Ref<SkillBtn> self(this);
    AdManager::Instance()->BuyItemByRewardedAd(
        [self](int) {
          if (SkillBtn* b = self.Get()) b->RunSkill();
        },
        "Buy_Skill");
    return;
  }
  if (GameManager* gm = GameManager::Instance()) gm->ChangeCoin(-price);
  RunSkill();
}

void SkillBtn::RunSkill() {
  EventDispatcherExtension::PostEvent(this, skillType == SkillType::Skill_2 ? EventID::RUN_SKILL2 : EventID::RUN_SKILL);
  StartCooldown();
}

void SkillBtn::StartCooldown() {
  engine::UIImage* fill = imgFillCooldown.Get();
  if (fill) fill->SetFillAmount(1.f);
  if (auto* button = btn.Get()) button->interactable = false;
  // Ends a cooldown that is still running, so that its completion cannot unlock the button early.
  cooldownTween.Kill();
  engine::Ref<SkillBtn> self(this);
  auto ready = [self] {
    SkillBtn* b = self.Get();
    if (!b) return;
    if (auto* button = b->btn.Get()) button->interactable = true;
    if (auto* f = b->imgFillCooldown.Get()) f->SetFillAmount(0.f);
  };
  if (!fill) {
    // No fill picture: the lock still lasts the cooldown.
    cooldownTween = engine::Tweens::Float(this, 1.f, 0.f, cooldown, [](float) {}).SetEase(engine::Ease::Linear);
  } else {
    // Runs from the 1 set above to 0: with a 10 s cooldown the fill stands at 0.6 after 4 s.
    cooldownTween = engine::UITweens::FillAmount(fill, 0.f, cooldown).SetEase(engine::Ease::Linear);
  }
  cooldownTween.OnComplete(ready);
}
