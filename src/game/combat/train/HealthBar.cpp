/*
 * Keeps a copy of its owner's hit points and shows it as a fill, a text and floating numbers. Init
 * sets the copy; each later change edits it and ends in UpdateUI, which starts a new fill tween
 * from the fill now on screen. The owner's own points are never read back, so the owner must
 * report every change here.
 */
#include "game/combat/train/HealthBar.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/combat/train/TextFly.h"
#include "game/util/SaturatingMath.h"

using engine::Ref;

void HealthBar::Init(int hp) {
  maxHp = hp;
  currentHp = hp;
  UpdateUI();
}

void HealthBar::DecreaseHp(int value, bool isCritical) {
  currentHp -= value;
  // Damage is passed negated because TextFly styles by sign. Testing the template here spares a
  // bar without numbers the warning in FloatNumber.
  if (!atkTextTemplate.empty()) FloatNumber(-value, isCritical);
  UpdateUI();
}

void HealthBar::IncreaseHp(int value) {
  // The saturating sum is taken before the clamp, so a huge heal cannot overflow.
  currentHp = std::min(maxHp, SaturatingAdd(currentHp, value));
  // The number shows what was asked for, even when the clamp gave less.
  FloatNumber(value, false);
  UpdateUI();
}

void HealthBar::IncreaseMaxHp(int value) {
  // Read before maxHp changes: 100/100 raised by 50 becomes 150/150, while 60/100 becomes 60/150.
  const bool wasFull = currentHp == maxHp;
  maxHp = SaturatingAdd(maxHp, value);
  if (wasFull) currentHp = maxHp;
  UpdateUI();
}

void HealthBar::UpdateUI() {
  // A zero maximum would make the fill not-a-number; such a bar reads empty instead.
  const float fill = maxHp != 0 ? static_cast<float>(currentHp) / static_cast<float>(maxHp) : 0.f;
  if (fillImg) {
    // The latest change wins; the image is re-read on every step.
    fill_.Kill();
    fill_ = engine::Tweens::To<float>(
        this, [this] { return fillImg ? fillImg->fillAmount() : 0.f; },
        [this](float v) {
          if (auto* img = fillImg.Get()) img->SetFillAmount(v);
        },
        fill, kFillSeconds);
  }
  if (auto* txt = currentHpTxt.Get()) txt->text = std::to_string(currentHp);
}

void HealthBar::Awake() { Prewarm(); }

void HealthBar::Prewarm() {
  engine::Transform* t = transform();
  t->ReserveChildren(t->children().size() + kFlyingNumbersRoom);
}

// The fill tween's callbacks capture this, so it is not left running on a disabled bar.
void HealthBar::OnDisable() { fill_.Kill(); }

void HealthBar::FloatNumber(int shownValue, bool isCritical) {
  if (atkTextTemplate.empty()) {
    engine::Debug::LogWarning("HealthBar '{}': no atkTextTemplate, number {} not shown", gameObject()->name(),
                              shownValue);
    return;
  }
  engine::GameObject* go = engine::Pools::Get("Others").Spawn(atkTextTemplate, transform()->position(),
                                                              transform()->rotation(), transform());
  if (!go) return;
  engine::Transform* anchor = txtPos ? txtPos.Get() : transform();
  // Placed before Init, which takes the current position as the start of the drift.
  go->transform()->SetPosition(anchor->position());
  go->transform()->SetRotation(anchor->rotation());
  if (auto* fly = go->GetComponent<TextFly>()) {
    fly->Init(shownValue, isCritical);
  } else {
    engine::Debug::LogError("HealthBar '{}': template '{}' has no TextFly", gameObject()->name(), atkTextTemplate);
  }
}
