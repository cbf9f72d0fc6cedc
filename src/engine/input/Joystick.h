#pragma once
// One virtual on-screen stick, addressed by name ("Shooting"). The front end or the bot writes
// its axes and touch state; game code reads them and may switch the stick off. A disabled stick
// reads centred and untouched and ignores writes, and comes back centred.

#include <string>

#include "engine/core/Math.h"

namespace engine {

class Joystick {
 public:
  explicit Joystick(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  float horizontal() const { return enabled_ ? axes_.x : 0.f; }
  float vertical() const { return enabled_ ? axes_.y : 0.f; }
  Vector2 direction() const { return {horizontal(), vertical()}; }
  bool touched() const { return enabled_ && touched_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);

  // Writers. Axes are clamped to −1..1 each and the vector to length 1, as a round stick gives.
  void SetAxes(float horizontal, float vertical);
  void SetTouched(bool value);
  // Lets go: untouched and centred.
  void Release();

 private:
  std::string name_;
  Vector2 axes_{0.f};
  bool touched_ = false;
  bool enabled_ = true;
};

}  // namespace engine
