#pragma once
// The short loading screen of scene 1: loads the play scene of the selected mode in the
// background with activation held back while a fixed-length bar fills, then lets it activate.
// The gold play scene is built in a later pass; until it exists the normal one loads instead.
// Posts and hears no events.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class AsyncOperation;
class Transform;
class UIImage;
class UIText;
}  // namespace engine

class LoadingScene : public engine::Behaviour {
 public:
  engine::Ref<engine::UIImage> imgLoading;
  engine::Ref<engine::UIText> percentLoaded;
  engine::Ref<engine::Transform> carAnim;
  engine::Vector3 p1{0.f};
  engine::Vector3 p2{0.f};
  float timeLoading = 2.f;

  void Start() override;
  void RunLoadingBar();

  // The build index the selected mode plays in, falling back to the normal scene when the gold
  // scene is not registered.
  static int PlaySceneIndex();

 private:
  void ShowProgress(float fill);

  std::shared_ptr<engine::AsyncOperation> load_;
};
