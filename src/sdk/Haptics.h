#pragma once
// The vibrator stand-in: single pulses and on/off patterns (played with unscaled time in
// PreUpdate, Deliveries), each pulse recorded and handed to a hook that the desktop front end sets
// to rumble a game controller. Reached as engine.System<sdk::Haptics>().

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {
class Engine;
}

namespace sdk {

class Haptics : public engine::EngineSystem {
 public:
  // Called with the pulse length in milliseconds, or 0 to stop at once.
  using Rumble = std::function<void(int milliseconds)>;
  static constexpr int kDefaultMilliseconds = 400;

  explicit Haptics(engine::Engine& engine);

  int Order() const override { return Place(engine::PreUpdateOrder::Deliveries); }
  void PreUpdate() override;

  bool HasVibrator() const { return true; }
  void Vibrate() { Vibrate(int64_t{kDefaultMilliseconds}); }
  void Vibrate(int64_t milliseconds);
  // Alternating off and on lengths in milliseconds, starting with an off length. `repeat` is the
  // index to loop back to at the end, or -1 to play the pattern once.
  void Vibrate(std::vector<int64_t> pattern, int repeat);
  void Cancel();

  void SetDesktopHook(Rumble hook) { hook_ = std::move(hook); }

  int64_t pulseCount() const { return pulseCount_; }
  // Lengths of the latest pulses, oldest first.
  const std::deque<int>& recentPulses() const { return recent_; }
  bool patternRunning() const { return running_; }

 private:
  void Pulse(int64_t milliseconds);
  void Step();

  engine::Engine& engine_;
  Rumble hook_;
  int64_t pulseCount_ = 0;
  std::deque<int> recent_;

  std::vector<int64_t> pattern_;
  int repeat_ = -1;
  size_t index_ = 0;
  double elapsedMs_ = 0.0;
  bool segmentStarted_ = false;
  bool running_ = false;
};

}  // namespace sdk
