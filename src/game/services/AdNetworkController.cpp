#include "game/services/AdNetworkController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/AppSettings.h"
#include "sdk/AdsNetwork.h"

void AdNetworkController::Awake() {
  if (_isInitialized) return;
  sdk::AdsNetwork& ads = engine::Engine::Current().System<sdk::AdsNetwork>();
  // The house network always raises its events on the main thread and has no iOS pause option:
  // both of the phone SDK's switches hold here by construction.
  ads.SetTestDeviceIds({"SIMULATOR", AppSettings::Current().testDeviceId});
  engine::Debug::Log("AdNetworkController: initialising the ad network");
  ads.InitializeAdNetwork([](const std::vector<sdk::AdapterStatus>& statuses) {
    if (statuses.empty()) {
      engine::Debug::LogError("AdNetworkController: the ad network failed to initialise");
      return;
    }
    for (const sdk::AdapterStatus& status : statuses)
      engine::Debug::Log("AdNetworkController: adapter {}: {} ({})", status.name, status.ready ? "ready" : "not ready",
                         status.description);
    engine::Debug::Log("AdNetworkController: ad network initialised");
    _isInitialized = true;
  });
}

void AdNetworkController::OpenAdInspector() {
  engine::Engine::Current().System<sdk::AdsNetwork>().OpenAdInspector([](const sdk::AdError* error) {
    if (error)
      engine::Debug::LogWarning("AdNetworkController: ad inspector error: {}", error->description);
    else
      engine::Debug::Log("AdNetworkController: ad inspector closed");
  });
}
