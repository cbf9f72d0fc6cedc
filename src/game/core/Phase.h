#pragma once
// The running phase: its scenery blocks under the scenery root, its queue of waves started one
// after another through the wave spawner, the count of its living enemies and its station stop.
// Hears ENEMY_DIE for the whole of its life; posts END_WAVE when the phase ends. Ends once per
// Init: deaths reported after the end are counted but do not end it again, and a wave of an
// earlier phase finishing its spawns does not start this phase's waves.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/core/EnvironmentPhase.h"
#include "game/data/LevelData.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine

class TurnEnemy;
class EnvironmentPhase;

class Phase : public engine::Behaviour {
 public:
  PhaseType type = PhaseType::None;
  engine::Ref<TurnEnemy> currentTurn;
  engine::Ref<engine::Transform> enviromentRoot;
  std::vector<EnvironmentTemplate> enviromnetTemplates;

  void Awake() override;
  void OnDestroy() override;

  void Init(const PhaseData& phaseData, std::function<void(PhaseType)> endPhaseAction, bool isFirstPhase);
  void StartTurnHandel();
  void ContinuePhase();
  void OnNextTurn(TurnType type);
  void OnEnemyDie(engine::Component* sender, void* param);
  void EndPhase();
  void RunEnviroment(bool run);
  void LoopEnviroment(bool goIn);
  void ClearEnviroment();

  int enemyInPhase() const { return enemyInPhase_; }
  int queuedTurns() const { return static_cast<int>(turns_.size()); }
  bool ended() const { return ended_; }
  // From a station phase's start until its waves continue after the repair.
  bool stationStop() const { return stationStop_; }

 private:
  void StartNextTurn();
  void ActiveBlocks(std::vector<EnvironmentPhase*>& out) const;

  std::deque<TurnData> turns_;
  std::function<void(PhaseType)> endPhaseAction_;
  bool isFix_ = false;
  bool stationStop_ = false;
  bool ended_ = true;  // no phase runs before the first Init
  bool registered_ = false;
  int initSerial_ = 0;  // which Init a wave callback belongs to
  EnvironmentType preEv_ = EnvironmentType::Type_1;
  int enemyInPhase_ = 0;
  std::vector<EnvironmentPhase*> blocks_;  // RunEnviroment's list, kept with its room
};
