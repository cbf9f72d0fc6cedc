#pragma once
// The game's synchronous publish/subscribe bus, one per process (kept across scene loads). Owns
// the map from EventID to the ordered listeners registered for it; posts run the listeners inside
// the poster's call. Hears nothing itself; every event of the game passes through it.

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/EventID.h"
#include "game/core/EventListener.h"
#include "game/util/Singleton.h"

namespace engine {
class Component;
}

class EventDispatcher : public Singleton<EventDispatcher> {
 public:
  void Awake() override;

  // Appends the listener; the same listener may be registered twice and then runs twice.
  // Throws (DebugCustom::Assert) on a null listener or NONE, changing nothing.
  void RegisterListener(EventID eventID, EventListener callback);
  // Removes the first equal listener; does nothing when none is registered. Throws as above.
  void RemoveListener(EventID eventID, const EventListener& callback);
  // Calls, in order, every listener registered when the post began that is still registered
  // when its turn comes. A throwing listener (or one whose object has been destroyed) is removed
  // and the post goes on. A null or destroyed sender posts nothing.
  void PostEvent(EventID eventID, const engine::Ref<engine::Component>& sender, void* param = nullptr);
  void ClearAllListener();
  // Events that currently have at least one listener.
  int ListenerCount() const { return static_cast<int>(_listenersDict.size()); }

 private:
  struct Entry {
    EventListener listener;
    uint64_t serial;  // registration order; a post calls only serials below the one it started at
  };
  void RemoveFailed(EventID eventID, const Entry& entry, std::string_view message);

  std::map<EventID, std::vector<Entry>> _listenersDict;
  uint64_t nextSerial_ = 1;
};
