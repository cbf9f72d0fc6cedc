#pragma once
// A list of listeners a widget calls (a button's onClick, a slider's onValueChanged). Listeners
// are called in the order they were added. Invoke calls every listener that was present when it
// began, even one removed by an earlier listener of the same call: a click that hides its screen
// (whose hiding removes all listeners) still plays its click sound, as the original toolkit did.
// Listeners added during a call run from the next call on.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener; ids are never reused by this event.
  int AddListener(Listener listener) {
    if (!listener) return 0;
    listeners_.push_back({++lastId_, std::move(listener)});
    return lastId_;
  }
  // False when no listener has that id (already removed, or never added).
  bool RemoveListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (it->id == id) {
        listeners_.erase(it);
        return true;
      }
    }
    return false;
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) {
    if (listeners_.empty()) return;
    // A copy: listeners may add or remove listeners, or destroy this event's owner's screen.
    std::vector<Entry> calling = listeners_;
    for (Entry& e : calling) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int lastId_ = 0;
};

}  // namespace engine
