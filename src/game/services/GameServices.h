#pragma once
// Prepares the analytics SDK: when it starts, asks the SDK to check its dependencies and keeps
// the result. Kept alive across scene loads. Events never wait for it (AnalyticsEvents sends
// straight away); nothing in the game reads the flag, tools may.

#include "game/util/Singleton.h"

namespace sdk {
class AnalyticsSink;
}

class GameServices : public Singleton<GameServices> {
 public:
  void Awake() override;
  void Start() override;

  bool AnalyticsReady() const { return analyticsReady; }

  // The analytics SDK's application object once its dependencies are confirmed, else null.
  sdk::AnalyticsSink* analyticsApp = nullptr;
  bool analyticsReady = false;
};
