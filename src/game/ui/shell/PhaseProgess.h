#pragma once
// One marker of the HUD's phase strip: five icons, each shown exactly when its flag is set.
// Reads nothing; posts and hears no events.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class PhaseProgess : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> iconOnPhase;
  engine::Ref<engine::GameObject> iconStart;
  engine::Ref<engine::GameObject> iconEnd;
  engine::Ref<engine::GameObject> iconBoss;
  engine::Ref<engine::GameObject> iconFix;
  bool isOnPhase = false;
  bool isStart = false;
  bool isEnd = false;
  bool isBoss = false;
  bool isFix = false;

  void Init(bool start, bool end, bool boss, bool fix);
  void OnPhase();
  void UpdateUI();
};
