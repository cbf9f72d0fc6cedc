/*
 * Shows a level as a row of lit nodes by switching child objects of a container on and off. Fill
 * is the entry point: it ends the caller's earlier routine and starts FillNodes on the host, so
 * the caller must keep the returned handle and pass it back next time. Shown counts the nodes lit
 * at that moment, which during a fill is fewer than the final count.
 */
#include "game/ui/progression/NodeBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/scheduler/Waits.h"

engine::RoutineHandle NodeBar::Fill(engine::Behaviour* host, engine::Transform* bar, int count,
                                    engine::RoutineHandle running) {
  // A page rebuilt while its bar is still filling starts the bar over rather than run two fills.
  if (running) engine::StopCoroutine(running);
  // The old fill is already stopped here, so a null host or bar leaves no fill running from that
  // handle.
  if (!host || !bar) return {};
  return engine::StartCoroutine(host, FillNodes(engine::Ref<engine::Transform>(bar), count));
}

int NodeBar::Shown(const engine::Transform* bar) {
  if (!bar) return 0;
  int shown = 0;
  for (const engine::Transform* node : bar->children())
    if (node->gameObject()->activeSelf()) ++shown;
  return shown;
}

engine::Routine NodeBar::FillNodes(engine::Ref<engine::Transform> bar, int count) {
  count = std::min(count, kMaxNodes);
  for (engine::Transform* node : bar->children()) node->gameObject()->SetActive(false);
  for (int i = 0; i < count; ++i) {
    // Checked again after every wait, since the bar may be destroyed between two nodes; a
    // container with fewer children than count simply ends the fill early.
    if (!bar || i >= bar->childCount()) co_return;
    bar->GetChild(i)->gameObject()->SetActive(true);
    co_await engine::Seconds{kNodeSeconds};
  }
}
