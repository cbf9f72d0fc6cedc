#pragma once
// One scenery block: the scrolling backgrounds of one environment type, its track piece and its
// entry gate. Stops every background of the block when the track piece has run out. Hears the
// track piece's end callback; posts nothing.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/data/UnitEnums.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class Background;

// A scenery template: the prefab that builds the block and the environment it shows.
struct EnvironmentTemplate {
  std::string prefab;
  EnvironmentType type = EnvironmentType::Type_1;
};

class EnvironmentPhase : public engine::Behaviour {
 public:
  EnvironmentType type = EnvironmentType::Type_1;
  engine::Ref<Background> trainLineEnd;
  engine::Ref<engine::GameObject> enviroment;
  engine::Ref<engine::GameObject> gateStart;
  float xStart = 45.f;  // local x of a block that scrolls in

  static constexpr float kFirstPhaseX = -12.5f;
  static constexpr float kGateSeconds = 5.f;

  void OnEnable() override;
  void OnDisable() override;

  void SetPos();
  void SetPosFirstPhase();
  void DisableGateStart();
  void ActionMoveStation();
  // Destroys every child of a scenery root, detached at once so that blocks built later in the
  // same frame are the only ones found under it.
  static void ClearUnder(engine::Transform* root);
  // Sets the scrolling flag of every active background of the block.
  void SetRun(bool run);

 private:
  std::vector<Background*> pieces_;  // SetRun's list, kept with its room
};
