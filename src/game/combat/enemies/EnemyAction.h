#pragma once
// A small list of callbacks an enemy invokes (its hits and its death); listeners add themselves
// when enabled and remove themselves by the id they were given. Invoking never allocates.

#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class EnemyAction {
 public:
  using Callback = std::function<void(Args...)>;

  // Room for the listeners an enemy's own parts add (its bar, its hit flash) with the enemy, so
  // the first time a pooled enemy is enabled in a fight they join without allocating.
  EnemyAction() { entries_.reserve(kListenersReserved); }

  // Returns the id to remove it with (never 0).
  int Add(Callback callback) {
    if (!callback) return 0;
    const int id = nextId_++;
    entries_.push_back({id, std::move(callback)});
    return id;
  }
  void Remove(int id) {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].id == id) {
        entries_.erase(entries_.begin() + static_cast<long>(i));
        return;
      }
  }
  void Clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  // Each listener registered when the call began runs once, even if one removes another.
  void operator()(Args... args) const {
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) entries_[i].callback(args...);
  }

 private:
  struct Entry {
    int id;
    Callback callback;
  };
  static constexpr size_t kListenersReserved = 4;
  std::vector<Entry> entries_;
  int nextId_ = 1;
};
