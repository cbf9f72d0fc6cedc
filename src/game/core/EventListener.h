#pragma once
// One listener of the event bus: a method bound to its object. Two listeners are equal when they
// bind the same method to the same object, so a screen can build a fresh one to remove the one it
// registered. A listener bound to an engine object remembers the object's handle and reports it
// dead once the object is destroyed, so the bus never calls into a released object.

#include <type_traits>

#include "engine/core/Object.h"

namespace engine {
class Component;
}

namespace event_listener_detail {
template <class M>
struct MethodClass;
template <class C>
struct MethodClass<void (C::*)(engine::Component*, void*)> {
  using type = C;
};
}  // namespace event_listener_detail

class EventListener {
 public:
  using Function = void (*)(engine::Component* sender, void* param);

  // A null listener; the bus rejects it.
  EventListener() = default;

  // EventListener::Bind<&Hud::ChangeCoin>(this), for a method void (engine::Component*, void*).
  template <auto Method>
  static EventListener Bind(typename event_listener_detail::MethodClass<decltype(Method)>::type* target) {
    using C = typename event_listener_detail::MethodClass<decltype(Method)>::type;
    EventListener listener;
    if (!target) return listener;
    listener.target_ = target;
    listener.invoke_ = &InvokeMethod<Method, C>;
    if constexpr (std::is_base_of_v<engine::Object, C>) {
      listener.handle_ = static_cast<const engine::Object*>(target)->handle();
      listener.tracked_ = true;
    }
    return listener;
  }

  // A free function (no object); equal to another listener of the same function.
  static EventListener FromFunction(Function function) {
    EventListener listener;
    if (!function) return listener;
    listener.target_ = reinterpret_cast<void*>(function);
    listener.invoke_ = &InvokeFunction;
    return listener;
  }

  explicit operator bool() const { return invoke_ != nullptr; }
  bool operator==(const EventListener& other) const {
    return invoke_ == other.invoke_ && target_ == other.target_ && handle_ == other.handle_;
  }

  // False once the bound engine object has been destroyed.
  bool targetAlive() const { return !tracked_ || engine::ObjectRegistry::Resolve(handle_) != nullptr; }
  // The bound engine object, or null (free function, or destroyed).
  engine::Object* targetObject() const { return tracked_ ? engine::ObjectRegistry::Resolve(handle_) : nullptr; }

  void operator()(engine::Component* sender, void* param) const { invoke_(target_, sender, param); }

 private:
  template <auto Method, class C>
  static void InvokeMethod(void* target, engine::Component* sender, void* param) {
    (static_cast<C*>(target)->*Method)(sender, param);
  }
  static void InvokeFunction(void* target, engine::Component* sender, void* param) {
    reinterpret_cast<Function>(target)(sender, param);
  }

  void* target_ = nullptr;
  void (*invoke_)(void*, engine::Component*, void*) = nullptr;
  engine::ObjectRegistry::Handle handle_{};
  bool tracked_ = false;
};
