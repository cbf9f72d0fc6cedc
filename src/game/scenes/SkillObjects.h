#pragma once
// Builds the two skill objects of a play scene: the shield around the train (inactive until the
// train's InitTrain switches it on for a train with that skill) and the atomic bomb's plane,
// bomb, explosion and flight path across the sky. Uses the "bomb_plane", "bomb_explosion" and
// "skill_shield" rigs of clips.json and the "shield" physics layer.

#include "engine/core/Math.h"

namespace engine {
class Transform;
}
class AtomicBombSkill;
class SkillShield;

// An inactive "SkillShield" object under `train`, its volume `diameter` wide.
SkillShield* BuildSkillShield(engine::Transform* train, float diameter);
// The bomb run: the plane enters at `skyStart`, passes over `target` (where the bomb lands) and
// leaves past `skyEnd`.
AtomicBombSkill* BuildAtomicBomb(engine::Vector3 skyStart, engine::Vector3 target, engine::Vector3 skyEnd);
