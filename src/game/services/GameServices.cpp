/*
 * Keeps its object across scene loads and records whether the analytics SDK's dependencies are
 * usable. Start launches the check, and its callback fills analyticsReady and analyticsApp.
 */
#include "game/services/GameServices.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/AnalyticsSink.h"

void GameServices::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void GameServices::Start() {
  auto& analytics = engine::Engine::Current().System<sdk::AnalyticsSink>();
  // The answer comes on a later frame; this object may be gone by then.
  engine::Ref<GameServices> self(this);
  analytics.CheckAndFixDependenciesAsync([self, &analytics](sdk::DependencyStatus status) {
    // The weak reference is resolved when the answer arrives, and an object already destroyed is
    // left alone.
    GameServices* services = self.Get();
    if (!services) return;
    if (status != sdk::DependencyStatus::Available) {
      services->analyticsReady = false;
      engine::Debug::LogError("Could not resolve all analytics dependencies: {}", sdk::ToString(status));
      return;
    }
    services->analyticsApp = &analytics;
    services->analyticsReady = true;
  });
}
