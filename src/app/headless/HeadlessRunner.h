#pragma once
// A whole headless game: its own engine on a fixed 1/60 s frame, the real start-up and play
// scenes, a bot playing them and the books of every finished level, run single-threaded as fast
// as the machine allows until a stop condition. Tests and benchmarks drive it frame by frame.

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/headless/SimOptions.h"
#include "app/headless/SimReport.h"

namespace engine {
class Engine;
}

class Bot;
class LevelRecorder;
class TempProfile;

class HeadlessRunner {
 public:
  static constexpr int kFramesPerSecond = 60;
  static constexpr float kFrameSeconds = 1.f / kFramesPerSecond;
  // Simulated seconds without a finished level before the run is reported as stalled.
  static constexpr double kStallSeconds = 1800.0;
  static constexpr size_t kAudioRecordsKept = 1024;

  // Starts the game on the engine with that content and profile; false with `error` when the
  // game cannot start. The default is the game's own start-up.
  using Boot = std::function<bool(engine::Engine& engine, const std::filesystem::path& contentDir,
                                  const std::filesystem::path& profileDir, std::string& error)>;

  explicit HeadlessRunner(SimOptions options, Boot boot = {});
  ~HeadlessRunner();
  HeadlessRunner(const HeadlessRunner&) = delete;
  HeadlessRunner& operator=(const HeadlessRunner&) = delete;

  // Makes the profile and the engine and boots the game; false with `error` on failure.
  bool Start(std::string& error);
  // One frame: the bot looks and acts, then the engine ticks.
  void Step();
  // Plays until a stop condition; `onLevel` hears every finished level as it is booked. A set
  // `interrupt` (written by a signal handler) ends the run at the next frame.
  SimSummary Run(const std::function<void(const LevelReport&)>& onLevel,
                 const volatile std::sig_atomic_t* interrupt = nullptr);
  // Steps until `done` holds (true) or `maxGameSeconds` of simulated time pass (false).
  bool RunUntil(const std::function<bool()>& done, double maxGameSeconds);

  // The phone's application going to the background (false) and coming back (true), as the ad
  // network reports it to the game.
  void SetApplicationForeground(bool foreground);

  engine::Engine& engine() { return *engine_; }
  Bot& bot() { return *bot_; }
  const std::filesystem::path& profileDir() const { return profileDir_; }
  double gameSeconds() const { return static_cast<double>(frames_) / kFramesPerSecond; }

  static Boot DefaultBoot();

 private:
  static constexpr int64_t kStatusFrames = 300;  // a status line every 5 s in verbose runs
  void TraceStatus();

  SimOptions options_;
  Boot boot_;
  std::unique_ptr<TempProfile> tempProfile_;
  std::filesystem::path profileDir_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<Bot> bot_;
  std::unique_ptr<LevelRecorder> recorder_;
  int64_t frames_ = 0;
  std::vector<LevelReport> booked_;  // finished levels not yet handed to Run's listener
};
