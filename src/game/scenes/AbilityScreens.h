#pragma once
// Builds the in-level HUD and the ability choice screen under the UI root, inactive, with every
// field wired, on the 1920 x 1080 reference canvas, and registers the phase-marker prefab
// "PhaseProgess". Button paths are listed in Hud.h and SelectAbilityMenu.h.

namespace engine {
class Transform;
}
class Hud;
class SelectAbilityMenu;

Hud* BuildHud(engine::Transform* uiRoot);
SelectAbilityMenu* BuildSelectAbilityMenu(engine::Transform* uiRoot);
void RegisterPhaseProgessPrefab();
