#pragma once
// The level of a play scene: the queue of phases still to play, taken from the player's current
// level record, and the home screen's copy of the first phase's scenery. Reports each phase end
// to GameManager (EndPhase or EndLevel) or, in the gold mode, hands over to the gold run.

#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/core/EnvironmentPhase.h"
#include "game/data/LevelData.h"

namespace engine {
class Transform;
}

class Phase;

class Level : public engine::Behaviour {
 public:
  engine::Ref<Phase> currentPhase;
  engine::Ref<engine::Transform> enviromentRoot;
  std::vector<EnvironmentTemplate> enviromnetTemplates;
  // Called instead of EndLevel when the gold run's last wave is done (set by the gold run).
  std::function<void()> goldBossBatle;

  void InitLevel();
  void StarFirstPhase();
  void StartPhase();
  void InitLevelGold(const std::vector<PhaseData>& waves);
  void OnEndPhase(PhaseType type);
  void EndLevel();
  void ClearEnviroment();

  int queuedPhases() const { return static_cast<int>(phases_.size()); }

 private:
  void StartNext(bool isFirstPhase);

  std::deque<PhaseData> phases_;
};
