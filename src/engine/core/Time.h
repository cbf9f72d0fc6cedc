/*
 * Forwards each call to whichever engine is current at that moment and stores nothing itself, so a
 * value must be read again to stay up to date. SetTimeScale is the only call that writes, and it
 * changes the engine's own scale.
 */
#pragma once
// Static view of the current engine's clocks, for game code.

#include "engine/core/Engine.h"

namespace engine {

struct Time {
  static float deltaTime() { return Engine::Current().deltaTime(); }
  static float unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
  static float fixedDeltaTime() { return Engine::Current().fixedDeltaTime(); }
  static float time() { return Engine::Current().time(); }
  static float unscaledTime() { return Engine::Current().unscaledTime(); }
  static double realtimeSinceStartup() { return Engine::Current().realtimeSinceStartup(); }
  static int64_t frameCount() { return Engine::Current().frameCount(); }
  static float timeScale() { return Engine::Current().timeScale(); }
  static void SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
};

}  // namespace engine
