#pragma once
// One active-skill button of the HUD: free first use in a level, then gold or a rewarded ad, then
// a radial cooldown that only runs while the HUD is on screen. Reads the skill catalogue and the
// player's coins; posts RUN_SKILL (RUN_SKILL2 for Skill_2).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/data/SkillType.h"

namespace engine {
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

class SkillBtn : public engine::Behaviour {
 public:
  SkillType skillType = SkillType::Skill_1;
  engine::Ref<engine::UIImage> imgFillCooldown;
  float cooldown = 0.f;
  engine::Ref<engine::UIButton> btn;  // found on this object when empty
  engine::Tween cooldownTween;
  engine::Tween accumulateTween;
  engine::Ref<engine::UIText> price_txt;
  int price = 500;
  bool isFirstClick = false;
  engine::Ref<engine::GameObject> iconAds;
  engine::Ref<engine::GameObject> iconGold;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void InitBtnSkill(SkillType type, bool isFirst);
  void UpdatePrice();
  void PauseTween();
  void OnClickSkill();
  void RunSkill();
  void StartCooldown();
};
