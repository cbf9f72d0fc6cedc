#include "app/headless/Bot.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "app/headless/AbilityChooser.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "game/combat/abilities/AbilityBtnHandel.h"
#include "game/combat/abilities/SkillBtn.h"
#include "game/combat/train/HealthBar.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/GameManager.h"
#include "game/ui/shell/View.h"
#include "sdk/AdsNetwork.h"

namespace {

// After a screen appears a person takes a moment before touching it.
constexpr float kSettleSeconds = 0.5f;

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Close, back and confirm buttons of screens the bot has no particular plan for, most final
// first; "btnClaim" takes a reward rather than leaving it.
constexpr const char* kMoveOnNames[] = {"btnClaim", "btnOk", "btnNext", "btnClose", "btnBack"};

}  // namespace

Bot::Bot(engine::Engine& engine) : engine_(engine), reader_(engine), aimer_(engine) {}

void Bot::Update(float realSeconds) {
  secondsToNextPress_ -= realSeconds;
  secondsToNextAim_ -= realSeconds;
  for (float& retry : secondsToSkillRetry_) retry -= realSeconds;
  reader_.ReadScreen(screen_);
  const std::string& view = screen_.viewName;
  purchases_.Update(view == "UpgradeMenu" || view == "ShopMenu" || view == "DailyRewardMenu");
  stats_.upgradesBought = static_cast<int>(purchases_.purchases().size());
  if (screen_.current != lastView_.Get()) {
    lastView_ = screen_.current;
    pressedThisShowing_.clear();
    screen_.buttons.clear();
    secondsToNextPress_ = std::max(secondsToNextPress_, kSettleSeconds);
    if (trace) trace("screen " + (screen_.viewName.empty() ? std::string("(none)") : screen_.viewName));
  }
  if (screen_.adVisible != adWasVisible_) {
    adWasVisible_ = screen_.adVisible;
    if (trace) trace(screen_.adVisible ? "advertisement shown" : "advertisement gone");
  }

  if (screen_.adVisible) {
    aimer_.Release();
    ActOnAd();
    return;
  }

  if (screen_.viewName == "Hud") {
    if (secondsToNextAim_ <= 0.f) {
      enemyInSight_ = aimer_.Update(kAimIntervalSeconds - secondsToNextAim_);
      secondsToNextAim_ = kAimIntervalSeconds;
    }
  } else if (enemyInSight_ || secondsToNextAim_ <= 0.f) {
    aimer_.Release();
    aimer_.Forget();
    enemyInSight_ = false;
    secondsToNextAim_ = kAimIntervalSeconds;
  }

  if (secondsToNextPress_ > 0.f) return;
  reader_.ReadButtons(screen_);
  // Nothing to do yet: look again after a person's glance.
  if (!ActOnScreen()) secondsToNextPress_ = kPressIntervalSeconds;
}

bool Bot::ActOnAd() {
  // The close action only appears once the countdown is over.
  if (!screen_.adCanClose || secondsToNextPress_ > 0.f) return false;
  if (!engine_.System<sdk::AdsNetwork>().PressClose()) return false;
  ++stats_.adsClosed;
  ++stats_.presses;
  lastPressed_ = "advertisement close";
  if (trace) trace("press advertisement close");
  secondsToNextPress_ = kPressIntervalSeconds;
  return true;
}

bool Bot::ActOnScreen() {
  // The notice overlay sits above every screen and blocks nothing, but a player reads and closes it.
  if (PressPath("PopUpNoticeNew/btnClose")) return true;

  const std::string& name = screen_.viewName;
  if (name == "Hud") {
    if (PressPath("Hud/panelTutorialSkill/btnClose")) return true;
    return FireSkills();
  }
  if (name == "MainMenu") return ActOnHome();
  if (name == "UpgradeMenu") return ActOnUpgradeMenu();
  if (name == "ShopMenu") return ActOnShopMenu();
  if (name == "DailyRewardMenu") {
    // Today's reward, then any missed day for an advertisement; the rest cannot be tapped.
    for (int day = 1; day <= 7; ++day)
      if (PressOnce(("DailyRewardMenu/Panel/Days/day" + std::to_string(day)).c_str())) return true;
    return PressOnce("DailyRewardMenu/Panel/btnBack");
  }
  if (name == "PopupGDPR") return PressOnce(agreeToConsent ? "PopupGDPR/Panel/btnAgree" : "PopupGDPR/Panel/btnNoAgree");
  if (name == "SelectAbilityMenu") return PickAbility();
  if (name == "TutorialStartMenu") return PressOnce("TutorialStartMenu/btnOk");
  if (name == "RevivalMenu") {
    if (!PressOnce("RevivalMenu/btnRevival")) return false;
    ++stats_.revivalsTaken;
    return true;
  }
  // The bonus for watching an advertisement first, then on to the next level or a replay; in
  // gold runs into the next run (an advertisement each), or home when none can be watched.
  if (playGold && (name == "WinMenu" || name == "LoseMenu"))
    return PressOnce((name + "/Panel/btnClaim").c_str()) || PressOnce((name + "/btnMode2").c_str()) ||
           PressOnce((name + "/btnHome").c_str());
  if (name == "WinMenu") return PressOnce("WinMenu/Panel/btnClaim") || PressOnce("WinMenu/btnNext");
  if (name == "LoseMenu") return PressOnce("LoseMenu/Panel/btnClaim") || PressOnce("LoseMenu/btnReplay");
  if (name == "PauseMenu") return PressOnce("PauseMenu/Panel/btnBack");
  if (name == "SettingMenu") return PressOnce("SettingMenu/Panel/btnBack");
  if (name == "PopUpRate") return PressOnce("PopUpRate/Panel/btnClose");
  if (name == "PopUpTryItem") return PressOnce("PopUpTryItem/Panel/btnClose");

  // Any other screen: take what it gives and move on, within that screen only.
  if (name.empty()) return false;
  for (const char* button : kMoveOnNames) {
    for (const PressableButton& b : screen_.buttons) {
      if (!StartsWith(b.path, name + "/")) continue;
      const std::string_view path = b.path;
      if (path.substr(path.rfind('/') + 1) != button) continue;
      if (PressOnce(b.path.c_str())) return true;
    }
  }
  return false;
}

bool Bot::ActOnHome() {
  GameManager* scene = GameManager::Instance();
  if (scene != homeScene_.Get()) {
    homeScene_ = scene;
    upgradeVisited_ = false;
    shopVisited_ = false;
    spender_.NewVisit();
  }
  // Spend first, then play.
  if (!upgradeVisited_ && PressPath("MainMenu/btnUpgrade")) {
    upgradeVisited_ = true;
    return true;
  }
  if (!shopVisited_ && spender_.WantsShop() && PressPath("MainMenu/btnShop")) {
    shopVisited_ = true;
    return true;
  }
  // The gold door asks for an advertisement after the first run: tried again until one plays.
  if (playGold) return PressPath("MainMenu/btnMode2");
  return PressOnce("MainMenu/btnPlay");
}

bool Bot::ActOnUpgradeMenu() {
  const Spender::Decision decision = spender_.OnUpgradeMenu(screen_);
  if (decision.kind == Spender::Decision::Kind::Wait) return false;
  // Leaving slides the panel out; a second press would start the slide over.
  if (decision.path == "UpgradeMenu/Panel/btnBack") return PressOnce(decision.path.c_str());
  return PressPath(decision.path.c_str());
}

bool Bot::ActOnShopMenu() {
  const Spender::Decision decision = spender_.OnShopMenu(screen_);
  if (decision.kind == Spender::Decision::Kind::Wait) return false;
  if (decision.path == "ShopMenu/Panel/btnBack") return PressOnce(decision.path.c_str());
  return PressPath(decision.path.c_str());
}

bool Bot::PickAbility() {
  // Regular offers, then the station gifts; a slot still rolling cannot be picked yet.
  for (const char* group : {"SelectAbilityMenu/selectAbility/", "SelectAbilityMenu/giftAbility/"}) {
    offers_.clear();
    offerButtons_.clear();
    bool rolling = false;
    for (const PressableButton& b : screen_.buttons) {
      if (!StartsWith(b.path, group)) continue;
      const AbilityBtnHandel* slot = b.button->gameObject()->GetComponent<AbilityBtnHandel>();
      if (!slot) continue;
      if (slot->rolling()) rolling = true;
      if (WasPressed(b.path)) continue;
      offers_.push_back(slot->m_Type.type);
      offerButtons_.push_back(&b);
    }
    if (rolling) return false;
    const int pick = AbilityChooser::Choose(offers_, TrainHpShare());
    if (pick >= 0 && Press(*offerButtons_[static_cast<size_t>(pick)])) {
      pressedThisShowing_.push_back(offerButtons_[static_cast<size_t>(pick)]->path);
      ++stats_.abilitiesPicked;
      return true;
    }
  }
  // Every gift tried (or none affordable): drive on.
  return PressOnce("SelectAbilityMenu/giftAbility/nextStation");
}

bool Bot::FireSkills() {
  if (!enemyInSight_) return false;
  const char* const paths[] = {"Hud/skillBtn1", "Hud/skillBtn2"};
  for (int i = 0; i < 2; ++i) {
    const char* path = paths[i];
    if (secondsToSkillRetry_[i] > 0.f) continue;
    const PressableButton* b = nullptr;
    for (const PressableButton& candidate : screen_.buttons)
      if (candidate.path == path) b = &candidate;
    if (!b) continue;
    const SkillBtn* skill = b->button->gameObject()->GetComponent<SkillBtn>();
    if (!skill) continue;
    // Ready: the cooldown dial is empty. The button takes gold when there is enough, else an
    // advertisement; either way a player under attack fires it.
    if (const engine::UIImage* dial = skill->imgFillCooldown.Get(); dial && dial->fillAmount() > 0.f) continue;
    if (Press(*b)) {
      // A press that paid (gold or an advertisement) starts the cooldown dial; one that could not
      // (no advertisement to watch) only shows a notice, and a person waits before trying again.
      secondsToSkillRetry_[i] = kSkillRetrySeconds;
      ++stats_.skillsFired;
      return true;
    }
  }
  return false;
}

bool Bot::Press(const PressableButton& button) {
  if (!button.button->Click()) return false;
  ++stats_.presses;
  lastPressed_ = button.path;
  if (trace) trace("press " + button.path);
  secondsToNextPress_ = kPressIntervalSeconds;
  return true;
}

bool Bot::PressPath(const char* path) {
  for (const PressableButton& b : screen_.buttons)
    if (b.path == path) return Press(b);
  return false;
}

bool Bot::PressOnce(const char* path) {
  if (WasPressed(path)) return false;
  if (!PressPath(path)) return false;
  pressedThisShowing_.emplace_back(path);
  return true;
}

bool Bot::WasPressed(std::string_view path) const {
  return std::find(pressedThisShowing_.begin(), pressedThisShowing_.end(), path) != pressedThisShowing_.end();
}

float Bot::TrainHpShare() const {
  // The bar over the train, as the player reads it.
  const TrainBase* train = engine_.FindObjectOfType<TrainBase>();
  const HealthBar* bar = train ? train->healthBar.Get() : nullptr;
  if (!bar || bar->maxHp <= 0) return 1.f;
  return static_cast<float>(bar->currentHp) / static_cast<float>(bar->maxHp);
}
