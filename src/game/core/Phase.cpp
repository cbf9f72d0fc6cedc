/*
 * Plays one phase at a time: Init loads its turns, sets up the scenery and starts the first turn,
 * and the spawner's callback brings each following turn. The end is decided by kills, not by
 * turns: OnEnemyDie counts the phase's enemies down and EndPhase reports at zero. A FixTrain phase
 * halts for the station before its first turn, and ContinuePhase must be called to let it go on.
 * Each Init raises initSerial_, which marks older spawner callbacks as stale.
 */
#include "game/core/Phase.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "game/audio/SoundsManager.h"
#include "game/core/DynamicValue.h"
#include "game/core/EnvironmentPhase.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/core/TrainStation.h"
#include "game/core/TurnEnemy.h"
#include "game/data/UnitEnumNames.h"
#include "game/util/Extentions.h"

namespace {
constexpr float kStationStopSeconds = 3.f;
}

void Phase::Awake() {
  EventDispatcherExtension::RegisterListener(this, EventID::ENEMY_DIE, EventListener::Bind<&Phase::OnEnemyDie>(this));
  registered_ = true;
}

void Phase::OnDestroy() {
  // The Exists test keeps a teardown in which the dispatcher is already gone from asking for its
  // instance.
  if (registered_ && EventDispatcher::Exists())
    EventDispatcher::Instance()->RemoveListener(EventID::ENEMY_DIE, EventListener::Bind<&Phase::OnEnemyDie>(this));
  registered_ = false;
}

void Phase::Init(const PhaseData& phaseData, std::function<void(PhaseType)> endPhaseAction, bool isFirstPhase) {
  isFix_ = false;
  stationStop_ = false;
  ended_ = false;
  ++initSerial_;
  gameObject()->SetName("Phase : " + std::string(EnumName(phaseData.type)));
  turns_.clear();
  type = phaseData.type;
  for (const TurnData& turn : phaseData.turns) {
    // Summed over all turns up front: turns of 5 and 8 enemies make 13, so clearing the first turn
    // does not end the phase.
    enemyInPhase_ += turn.amountEnemy;
    turns_.push_back(turn);
  }

  if (DynamicValue::selectMode == TypeGameMode::normal) {
    ClearEnviroment();
    for (const EnvironmentTemplate& tpl : enviromnetTemplates) {
      if (tpl.type != phaseData.environmentType) continue;
      engine::GameObject* copy = engine::Prefabs::Instantiate(tpl.prefab, enviromentRoot.Get());
      auto* block = copy ? copy->GetComponent<EnvironmentPhase>() : nullptr;
      if (!block) {
        engine::Debug::LogError("scenery template {} has no EnvironmentPhase", tpl.prefab);
        continue;
      }
      // A first phase, or one with the same scenery type as before, is placed by SetPosFirstPhase;
      // a change of type uses SetPos. preEv_ holds the type last placed for the next comparison.
      if (isFirstPhase) {
        block->SetPosFirstPhase();
        preEv_ = tpl.type;
      } else if (phaseData.environmentType == preEv_) {
        block->SetPosFirstPhase();
      } else {
        block->SetPos();
        preEv_ = tpl.type;
      }
    }
  }

  endPhaseAction_ = std::move(endPhaseAction);
  RunEnviroment(true);
  StartTurnHandel();
}

void Phase::StartTurnHandel() {
  // isFix_ lets the stop happen once per Init; later turns of the phase come back here and go
  // straight on.
  if (type == PhaseType::FixTrain && !isFix_) {
    isFix_ = true;
    stationStop_ = true;
    GameManager* gm = GameManager::Instance();
    if (gm && gm->trainStation) gm->trainStation->GoInStage();
    if (gm) {
      gm->State = GameState::FixTrain;
      gm->HandleStartPhaseStationFix();
    }
    Extentions::StartDelayAction(this, kStationStopSeconds, [this] { RunEnviroment(false); });
    return;
  }
  StartNextTurn();
}

void Phase::StartNextTurn() {
  if (turns_.empty()) return;
  TurnData next = turns_.front();
  turns_.pop_front();
  // A wave of an earlier phase may still be in its spawn tail when this phase starts; its
  // callback must not start this phase's waves (a station's waves would come before the repair).
  const int serial = initSerial_;
  if (auto* spawner = currentTurn.Get())
    spawner->Init(next, [this, serial](TurnType t) {
      if (serial == initSerial_) OnNextTurn(t);
    });
}

void Phase::ContinuePhase() {
  stationStop_ = false;
  RunEnviroment(true);
  StartNextTurn();
}

void Phase::OnNextTurn(TurnType) {
  if (!turns_.empty()) StartTurnHandel();
}

void Phase::OnEnemyDie(engine::Component*, void*) {
  enemyInPhase_ -= 1;
  if (enemyInPhase_ <= 0) {
    // An enemy dying after its phase ended (or several deaths in one frame past zero) must not
    // end the phase again: that would skip queued phases or end the level early.
    if (ended_) {
      enemyInPhase_ = 0;
      return;
    }
    EndPhase();
  }
}

void Phase::EndPhase() {
  if (ended_) return;
  // Settled before the callback: if that leads to a new Init, writing these afterwards would mark
  // the new phase as ended and wipe its enemy count.
  ended_ = true;
  enemyInPhase_ = 0;
  SoundsManager* sounds = SoundsManager::Instance();
  sounds->StopSoundBossBgm();
  sounds->PlaySoundBg(0.2f);
  if (endPhaseAction_) endPhaseAction_(type);
  EventDispatcherExtension::PostEvent(this, EventID::END_WAVE);
}

void Phase::ActiveBlocks(std::vector<EnvironmentPhase*>& out) const {
  if (auto* root = enviromentRoot.Get()) root->gameObject()->GetComponentsInChildren(out);
}

void Phase::RunEnviroment(bool run) {
  blocks_.clear();
  ActiveBlocks(blocks_);
  for (EnvironmentPhase* block : blocks_)
    if (block->isActiveAndEnabled()) block->SetRun(run);
}

// The argument is ignored; this stops the scenery either way.
void Phase::LoopEnviroment(bool) { RunEnviroment(false); }

void Phase::ClearEnviroment() { EnvironmentPhase::ClearUnder(enviromentRoot.Get()); }
