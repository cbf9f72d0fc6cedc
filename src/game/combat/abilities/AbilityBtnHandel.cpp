/*
 * Runs one offer slot through a cycle: SetData fills it and starts the roll, OnEndAmin reveals the
 * icon and enables the button, and OnClick hands the record to the callback. The listener lives
 * only while the slot is enabled, and disabling it mid-roll finishes the roll at once.
 */
#include "game/combat/abilities/AbilityBtnHandel.h"

#include "engine/core/GameObject.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/audio/SoundsManager.h"
#include "game/data/UnitData.h"
#include "game/util/Extentions.h"

namespace {

void SetObjectActive(const engine::Ref<engine::GameObject>& object, bool value) {
  if (auto* go = object.Get()) go->SetActive(value);
}

void SetImageActive(const engine::Ref<engine::UIImage>& image, bool value) {
  if (auto* img = image.Get()) img->gameObject()->SetActive(value);
}

}  // namespace

void AbilityBtnHandel::Awake() {
  if (!btn) btn = gameObject()->GetComponent<engine::UIButton>();
}

void AbilityBtnHandel::OnEnable() {
  SetObjectActive(effSlot, false);
  // Paired with RemoveAllListeners in OnDisable; without that, each showing would add a listener
  // and one tap would pick several times.
  if (auto* button = btn.Get()) button->onClick.AddListener([this] { OnClick(); });
}

void AbilityBtnHandel::OnDisable() {
  if (auto* button = btn.Get()) button->onClick.RemoveAllListeners();
  // Leaving mid-roll ends the roll here, or the button would stay deaf when shown again.
  if (rolling_) OnEndAmin();
}

void AbilityBtnHandel::SetData(const AbilityBtnType& ability, Callback callback) {
  SetImageActive(imgIcon, false);
  SetObjectActive(fakeIcon, true);
  SoundsManager::Instance()->PlaySound(Sound::roll, 0.5f);

  m_Type = ability;
  // Only the look comes from the catalogue; the callback gets the record passed in. With no
  // catalogue entry the slot keeps its previous look.
  if (const AbilityBtnType* record = UnitData::Instance()->GetDataAbility(ability.type)) {
    if (auto* icon = imgIcon.Get()) icon->sprite = record->image;
    if (auto* frame = imgFrame.Get()) frame->sprite = record->bgImage;
    if (auto* name = pw_name.Get()) name->text = record->pw_name;
    if (auto* line = description.Get()) line->text = record->description;
  }
  m_OnClick = std::move(callback);
  RunAnim();
}

void AbilityBtnHandel::RunAnim() {
  if (auto* button = btn.Get()) button->SetEnabled(false);
  rolling_ = true;
  // A roll still under way must not end the new one: with offers at 0 s and 0.5 s, the first would
  // enable the button at 0.8 s instead of 1.3 s.
  if (rollRoutine_) engine::StopCoroutine(rollRoutine_);
  rollRoutine_ = Extentions::StartDelayActionRealTime(this, kRollSeconds, [this] { OnEndAmin(); });
}

void AbilityBtnHandel::OnEndAmin() {
  rolling_ = false;
  rollRoutine_ = {};
  SetObjectActive(fakeIcon, false);
  SetImageActive(imgIcon, true);
  if (auto* button = btn.Get()) button->SetEnabled(true);
}

void AbilityBtnHandel::OnClick() {
  SoundsManager::Instance()->PlaySound(Sound::claim, 1.f);
  SoundsManager::Instance()->MediumVibration();
  SetObjectActive(effSlot, true);
  // A copy: the callback may draw new offers into this slot.
  const AbilityBtnType picked = m_Type;
  // The callback is copied as well, because a SetData made from inside it replaces m_OnClick while
  // it is still running.
  if (Callback callback = m_OnClick) callback(picked);
}
