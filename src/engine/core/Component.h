#pragma once
// A part attached to one game object. Components are owned by their game object and die with it.

#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;

class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  // Kept from the attaching: an object's transform never changes, and effects and tweens ask for
  // it thousands of times a frame.
  Transform* transform() const { return transform_; }
  // This component as a behaviour, or null: the frame loop asks often, a dynamic_cast is slow.
  virtual Behaviour* AsBehaviour() { return nullptr; }
  // Called by a pool on every component of an instance it builds ahead of use, while the
  // instance is still inactive: makes the room the first use would take (buffers, lists), so a
  // fight's first spawn of it allocates nothing. It must change nothing a tick or a player sees.
  virtual void Prewarm() {}

 protected:
  Component() = default;

  // Called by the engine once the component is attached, before any lifecycle hook.
  virtual void OnAttached() {}
  // Called by the engine right before the component's memory is released, after OnDestroy.
  virtual void OnDetached() {}

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;
};

// Whether `a` was made before `b`: objects are numbered as they are made and scene walks meet them
// in that order; within one object, so are its components. Lists kept in place of a scene walk
// sort by it.
bool CreatedBefore(const Component* a, const Component* b);

}  // namespace engine
