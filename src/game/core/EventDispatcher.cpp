/*
 * Keeps a list of listeners for each event and runs them synchronously inside PostEvent. Each
 * registration gets a growing serial, which lets a post continue correctly while its listeners
 * change the lists or post again.
 */
#include "game/core/EventDispatcher.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "game/util/DebugCustom.h"

void EventDispatcher::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void EventDispatcher::RegisterListener(EventID eventID, EventListener callback) {
  DebugCustom::Assert(static_cast<bool>(callback), "AddListener, event {}, callback = null !!", EnumName(eventID));
  DebugCustom::Assert(eventID != EventID::NONE, "RegisterListener, event = None !!");
  // Serials only grow and entries are appended, so each list stays sorted by serial, as the binary
  // search in PostEvent requires.
  _listenersDict[eventID].push_back(Entry{callback, nextSerial_++});
}

void EventDispatcher::RemoveListener(EventID eventID, const EventListener& callback) {
  DebugCustom::Assert(static_cast<bool>(callback), "RemoveListener, event {}, callback = null !!", EnumName(eventID));
  DebugCustom::Assert(eventID != EventID::NONE, "RemoveListener, event = None !!");
  auto found = _listenersDict.find(eventID);
  if (found == _listenersDict.end()) return;
  std::vector<Entry>& list = found->second;
  auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.listener == callback; });
  if (it == list.end()) return;
  list.erase(it);
  // No empty list stays in the map, which keeps ListenerCount and the contains test in PostEvent
  // right.
  if (list.empty()) _listenersDict.erase(found);
}

void EventDispatcher::PostEvent(EventID eventID, const engine::Ref<engine::Component>& sender, void* param) {
  engine::Component* from = sender.Get();
  if (!from) return;
  DebugCustom::Assert(eventID != EventID::NONE, "PostEvent, event = None !!");
  if (!_listenersDict.contains(eventID)) {
    DebugCustom::LogFormat("PostEvent, event : {0}, no listener for this event", EnumName(eventID));
    return;
  }
  // Listeners may register, remove, clear or post again while they run, so the list is looked
  // up afresh for every call and walked by registration serial rather than by index.
  const uint64_t limit = nextSerial_;
  // Serials start at 1, so 0 comes before every entry.
  uint64_t lastCalled = 0;
  for (;;) {
    auto found = _listenersDict.find(eventID);
    if (found == _listenersDict.end()) return;
    const std::vector<Entry>& list = found->second;
    // Finds the first serial above the last one called. With 1, 2 and 3 registered, if listener 1
    // removes 2, the next found is 3; if it registers a new one, that gets serial 4, equal to the
    // limit, and waits for the next post.
    auto next = std::upper_bound(list.begin(), list.end(), lastCalled,
                                 [](uint64_t serial, const Entry& e) { return serial < e.serial; });
    if (next == list.end() || next->serial >= limit) return;
    // Copied, since the listener may erase its own entry or make the vector move its storage.
    const Entry entry = *next;
    lastCalled = entry.serial;
    try {
      if (!entry.listener.targetAlive()) {
        RemoveFailed(eventID, entry, "the listener's object has been destroyed");
        continue;
      }
      entry.listener(from, param);
    } catch (const std::exception& e) {
      RemoveFailed(eventID, entry, e.what());
    } catch (...) {
      RemoveFailed(eventID, entry, "unknown exception");
    }
  }
}

void EventDispatcher::RemoveFailed(EventID eventID, const Entry& entry, std::string_view message) {
  DebugCustom::LogFormat("Error when PostEvent : {0}, message : {1}", EnumName(eventID), message);
  DebugCustom::LogFormat("Remove listener at {0} that cause the exception, message: {1}", EnumName(eventID), message);
  DebugCustom::LogError(entry.listener.targetObject());
  auto found = _listenersDict.find(eventID);
  if (found == _listenersDict.end()) return;
  std::vector<Entry>& list = found->second;
  // Matched by serial, not by equality, so a second registration of the same listener is left
  // alone. The entry may already be gone if the listener removed itself before throwing.
  auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.serial == entry.serial; });
  if (it != list.end()) list.erase(it);
  if (list.empty()) _listenersDict.erase(found);
}

void EventDispatcher::ClearAllListener() { _listenersDict.clear(); }
