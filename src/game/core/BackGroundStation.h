#pragma once
// A station-like scenery piece driven by scene animations: GoIn stops it at Xstation, GoOut
// runs it to Xend; it moves once per frame after the frame's updates. Posts and hears nothing.

#include <functional>

#include "engine/core/Behaviour.h"

namespace engine {
class Transform;
}

class BackGroundStation : public engine::Behaviour {
 public:
  float speed = 10.f;
  float Xend = -60.f;
  float Xstation = 0.f;
  float Xstart = 60.f;
  bool run = false;
  std::function<void()> isMoveEnd;

  void OnEnable() override;
  void LateUpdate() override;

  void GoIn();
  void GoOut();

  // One move of a station-like piece: `distance` to the left along its own x; true when it has
  // passed its stop (Xstation driving in, Xend driving out).
  static bool Slide(engine::Transform* tf, float distance, bool goIn, float Xstation, bool goOut, float Xend);

 private:
  bool goIn_ = false;
  bool goOut_ = false;
};
