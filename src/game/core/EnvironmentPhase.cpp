/*
 * Places a scenery block, shows its entry gate for a while and switches the scrolling of its
 * backgrounds on and off. While the block is enabled, the end of the track piece's move leads to
 * ActionMoveStation, which halts the pieces under enviroment.
 */
#include "game/core/EnvironmentPhase.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scheduler/InvokeTimers.h"
#include "game/core/Background.h"

void EnvironmentPhase::OnEnable() {
  if (auto* line = trainLineEnd.Get()) line->actionMoveEnd = [this] { ActionMoveStation(); };
}

// The callback and the gate timer both capture this, so both are dropped here and cannot reach a
// disabled block.
void EnvironmentPhase::OnDisable() {
  if (auto* line = trainLineEnd.Get()) line->actionMoveEnd = nullptr;
  engine::CancelInvoke(this);
}

void EnvironmentPhase::SetPos() {
  if (auto* gate = gateStart.Get()) gate->SetActive(true);
  transform()->SetLocalPosition({xStart, 0.f, 0.f});
  engine::Invoke(this, "DisableGateStart", kGateSeconds, [this] { DisableGateStart(); });
}

void EnvironmentPhase::SetPosFirstPhase() {
  DisableGateStart();
  transform()->SetLocalPosition({kFirstPhaseX, 0.f, 0.f});
}

void EnvironmentPhase::DisableGateStart() {
  if (auto* gate = gateStart.Get()) gate->SetActive(false);
}

void EnvironmentPhase::ActionMoveStation() {
  if (auto* block = enviroment.Get()) {
    std::vector<Background*> pieces;
    block->GetComponentsInChildren(pieces);
    for (Background* piece : pieces)
      if (piece->isActiveAndEnabled()) piece->run = false;
  }
}

// Searches from the block's own object, whereas ActionMoveStation looks only under enviroment.
void EnvironmentPhase::SetRun(bool run) {
  pieces_.clear();
  gameObject()->GetComponentsInChildren(pieces_);
  for (Background* piece : pieces_)
    if (piece->isActiveAndEnabled()) piece->run = run;
}

void EnvironmentPhase::ClearUnder(engine::Transform* root) {
  if (!root) return;
  // A copy, because detaching a child changes the root's own list during the loop.
  std::vector<engine::Transform*> children = root->children();
  for (engine::Transform* child : children) {
    child->SetParent(nullptr, false);
    engine::Engine::Current().Destroy(child->gameObject());
  }
}
