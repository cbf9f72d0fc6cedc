/*
 * Init and OnPhase only store flags; the icons change when UpdateUI copies all five flags to them,
 * so set the flags first and call it last.
 */
#include "game/ui/shell/PhaseProgess.h"

#include "engine/core/GameObject.h"

void PhaseProgess::Init(bool start, bool end, bool boss, bool fix) {
  isStart = start;
  isEnd = end;
  isBoss = boss;
  isFix = fix;
}

// Init does not touch this flag, so it survives a later Init.
void PhaseProgess::OnPhase() { isOnPhase = true; }

void PhaseProgess::UpdateUI() {
  auto show = [](const engine::Ref<engine::GameObject>& icon, bool value) {
    if (auto* go = icon.Get()) go->SetActive(value);
  };
  show(iconOnPhase, isOnPhase);
  show(iconStart, isStart);
  show(iconEnd, isEnd);
  show(iconBoss, isBoss);
  show(iconFix, isFix);
}
