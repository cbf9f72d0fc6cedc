/*
 * Drives the in-level overlay: balances, level and experience, skill buttons, pause, damage flash,
 * boss banner and speech bubble. OnEnable registers five events and rebuilds the widgets from
 * saved and level data; OnDisable unregisters them, kills the HUD's tweens and pauses the skill
 * cooldowns. Between the two, events start short tweens and coroutines that go on by themselves.
 * Widget references are checked before use, so a layout may lack some of them.
 */
#include "game/ui/shell/Hud.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UITweens.h"
#include "game/audio/SoundsManager.h"
#include "game/combat/abilities/SelectAbilityMenu.h"
#include "game/combat/abilities/SkillBtn.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/DynamicValue.h"
#include "game/core/EventDispatcher.h"
#include "game/core/StaticValue.h"
#include "game/data/GameData.h"
#include "game/data/SettingsKeys.h"
#include "game/data/UnitData.h"
#include "game/data/UnitRecords.h"
#include "game/ui/shell/LevelProgess.h"
#include "game/ui/shell/PauseMenu.h"
#include "game/ui/shell/UIManager.h"
#include "game/util/Extentions.h"
#include "game/util/SetActive.h"
#include "game/util/StressReceiver.h"

namespace {

// Pop, wait and flight run one after another, so a claim is credited about 2.5 s after it starts.
// The flight time also serves for each half of the target icon's bounce.
constexpr float kPetPopSeconds = 1.f;
constexpr float kPetWaitSeconds = 1.f;
constexpr float kPetFlySeconds = 0.5f;
constexpr float kPetBounceScale = 1.5f;

struct HudListener {
  EventID id;
  EventListener listener;
};

// OnEnable and OnDisable both walk this table, so an event added here is registered and removed
// alike. Removal relies on a listener bound again to the same method and object matching the
// registered one.
std::array<HudListener, 5> Listeners(Hud* hud) {
  return {{{EventID::CHANGE_COIN, EventListener::Bind<&Hud::ChangeCoin>(hud)},
           {EventID::Claimed_exp, EventListener::Bind<&Hud::HandleExp>(hud)},
           {EventID::TAKE_DAME, EventListener::Bind<&Hud::HandleTakeDame>(hud)},
           {EventID::END_LEVEL, EventListener::Bind<&Hud::OnEndLevel>(hud)},
           {EventID::BOSS_INIT, EventListener::Bind<&Hud::OnBossInit>(hud)}}};
}

bool StartTutorialDone() { return SettingsKeys::isShowTutorialStartGame.IsSet(); }

}  // namespace

void Hud::OnEnable() {
  for (const HudListener& l : Listeners(this)) EventDispatcher::Instance()->RegisterListener(l.id, l.listener);

  SetActive(noticeBoss, false);
  RefreshCoinLabels();
  if (auto* label = currentLevel.Get()) label->text = "Dungeon " + std::to_string(GameData::userData.curentLevelNum);

  if (auto* pause = pauseBtn.Get()) {
    pause->onClick.RemoveAllListeners();
    pause->onClick.AddListener([this] { OnPauseClick(); });
    pause->interactable = true;
  }
  // Scale 0 is the starting point of the pop in OnClaimPet, which grows the icon to 1.
  if (auto* pet = petClaim.Get()) {
    pet->transform()->SetLocalPosition(engine::Vector3(0.f));
    pet->transform()->SetLocalScale(engine::Vector3(0.f));
  }
  // Beyond the labels this brings the prices on both skill buttons up to date.
  ChangeCoin(nullptr, nullptr);

  // Only outside a running level are the level and bar reset; when the HUD returns in mid-level
  // they keep what they showed.
  if (!DynamicValue::In_level) {
    if (auto* label = LvEXP.Get()) label->text = "Lv 0";
    if (auto* fill = expFill.Get()) fill->SetFillAmount(0.f);
  }
  if (auto* splash = hitSplash.Get()) splash->gameObject()->SetActive(false);
  SetActive(panelTutorialSkill, false);
  SetActive(fingerTutorialSkill, false);

  InitSkill(false);
  if (SkillBtn* skill = skillBtn1.Get())
    if (auto* button = skill->btn.Get())
      // A cooldown carried over from the last showing keeps the button locked until it ends.
      button->interactable = (StartTutorialDone() || isShowTutorialSkill_) && !skill->cooldownTween.IsActive();

  EndTalk();
  // Has to come after the general setup, because it replaces the dungeon label written above.
  if (DynamicValue::selectMode == TypeGameMode::gold) {
    if (auto* strip = levelProgess.Get()) strip->gameObject()->SetActive(false);
    if (auto* label = currentLevel.Get()) label->text = "grimace";
  }
}

void Hud::OnDisable() {
  SetActive(petClaim, false);
  // Only the HUD's own tweens and the flash's: the pet-coin icon's bounce finishes on its own, so
  // a pause during a claim cannot leave the icon blown up.
  engine::Tweens::Kill(this);
  engine::Tweens::Kill(gameObject()->transform());
  if (auto* splash = hitSplash.Get()) engine::Tweens::Kill(splash);
  if (EventDispatcher::Exists())
    for (const HudListener& l : Listeners(this)) EventDispatcher::Instance()->RemoveListener(l.id, l.listener);
  if (auto* pause = pauseBtn.Get()) pause->onClick.RemoveAllListeners();
  // Cooldowns are paused, not ended, so OnEnable can still find one active and keep its button
  // locked.
  if (auto* s = skillBtn1.Get()) s->PauseTween();
  if (auto* s = skillBtn2.Get()) s->PauseTween();
}

void Hud::RefreshCoinLabels() {
  if (auto* label = gold.Get()) label->text = StaticValue::ChangeFormatGold(GameData::userData.coin);
  if (auto* label = petCoin.Get()) label->text = StaticValue::ChangeFormatGold(GameData::userData.petCoin);
}

void Hud::ChangeCoin(engine::Component*, void*) {
  RefreshCoinLabels();
  if (auto* s = skillBtn1.Get()) s->UpdatePrice();
  if (auto* s = skillBtn2.Get()) s->UpdatePrice();
}

// Sets up the first button unconditionally and the second by train type. The train in the scene
// decides; the saved type is used only when there is none. Type_1 and a type without a data record
// hide the second button again, so its activation at the top is provisional. The first button is
// already initialised by then, and the early returns do not affect it.
void Hud::InitSkill(bool isFirst) {
  SkillBtn* first = skillBtn1.Get();
  SkillBtn* second = skillBtn2.Get();
  if (first) first->gameObject()->SetActive(true);
  if (second) second->gameObject()->SetActive(true);
  if (first) first->InitBtnSkill(SkillType::Skill_1, isFirst);
  if (!second) return;
  const TrainBase* train = engine::FindObjectOfType<TrainBase>();
  const TrainType type = train ? train->trainType : GameData::userData.Train.TrainType;
  if (type == TrainType::Type_1) {
    second->gameObject()->SetActive(false);
    return;
  }
  const TrainUnit* unit = UnitData::Instance()->GetDataTrain(type);
  if (!unit) {
    second->gameObject()->SetActive(false);
    return;
  }
  second->InitBtnSkill(unit->skillType, isFirst);
}

// Runs at most once for this HUD and not at all once the start tutorial is done. It unlocks the
// skill button that OnEnable left locked, then stops game time until CloseTutorialSkill sets the
// scale back to 1.
void Hud::ShowTutorialSkill() {
  if (StartTutorialDone() || isShowTutorialSkill_) return;
  if (SkillBtn* skill = skillBtn1.Get())
    if (auto* button = skill->btn.Get()) button->interactable = true;
  SetActive(panelTutorialSkill, true);
  SetActive(fingerTutorialSkill, true);
  engine::Time::SetTimeScale(0.f);
  isShowTutorialSkill_ = true;
}

// Must be called before the start-tutorial key is stored: once StartTutorialDone() is true it
// returns at once and leaves the panel and the time scale as they are.
void Hud::CloseTutorialSkill() {
  if (StartTutorialDone()) return;
  SetActive(panelTutorialSkill, false);
  SetActive(fingerTutorialSkill, false);
  engine::Time::SetTimeScale(1.f);
}

void Hud::OnPauseClick() { UIManager::Instance()->Show<PauseMenu>(true); }

int Hud::ExpOfLevel(int level) { return static_cast<int>(StaticValue::GetExpInLevel(level)); }

// Pause stays locked while the bar animates; LevelUpRoutine unlocks it at its end.
void Hud::HandleExp(engine::Component*, void*) {
  if (auto* pause = pauseBtn.Get()) pause->interactable = false;
  engine::StartCoroutine(this, LevelUpRoutine());
}

// Plays one pass per level gained, working on a local copy of the experience. Time_Up_Level rises
// at the start of a pass, while the label follows only after the bar has filled. The loop body
// runs before the exit test, so one event gives at least one level. However many passes there are,
// the ability menu opens once, after the last.
engine::Routine Hud::LevelUpRoutine() {
  int exp = DynamicValue::Exp_In_Level;
  for (;;) {
    const int need = ExpOfLevel(DynamicValue::Time_Up_Level);
    DynamicValue::Time_Up_Level += 1;
    engine::UIImage* fill = expFill.Get();
    if (fill) fill->SetFillAmount(0.f);
    const int next = ExpOfLevel(DynamicValue::Time_Up_Level);
    const bool last = exp < need;
    const float target = last ? (next > 0 ? static_cast<float>(next - exp) / static_cast<float>(next) : 1.f) : 1.f;
    if (!last) exp -= next;
    if (fill) {
      engine::Tween bar = engine::UITweens::FillAmount(fill, target, kBarFillSeconds);
      // Waits for the tween to be inactive instead of for a completion callback, so a bar stopped
      // halfway also lets the routine go on.
      co_await engine::WaitUntil{[bar] { return !bar.IsActive(); }};
    }
    if (auto* label = LvEXP.Get()) label->text = "Lv " + std::to_string(DynamicValue::Time_Up_Level);
    if (last) break;
  }
  if (auto* pause = pauseBtn.Get()) pause->interactable = true;
  UIManager* ui = UIManager::Instance();
  ui->Show<SelectAbilityMenu>(true);
  if (auto* menu = ui->CurrentView<SelectAbilityMenu>()) menu->InitAbilityMenu(GameState::EndPhase);
}

// Chains pop, wait and flight through callbacks, each of which looks the HUD up again through a
// Ref because it may be gone by then. The first three stages are tied to the HUD, so OnDisable can
// kill its tweens; the bounce has no such target. Without a place to fly to, the icon shrinks
// where it stands and the coins are still credited.
void Hud::OnClaimPet() {
  engine::GameObject* pet = petClaim.Get();
  if (!pet) return;
  pet->SetActive(true);
  engine::Ref<Hud> self(this);
  engine::Tweens::Scale(pet->transform(), 1.f, kPetPopSeconds)
      .SetEase(engine::Ease::OutBack)
      .SetTarget(this)
      .OnComplete([self] {
        Hud* hud = self.Get();
        if (!hud) return;
        Extentions::StartDelayAction(hud, kPetWaitSeconds, [self] {
          Hud* h = self.Get();
          if (!h) return;
          engine::GameObject* p = h->petClaim.Get();
          engine::Transform* target = h->petMoveToTarget.Get();
          if (!p) return;
          if (target) engine::Tweens::Move(p->transform(), target->position(), kPetFlySeconds).SetTarget(h);
          engine::Tweens::Scale(p->transform(), 0.f, kPetFlySeconds).SetTarget(h).OnComplete([self] {
            Hud* hh = self.Get();
            if (!hh) return;
            if (engine::Transform* icon = hh->petMoveToTarget.Get()) {
              engine::Tweens::Scale(icon, kPetBounceScale, kPetFlySeconds)
                  .SetEase(engine::Ease::OutBounce)
                  .OnComplete([icon = engine::Ref<engine::Transform>(icon)] {
                    if (auto* t = icon.Get()) engine::Tweens::Scale(t, 1.f, kPetFlySeconds);
                  });
            }
            // The amount is the current level number, so level 7 passes 7. Labels are refreshed
            // directly here, without going through ChangeCoin.
            GameData::userData.ChangeCoinPet(GameData::userData.curentLevelNum);
            hh->RefreshCoinLabels();
            SetActive(hh->petClaim, false);
          });
        });
      });
}

// A hit during a flash kills the running fade first; otherwise the older fade would finish early
// and switch the image off under the new one. The colour returns to opaque white, so each hit
// starts at full strength, and the image is deactivated when the fade ends.
void Hud::HandleTakeDame(engine::Component*, void*) {
  engine::UIImage* splash = hitSplash.Get();
  if (!splash) return;
  if (splash->gameObject()->activeSelf())
    engine::Tweens::Kill(splash);
  else
    splash->gameObject()->SetActive(true);
  splash->color = engine::Colors::white;
  engine::Ref<engine::UIImage> ref(splash);
  engine::UITweens::Fade(splash, 0.f, kHitFadeSeconds).OnComplete([ref] {
    if (auto* s = ref.Get()) s->gameObject()->SetActive(false);
  });
}

// OnEnable makes the button usable again at the next showing.
void Hud::OnEndLevel(engine::Component*, void*) {
  if (auto* pause = pauseBtn.Get()) pause->interactable = false;
}

namespace {

// The banner's second line; presentation only, so it lives with the banner and not the catalogue.
const char* BossTitle(EnemyType type) {
  switch (type) {
    case EnemyType::b1:
      return "Rail Breaker";
    case EnemyType::b2:
      return "Rust Robber";
    case EnemyType::b3:
      return "Iron Reaper";
    case EnemyType::b4:
      return "Gun Fortress";
    case EnemyType::b5:
      return "Gold Tyrant";
    default:
      return "";
  }
}

}  // namespace

// The boss entrance: the banner with the boss's name, a jolt of the camera, and the banner gone
// again after a moment. Touches no rule: the shake only moves the camera's picture.
void Hud::OnBossInit(engine::Component* sender, void*) {
  if (auto* label = noticeBossName.Get()) {
    // The cast gives null for a null sender or one that is no EnemyBase, so type is read only from
    // a real enemy.
    const auto* boss = dynamic_cast<const EnemyBase*>(sender);
    label->text = boss ? BossTitle(boss->type) : "";
  }
  SetActive(noticeBoss, true);
  if (auto* receiver = engine::FindObjectOfType<StressReceiver>()) receiver->InduceStress(kBossEntranceShake);
  // Counted before the routine starts, since HideBossNotice takes the current count as its own
  // number.
  ++bossNoticeShown_;
  engine::StartCoroutine(this, HideBossNotice());
}

// Only the latest entrance may hide the banner. If a second boss arrives during the first one's
// wait, the count goes from 1 to 2; the first routine wakes with 1, sees 2 and leaves the banner
// to the second, which then gets its full time.
engine::Routine Hud::HideBossNotice() {
  const int shown = bossNoticeShown_;
  co_await engine::Seconds{kBossNoticeSeconds};
  if (shown == bossNoticeShown_) SetActive(noticeBoss, false);
}

// The bubble is the label's parent object, so showing it brings the text along. The laugh plays
// even when there is no label.
void Hud::Talk(const std::string& txt) {
  SoundsManager::Instance()->PlaySound(Sound::boss5_laugh, 1.f);
  if (auto* label = talkText.Get()) {
    if (engine::Transform* bubble = label->transform()->parent()) bubble->gameObject()->SetActive(true);
    label->text = txt;
  }
}

// Hides the whole bubble but keeps the text, which the next Talk overwrites. OnEnable calls this
// so that a bubble left open does not reappear with the HUD.
void Hud::EndTalk() {
  if (auto* label = talkText.Get())
    if (engine::Transform* bubble = label->transform()->parent()) bubble->gameObject()->SetActive(false);
}
