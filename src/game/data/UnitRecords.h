#pragma once
// Catalogue records of the units designers author: supports, pets, trains, enemies, active skills
// and guns. Plain data, loaded from content/catalogue.json and read through UnitData. Sprites and
// skeletons are asset ids of the render and animation layers.

#include <string>

#include "game/data/GunType.h"
#include "game/data/PetType.h"
#include "game/data/SkillType.h"
#include "game/data/SupportType.h"
#include "game/data/TrainType.h"
#include "game/data/UnitEnums.h"

class SupportUnit {
 public:
  SupportType type = SupportType::Type_1;
  int baseDame = 0;              // damage of each bullet (the flamethrower: of each burn)
  float shootingCooldown = 0.f;  // seconds of rest after a shot or burst
  SupportPosition position = SupportPosition::p_1;
};

class PetUnit {
 public:
  PetType type = PetType::Cat_1;
  std::string skeletonSkin;
};

class TrainUnit {
 public:
  TrainType type = TrainType::Type_1;
  // Display name of the train (the upgrade screen's title); the original used the record's asset name.
  std::string name;
  int baseHp = 0;
  SkillType skillType = SkillType::Skill_1;  // the skill of the HUD's second button
  std::string skinName;
};

class EnemyUnit {
 public:
  EnemyType type = EnemyType::g1;
  int baseDame = 0;  // damage before level scaling
  int hp = 0;        // hit points before level scaling
};

class SkillsData {
 public:
  SkillType skillType = SkillType::Skill_1;
  int damage = 0;
  float cooldown = 0.f;  // seconds
  std::string icon;
  int price = 500;  // coins per use after the free one
  int resonance = 3;
  float accumulate_time = 30.f;
};

class GunUnit {
 public:
  GunType type = GunType::Type_1;
  // Nominal values shown to designers; the game computes damage and rate from the upgrade formulas.
  int baseDame = 0;
  float shootingCooldown = 0.f;
  std::string Icon;
  std::string skeleton;
  std::string gunName;     // rank 1
  std::string gunNameLv2;  // rank 2
  std::string gunNameLv3;  // rank 3
};
