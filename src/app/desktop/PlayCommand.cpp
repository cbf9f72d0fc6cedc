/*
 * Binds the options of one subcommand to member variables and turns them into a windowed run. The
 * constructor only registers options; CLI11 writes the values when the caller parses, so Run
 * belongs after parsing. Run copies the strings into the options struct, fills in what an
 * unattended run needs, and builds the start function that RunDesktop receives with them. Consent,
 * fill rate and time service travel inside that function as copies, because they apply to a
 * running engine rather than to the window.
 */
#include "app/desktop/PlayCommand.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <string>
#include <system_error>

#include "app/desktop/DesktopApp.h"
#include "app/desktop/ShotDirector.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "game/core/AppSettings.h"
#include "game/data/SettingsKeys.h"
#include "game/scenes/GameBoot.h"
#include "game/services/PopupGDPR.h"
#include "sdk/AdsNetwork.h"

namespace desktop {

// CLI11 keeps references to the members bound here, so this object must stay at the same address
// and outlive parsing.
PlayCommand::PlayCommand(CLI::App& app, std::filesystem::path defaultContentDir) {
  content_ = defaultContentDir.string();
  command_ = app.add_subcommand("play", "Play in a window (the default when no command is given)");
  command_->add_option("--profile", profile_, "Profile folder for saves and logs (default: the user's data folder)");
  command_->add_option("--content", content_, "Folder of the game's content")->capture_default_str();
  command_->add_option("--seed", options_.seed, "Seed of the game's random numbers")->capture_default_str();
  auto* shot = command_->add_option("--screenshot", screenshot_, "Render --frames frames, save this PNG and exit");
  // The range check applies to values given on the command line, not to the initial value of
  // options_.frames, which is why Run still tests for zero or less.
  command_->add_option("--frames", options_.frames, "Frames to render before the screenshot (default 30)")
      ->check(CLI::Range(1, 1000000))
      ->needs(shot);
  // A CLI11 check returns an empty string to accept a value and an error text to refuse it, so a
  // misspelt moment ends in a parse error before any window opens.
  command_
      ->add_option("--screenshot-at", options_.screenshotAt,
                   "Photograph a moment instead of the start: the bot plays (as in sim) until it comes, then "
                   "--frames frames more: ability-choice (the cards dealt), station-gift, boss (its banner up) "
                   "screen:NAME (that screen current, e.g. screen:WinMenu) or burst:PATH (that screen's particle burst "
                   "playing, e.g. burst:UpgradeMenu/Panel/GunPage/fxUpgrade)")
      ->check(
          [](const std::string& name) { return ShotDirector::Parse(name) ? std::string() : "not a moment: " + name; })
      ->needs(shot);
  command_
      ->add_option("--bench-render", options_.benchFrames,
                   "Draw this many frames of the play scene crowded with 400 enemies and 3,000 bullets, every "
                   "other one as flat shapes for comparison, print timings, exit (on a temporary profile unless "
                   "--profile is given); with --screenshot, photograph that fight after --frames frames instead")
      ->check(CLI::Range(1, 1000000));
  command_->add_flag("--flat-shapes", options_.flatShapes,
                     "Draw flat shapes instead of the art set's pictures (the render benchmark's baseline)");
  command_->add_option("--font", font_, "TrueType font for text")->capture_default_str();
  command_->add_option("--width", options_.windowWidth, "Window width in pixels")->check(CLI::Range(320, 16384));
  command_->add_option("--height", options_.windowHeight, "Window height in pixels")->check(CLI::Range(180, 16384));
  command_->add_flag("--fullscreen", options_.fullscreen, "Start full screen (F11 toggles)");
  command_->add_flag("--mute", options_.mute, "No sound");
  command_
      ->add_option("--consent", consent_,
                   "Answer the advertising consent question ahead, for unattended runs (screenshots): a first "
                   "start then shows no popup")
      ->check(CLI::IsMember({"agree", "decline"}));
  // Bound to an optional so that Run can tell "not given" from "given as empty": the first may be
  // replaced by a default, the second is the user's choice of no network time.
  command_->add_option("--time-service", timeService_,
                       "Address of the daily calendar's time service; empty: no network time (default: the "
                       "game's public service, none for --screenshot and --bench-render runs)");
  command_->add_option("--fill-rate", fillRate_, "Share of advertisement requests the ads network fills")
      ->check(CLI::Range(0.f, 1.f));
  // Run copies font_ back over options_.fontPath, so it has to start from that path or a run
  // without --font would lose it.
  font_ = options_.fontPath.string();
}

bool PlayCommand::parsed() const { return command_->parsed(); }

int PlayCommand::Run() {
  // A benchmark must not touch the player's saves: it plays on a fresh profile of its own.
  std::filesystem::path benchProfile;
  // The process id keeps benchmarks running at the same time in separate folders. benchProfile
  // stays empty when --profile was given, and the later steps use that to tell whether the folder
  // is a throwaway one.
  if (options_.benchFrames > 0 && profile_.empty()) {
    benchProfile = std::filesystem::temp_directory_path() / ("railwarden-bench-" + std::to_string(::getpid()));
    profile_ = benchProfile.string();
  }
  options_.profileDir = profile_;
  options_.contentDir = content_;
  options_.fontPath = font_;
  options_.screenshotPath = screenshot_;
  if (!screenshot_.empty() && options_.frames <= 0) options_.frames = 30;
  // The benchmark's throwaway profile has nobody to answer the popup or close an ad.
  if (options_.benchFrames > 0 && !benchProfile.empty()) {
    // Only gaps are filled: an explicit --consent or --fill-rate still wins, since the empty
    // string and a negative rate mean "not given".
    if (consent_.empty()) consent_ = "agree";
    if (fillRate_ < 0.f) fillRate_ = 0.f;
  }
  // Unattended runs stay off the network unless asked.
  if (!timeService_ && (!screenshot_.empty() || options_.benchFrames > 0)) timeService_ = std::string();
  // A start function already set through options() is kept, and the consent, fill rate and time
  // service values are then not applied here.
  if (!options_.startGame) {
    options_.startGame = [consent = consent_, fillRate = fillRate_, timeService = timeService_](engine::Engine& engine,
                                                                                                std::string& error) {
      if (fillRate >= 0.f) engine.System<sdk::AdsNetwork>().settings().fillRate = fillRate;
      if (timeService) AppSettings::Current().timeServiceUrl = *timeService;
      // RunDesktop has settled the content and profile folders by now.
      GameBoot::Options boot{engine::Application::contentPath(), engine::Application::persistentDataPath()};
      // A failed start returns before the consent keys are touched; the error text goes back
      // through the reference parameter.
      if (!GameBoot::Start(engine, boot, error)) return false;
      // The start-up scene reads these on its first frame; an earlier real answer stands.
      if (!consent.empty() && SettingsKeys::showGDPR.Get() != 1) {
        // Both keys are written together: the first marks the question as answered, the second
        // holds the answer. With a saved 1 in the first, --consent changes nothing.
        SettingsKeys::showGDPR.Set(1);
        SettingsKeys::Mediation_Consent.Set(consent == "agree" ? PopupGDPR::kAgreed : PopupGDPR::kDeclined);
      }
      return true;
    };
  }
  // The exit code is kept aside so that the clean-up after the run cannot change it.
  const int status = RunDesktop(options_);
  if (!benchProfile.empty()) {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, so a folder that cannot be removed
    // does not turn a finished benchmark into an error. A folder named by --profile is never
    // deleted here.
    std::filesystem::remove_all(benchProfile, ignored);
  }
  return status;
}

}  // namespace desktop
