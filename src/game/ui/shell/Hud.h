#pragma once
// The in-level overlay: coins and pet coins, level name, run level and experience bar, the phase
// strip, the two skill buttons, pause, hit flash, boss warning, talk bubble, pet claim and the
// skill tutorial; at each phase end it plays the level-up and opens the ability choice. Reads the
// player record, the level and train catalogue and the run state; hears CHANGE_COIN,
// Claimed_exp, TAKE_DAME, END_LEVEL and BOSS_INIT while shown.
//
// Buttons (paths under the UI root): Hud/pauseBtn, Hud/skillBtn1, Hud/skillBtn2,
//   Hud/panelTutorialSkill/btnClose

#include <string>

#include "engine/core/Object.h"
#include "engine/scheduler/Routine.h"
#include "game/ui/shell/View.h"

namespace engine {
class Component;
class GameObject;
class Transform;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

class LevelProgess;
class SkillBtn;

class Hud : public View {
 public:
  static constexpr float kBarFillSeconds = 1.f;
  static constexpr float kHitFadeSeconds = 0.4f;
  // The boss entrance: how long its banner stays and how hard the camera jolts as it arrives.
  static constexpr float kBossNoticeSeconds = 2.5f;
  static constexpr float kBossEntranceShake = 0.5f;

  engine::Ref<engine::UIImage> hitSplash;
  engine::Ref<engine::UIButton> pauseBtn;
  engine::Ref<engine::UIText> gold;
  engine::Ref<engine::UIText> currentLevel;
  engine::Ref<engine::UIText> LvEXP;
  engine::Ref<engine::UIText> petCoin;
  engine::Ref<engine::UIImage> expFill;
  engine::Ref<engine::GameObject> petClaim;
  engine::Ref<engine::GameObject> noticeBoss;
  engine::Ref<engine::UIText> noticeBossName;  // under the banner: which boss arrived
  engine::Ref<LevelProgess> levelProgess;
  engine::Ref<engine::Transform> petMoveToTarget;
  engine::Ref<SkillBtn> skillBtn1;
  engine::Ref<SkillBtn> skillBtn2;
  engine::Ref<engine::GameObject> panelTutorialSkill;
  engine::Ref<engine::GameObject> fingerTutorialSkill;
  engine::Ref<engine::UIText> talkText;

  void OnEnable() override;
  void OnDisable() override;

  void ChangeCoin(engine::Component* sender, void* param);
  void InitSkill(bool isFirst);
  void ShowTutorialSkill();
  void CloseTutorialSkill();
  void OnPauseClick();
  void HandleExp(engine::Component* sender, void* param);
  static int ExpOfLevel(int level);
  void OnClaimPet();
  void HandleTakeDame(engine::Component* sender, void* param);
  void OnEndLevel(engine::Component* sender, void* param);
  void OnBossInit(engine::Component* sender, void* param);
  void Talk(const std::string& txt);
  void EndTalk();

  bool isShowTutorialSkill() const { return isShowTutorialSkill_; }

 private:
  engine::Routine LevelUpRoutine();
  engine::Routine HideBossNotice();
  void RefreshCoinLabels();

  bool isShowTutorialSkill_ = false;
  int bossNoticeShown_ = 0;  // counts arrivals, so a later boss's banner outlives an earlier one's timer
};
