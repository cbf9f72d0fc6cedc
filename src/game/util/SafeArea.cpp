/*
 * Asks the engine to destroy this component upon being enabled.
 */
#include "game/util/SafeArea.h"

#include "engine/core/Engine.h"

void SafeArea::OnEnable() { engine::Engine::Current().Destroy(this); }
