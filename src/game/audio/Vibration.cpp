/*
 * Passes each call on unchanged to the haptics system of the current engine, which is looked up
 * every time, so no device is kept from an earlier engine.
 */
#include "game/audio/Vibration.h"

#include "engine/core/Engine.h"
#include "sdk/Haptics.h"

namespace {
sdk::Haptics& Device() { return engine::Engine::Current().System<sdk::Haptics>(); }
}  // namespace

void Vibration::Vibrate() { Device().Vibrate(); }
void Vibration::Vibrate(int64_t milliseconds) { Device().Vibrate(milliseconds); }
void Vibration::Vibrate(const std::vector<int64_t>& pattern, int repeat) { Device().Vibrate(pattern, repeat); }
bool Vibration::HasVibrator() { return Device().HasVibrator(); }
void Vibration::Cancel() { Device().Cancel(); }
