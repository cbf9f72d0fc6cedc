#pragma once
// Base of everything that lives in a scene (game objects and their components), and the weak
// handle `Ref<T>` through which game code keeps references to such things. A handle reads null
// once its object has been destroyed, so nothing ever dangles.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <string>
#include <vector>

namespace engine {

class Object;

// Slot table behind every Ref. A slot's generation changes when its object dies, so old
// handles stop resolving. Main thread only.
class ObjectRegistry {
 public:
  struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    friend bool operator==(const Handle&, const Handle&) = default;
  };

  static Handle Register(Object* object);
  static void Release(Handle handle);
  static Object* Resolve(Handle handle) {
    if (handle.generation == 0 || handle.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[handle.index];
    return s.generation == handle.generation ? s.object : nullptr;
  }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static inline std::vector<Slot> slots_;
  static inline std::vector<uint32_t> free_;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Unique for the process; never reused.
  int64_t GetInstanceID() const { return instanceId_; }
  ObjectRegistry::Handle handle() const { return handle_; }

 protected:
  std::string name_;

 private:
  ObjectRegistry::Handle handle_;
  int64_t instanceId_;
};

// Weak handle to a scene object or component. Cheap to copy; never owns.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->handle() : ObjectRegistry::Handle{}) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(handle_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return handle_ == o.handle_; }
  bool operator==(const T* o) const { return Get() == o; }
  void Reset() { handle_ = {}; }

 private:
  ObjectRegistry::Handle handle_;
};

}  // namespace engine
