#pragma once
// Brings a screenshot run to a moment no fixed frame count reaches: the headless bot plays in
// the window, pressing buttons as in `railwarden sim`, until the moment has come (the ability
// choice on screen with its cards dealt, the station's gifts dealt, a boss on the field with its
// banner up, any screen by name, or a screen's burst playing), and then the screenshot's frames
// are counted. The same seed plays the same run, so
// the picture is the same every time. Reads the screens; acts only through the bot.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}
class Bot;

namespace desktop {

class ShotDirector {
 public:
  struct Moment {
    enum class Kind { AbilityChoice, StationGift, Boss, Screen, Burst } kind = Kind::AbilityChoice;
    // Screen: the screen object's name, e.g. "WinMenu"; Burst: the particle effect's path below
    // the UI root, e.g. "UpgradeMenu/Panel/GunPage/fxUpgrade".
    std::string screen;
  };
  // Game seconds of play allowed to reach the moment before the run gives up.
  static constexpr double kMaxGameSeconds = 1800.0;

  // "ability-choice", "station-gift", "boss", "screen:NAME" or "burst:PATH"; nothing for anything
  // else.
  static std::optional<Moment> Parse(std::string_view name);

  ShotDirector(engine::Engine& engine, Moment moment);
  ~ShotDirector();
  ShotDirector(const ShotDirector&) = delete;
  ShotDirector& operator=(const ShotDirector&) = delete;

  // Before every tick: the bot looks and acts until the moment has come, and not after.
  void BeforeTick(float seconds);
  // Checks the screen after a tick; true from the moment on.
  bool Reached();
  bool reached() const { return reached_; }
  double gameSeconds() const { return gameSeconds_; }

 private:
  bool MomentOnScreen() const;

  Moment moment_;
  std::unique_ptr<Bot> bot_;
  bool reached_ = false;
  double gameSeconds_ = 0.0;
};

}  // namespace desktop
