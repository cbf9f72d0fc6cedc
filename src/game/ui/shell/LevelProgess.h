#pragma once
// The HUD's strip of phase markers: one marker per phase of the current level, flagged start,
// station, end or boss, with the current phase highlighted. Reads the level record of the
// player's level; posts and hears no events.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}
class LevelData;
class PhaseProgess;

class LevelProgess : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> rootPhases;
  // Prefab name of one marker (a PhaseProgess at its root).
  std::string phaseProgessTemplate = "PhaseProgess";
  std::vector<engine::Ref<PhaseProgess>> listPhaseProgess;

  void OnEnable() override;
  void Init(const LevelData& level);
  void UpdateLevelProgess();

 private:
  void LayOutInRow();
};
