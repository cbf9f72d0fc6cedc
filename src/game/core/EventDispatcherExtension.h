#pragma once
// Short forms every behaviour uses to reach the bus: register a listener and post an event. Owns
// nothing; forwards to EventDispatcher::Instance().

#include "engine/core/Object.h"
#include "game/core/EventID.h"
#include "game/core/EventListener.h"

namespace engine {
class Behaviour;
}

class EventDispatcherExtension {
 public:
  // `sender` is not used; it names who registers, as the call sites read.
  static void RegisterListener(engine::Behaviour* sender, EventID eventID, EventListener callback);
  // Posts only while `sender` is alive.
  static void PostEvent(const engine::Ref<engine::Behaviour>& sender, EventID eventID, void* param = nullptr);
};
