#pragma once
// A piece of scrolling scenery: slides left along its own x while `run` is set, looping back to
// Xstart or running once to Xend (or driving in to Xstation), then stops and reports through
// actionMoveEnd. Hears RUN_BACKGROUND while enabled; posts nothing.

#include <functional>

#include "engine/core/Behaviour.h"

namespace engine {
class Component;
}

class Background : public engine::Behaviour {
 public:
  float speed = 10.f;
  float Xend = -60.f;
  float Xstart = 60.f;
  float Xstation = 0.f;
  bool isLoop = true;
  bool run = false;
  std::function<void()> actionMoveEnd;
  bool goIn = false;

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  void OnRun(engine::Component* sender, void* param);
};
