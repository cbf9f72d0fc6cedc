#pragma once
// The headless player: at a person's pace it presses the button that moves the game on (play, an
// ability, a ready skill, an offered ad, the revival, next level), aims the gun and closes ads
// once their countdown allows. Between levels it spends as Spender decides and claims the daily
// calendar's rewards when the calendar opens. Reads the screen through ScreenReader; acts only through
// pressable buttons, the "Shooting" joystick and the ad's close action.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless/Aimer.h"
#include "app/headless/PurchaseWatcher.h"
#include "app/headless/ScreenReader.h"
#include "app/headless/Spender.h"
#include "engine/core/Object.h"
#include "game/data/AbilityType.h"

namespace engine {
class Engine;
}
class GameManager;

struct BotStats {
  int64_t presses = 0;
  int adsClosed = 0;
  int revivalsTaken = 0;
  int skillsFired = 0;
  int abilitiesPicked = 0;
  int upgradesBought = 0;  // every change the bot made to the record between levels
};

class Bot {
 public:
  // A person's reaction time between two presses, in real (unscaled) seconds.
  static constexpr float kPressIntervalSeconds = 0.25f;
  // How often the thumb follows the target, in real seconds.
  static constexpr float kAimIntervalSeconds = 0.1f;
  // Between two presses of the same skill button, in real seconds.
  static constexpr float kSkillRetrySeconds = 10.f;

  explicit Bot(engine::Engine& engine);

  // The answer to the advertising consent popup: agree, or decline.
  bool agreeToConsent = true;
  // Plays gold runs: enters them through the gold button of the home and end screens.
  bool playGold = false;
  // Hears each screen change and press, for tracing a run.
  std::function<void(const std::string&)> trace;

  // Looks and acts once; call before every engine tick with that tick's real seconds.
  void Update(float realSeconds);

  const BotStats& stats() const { return stats_; }
  // The screen as of this frame; its buttons as of the bot's last look.
  const ScreenSnapshot& screen() const { return screen_; }
  // Everything bought between levels so far, in order.
  const std::vector<Purchase>& purchases() const { return purchases_.purchases(); }
  // The last button pressed, for stall reports.
  const std::string& lastPressed() const { return lastPressed_; }

 private:
  bool ActOnAd();
  bool ActOnScreen();
  bool ActOnHome();
  bool ActOnUpgradeMenu();
  bool ActOnShopMenu();
  bool PickAbility();
  bool FireSkills();
  bool Press(const PressableButton& button);
  bool PressPath(const char* path);
  // Presses that button unless it was already pressed while this screen has been showing.
  bool PressOnce(const char* path);
  bool WasPressed(std::string_view path) const;
  float TrainHpShare() const;

  engine::Engine& engine_;
  ScreenReader reader_;
  Aimer aimer_;
  ScreenSnapshot screen_;
  BotStats stats_;
  // A handle, so a screen of a reloaded scene that reuses the old one's memory still counts as new.
  engine::Ref<View> lastView_;
  std::vector<std::string> pressedThisShowing_;
  bool enemyInSight_ = false;
  bool adWasVisible_ = false;
  float secondsToNextPress_ = 0.f;
  float secondsToNextAim_ = 0.f;
  float secondsToSkillRetry_[2] = {0.f, 0.f};
  std::string lastPressed_;
  std::vector<AbilityType> offers_;
  std::vector<const PressableButton*> offerButtons_;
  Spender spender_;
  PurchaseWatcher purchases_;
  // The home screen of each freshly loaded play scene is a new visit between levels.
  engine::Ref<GameManager> homeScene_;
  bool upgradeVisited_ = false;
  bool shopVisited_ = false;
};
