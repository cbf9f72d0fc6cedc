#pragma once
// Builders of the two loading scenes: the start-up scene (build index 0: splash backdrop, the
// hidden start-up bar, the consent popup, LoadingManager and AdNetworkController) and the short
// loading scene (build index 1: the bar and LoadingScene). Both bars are built alike.

namespace engine {
class Engine;
}

namespace LoadingScenes {

void BuildStartupScene(engine::Engine& engine);
void BuildLoadingScene(engine::Engine& engine);

}  // namespace LoadingScenes
