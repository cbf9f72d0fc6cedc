#pragma once
// The node bars of the upgrade pages: each child of a bar's container is one node. A fill hides
// every node and then shows them one by one from the first, 0.05 s of game time apart, as a
// routine on the page that asked for it. Owns nothing; reads no content; posts no events.

#include "engine/core/Object.h"
#include "engine/scheduler/Routine.h"

namespace engine {
class Behaviour;
class Transform;
}  // namespace engine

class NodeBar {
 public:
  NodeBar() = delete;

  static constexpr int kMaxNodes = 10;
  static constexpr float kNodeSeconds = 0.05f;

  // Stops `running` (the bar's previous fill, if any) and starts filling `bar` with `count`
  // nodes (capped at kMaxNodes) on `host`; returns the new fill's handle.
  static engine::RoutineHandle Fill(engine::Behaviour* host, engine::Transform* bar, int count,
                                    engine::RoutineHandle running);
  // Nodes of `bar` shown now.
  static int Shown(const engine::Transform* bar);

 private:
  static engine::Routine FillNodes(engine::Ref<engine::Transform> bar, int count);
};
