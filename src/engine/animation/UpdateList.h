#pragma once
// The list of components an animation system advances each frame, in the order they were enabled.
// Removing during a pass leaves a hole that is closed after it, and items added during a pass wait
// for the next one, so a listener that enables or disables objects never disturbs the walk.

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class UpdateList {
 public:
  void Add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  }
  void Remove(T* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    if (walking_) {
      *it = nullptr;
      holes_ = true;
    } else {
      items_.erase(it);
    }
  }
  template <class Fn>
  void ForEach(Fn&& fn) {
    walking_ = true;
    for (size_t i = 0, n = items_.size(); i < n; ++i)
      if (T* item = items_[i]) fn(*item);
    walking_ = false;
    if (holes_) {
      std::erase(items_, nullptr);
      holes_ = false;
    }
  }
  size_t size() const { return items_.size(); }

 private:
  std::vector<T*> items_;
  bool walking_ = false;
  bool holes_ = false;
};

}  // namespace engine
