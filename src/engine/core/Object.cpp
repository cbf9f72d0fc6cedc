/*
 * Gives every object a registry slot at construction and releases it at destruction, which makes
 * old handles resolve to null.
 */
#include "engine/core/Object.h"

#include "engine/core/FreeSlots.h"

namespace engine {

namespace {
int64_t nextInstanceId = 1;
}

ObjectRegistry::Handle ObjectRegistry::Register(Object* object) {
  const uint32_t index = TakeSlot(slots_, free_);
  slots_[index].object = object;
  return {index, slots_[index].generation};
}

void ObjectRegistry::Release(Handle handle) {
  if (handle.index >= slots_.size()) return;
  Slot& s = slots_[handle.index];
  if (s.generation != handle.generation) return;
  s.object = nullptr;
  // Generation 0 means a null handle, so a wrapped counter restarts at 1.
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(handle.index);
}

Object::Object() : handle_(ObjectRegistry::Register(this)), instanceId_(nextInstanceId++) {}

Object::~Object() { ObjectRegistry::Release(handle_); }

}  // namespace engine
