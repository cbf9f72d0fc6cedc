#pragma once
// The active skills fired from the HUD's skill buttons: Skill_2 is the shield, the others run the
// atomic bomb.

enum class SkillType : int {
  Skill_1 = 0,
  Skill_2 = 1,
  Skill_3 = 2,
};
