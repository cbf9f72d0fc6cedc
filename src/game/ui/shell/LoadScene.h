#pragma once
// A general loader: loads the scene after the active one (build index + 1) with activation held
// back, showing either a simulated progress of fixed length (isFake) or the load's own progress
// on a slider, a label and a car. No scene of the game carries it: the start-up scene has
// LoadingManager (it loads scene 2, not 1) and the loading scene has LoadingScene (it picks the
// selected mode's scene, which index + 1 cannot). Posts and hears no events.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scheduler/Routine.h"

namespace engine {
class AsyncOperation;
class Transform;
class UISlider;
class UIText;
}  // namespace engine

class LoadScene : public engine::Behaviour {
 public:
  engine::Ref<engine::UIText> percentLoaded;
  engine::Ref<engine::UISlider> progressBar;
  bool isFake = false;
  float fakeDurion = 3.f;
  engine::Ref<engine::Transform> carAnim;
  engine::Vector3 p1{0.f};
  engine::Vector3 p2{0.f};

  void Start() override;
  void LoadingMenu();

  // The real loader's label: "Loading : " and the percentage as the engine prints a float.
  static std::string RealProgressText(float fraction);

 private:
  engine::Routine FakeLoading();
  engine::Routine RealLoading();
  std::shared_ptr<engine::AsyncOperation> LoadNext();

  std::shared_ptr<engine::AsyncOperation> load_;
};
