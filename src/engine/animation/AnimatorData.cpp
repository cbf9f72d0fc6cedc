/*
 * Linear lookups by name over a controller's parameters and a rig's states and clips; the first
 * match wins, and a miss gives -1 or null, to be tested before use.
 */
#include "engine/animation/AnimatorData.h"

namespace engine {

int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

int AnimatorRig::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

const AnimatorClip* AnimatorRig::FindClip(std::string_view clipName) const {
  for (const auto& c : clips)
    if (c.name == clipName) return &c;
  return nullptr;
}

}  // namespace engine
