/*
 * Decides how this boss leaves the fight and who reports its kill. After a critical blow it either
 * goes on moving or flees; death and flight both try to put a support on the train. BoardSupport
 * tells them whether ENEMY_DIE will follow the boarding, and when it will not they post it
 * themselves, so the phase is not left waiting.
 */
#include "game/combat/enemies/BossStartGame.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scheduler/InvokeTimers.h"
#include "game/combat/allies/SupportBase.h"
#include "game/combat/enemies/BossFlight.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/DynamicValue.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/data/GameData.h"
#include "game/data/SettingsKeys.h"
#include "game/ui/shell/Hud.h"
#include "game/ui/shell/UIManager.h"

void BossStartGame::OnInitStrength() {
  // Multiplies in place, so atk must have been set afresh just before: 15 becomes 75.
  if (GameData::userData.curentLevelNum == 1) atk *= kLevelOneAtkFactor;
  if (!SettingsKeys::isShowTutorialStartGame.IsSet()) {
    DelayAction(kTutorialSkillDelaySeconds, [] {
      if (Hud* hud = UIManager::Instance()->CurrentView<Hud>()) hud->ShowTutorialSkill();
    });
  }
}

void BossStartGame::AfterCriticalStrike() {
  TrainBase* t = train.Get();
  // The comparison is strict: at exactly 0.5 the boss stays, at 0.49 it flees.
  if (DynamicValue::inTutorial && t && t->GetPerHp() < kFleeHpFraction) {
    RunAway();
  } else {
    Move();
  }
}

void BossStartGame::Die() {
  PayRewardsTwice();
  Trigger("Dead");
  DropExpGem();
  engine::Invoke(this, kDespawnCall, kDespawnAfterDeathSeconds, [this] { EnemyMele::Despawn(); });

  const engine::Vector3 at = transform()->position();
  bool boarding = false;
  // If Type_1 is refused, control falls to the else branch and Type_2 is tried instead.
  if (!SettingsKeys::isShowTutorialStartGame.IsSet() && GameData::userData.AddSupposrt(SupportType::Type_1)) {
    boarding = BoardSupport(SupportType::Type_1, at, true);
  } else {
    const bool added = GameData::userData.AddSupposrt(SupportType::Type_2);
    const int level = GameData::userData.curentLevelNum;
    // Type_2 is added on whatever level this is, but boards only on level 3 when newly added, or
    // on level 10 even if it was not.
    if ((added && level == 3) || level == 10) boarding = BoardSupport(SupportType::Type_2, at, false);
  }
  // Nothing boarding: the phase must still count this kill.
  if (!boarding) PostEnemyDie();
}

void BossStartGame::RunAway() {
  if (fleeing_ || !IsAlive()) return;
  fleeing_ = true;
  // The melee loop's pending rest must not send a fleeing boss back to the train.
  ScheduleStep(0.f, nullptr);
  bool boarding = false;
  if (!SettingsKeys::isShowTutorialStartGame.IsSet() && GameData::userData.AddSupposrt(SupportType::Type_1)) {
    boarding =
        BoardSupport(SupportType::Type_1, transform()->position() + engine::Vector3(0.f, 0.f, kSupportOffsetZ), true);
  }
  SetColliderEnabled(false);
  HideBar();
  // `boarding` is copied into the callback because the flight ends after this function has
  // returned.
  BossFlight::Begin(*this, 1.f, [this, boarding] {
    if (GameManager* gm = GameManager::Instance()) gm->ChangeCoin(coinClaim);
    DynamicValue::Exp_In_Level += expClaim;
    // Without a support boarding nobody else would end the phase: the flight is the kill.
    if (!boarding) PostEnemyDie();
    EnemyMele::Despawn();
  });
}

bool BossStartGame::BoardSupport(SupportType supportType, engine::Vector3 position, bool isCarRun) {
  GameManager* gm = GameManager::Instance();
  SupportBase* support = gm ? gm->ActiveSupportsUnlocked(supportType) : nullptr;
  if (!support) return false;
  support->transform()->SetPosition(position);
  // The boarding may outlast the boss, so the callback holds a Ref rather than a bare `this`.
  const engine::Ref<engine::Behaviour> self(this);
  support->AnimGoOnTrain([self](int) { EventDispatcherExtension::PostEvent(self, EventID::ENEMY_DIE); }, isCarRun);
  return true;
}

void BossStartGame::PostEnemyDie() { EventDispatcherExtension::PostEvent(this, EventID::ENEMY_DIE); }
