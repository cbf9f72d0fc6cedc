/*
 * Moves the station along x in FixedUpdate while run is set, with goIn_ and goOut_ choosing the
 * target. The stage methods add the gate animations around a move; GoIn and GoOut start the
 * movement itself. When Slide returns true the move ends and isMoveEnd is called.
 */
#include "game/core/TrainStation.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scheduler/InvokeTimers.h"
#include "game/audio/SoundsManager.h"
#include "game/core/BackGroundStation.h"
#include "game/util/Extentions.h"

void TrainStation::OnEnable() { IdleStage(); }

void TrainStation::IdleStage() {
  run = false;
  engine::Vector3 p = transform()->position();
  p.x = Xstation;
  transform()->SetPosition(p);
}

void TrainStation::GoInStage() {
  if (auto* gate = gate1.Get()) gate->SetTrigger("open");
  engine::Vector3 p = transform()->position();
  p.x = Xstart;
  transform()->SetPosition(p);
  run = true;
  goIn_ = true;
  goOut_ = false;
  // The gate is fetched again when the delay ends, since the reference may have emptied by then.
  Extentions::StartDelayAction(this, kGate1CloseSeconds, [this] {
    if (auto* gate = gate1.Get()) gate->SetTrigger("close");
  });
}

void TrainStation::GoOutStage() {
  SoundsManager::Instance()->PlaySound(Sound::gate_open, 1.f);
  if (auto* gate = gate2.Get()) gate->SetTrigger("open");
  // Movement waits for this delay, giving the exit gate time to start opening.
  engine::Invoke(this, "GoOut", kGoOutDelaySeconds, [this] { GoOut(); });
}

void TrainStation::GoOut() {
  run = true;
  goIn_ = false;
  goOut_ = true;
  Extentions::StartDelayAction(this, kGate2CloseSeconds, [this] {
    if (auto* gate = gate2.Get()) gate->SetTrigger("close");
  });
}

// Starts from the current position, without the jump to Xstart or the gate work of GoInStage.
void TrainStation::GoIn() {
  run = true;
  goIn_ = true;
  goOut_ = false;
}

void TrainStation::FixedUpdate() {
  if (!run) return;
  if (BackGroundStation::Slide(transform(), speed * engine::Time::deltaTime(), goIn_, Xstation, goOut_, Xend)) {
    // Cleared before the callback, so a callback that starts another move does not have its run
    // flag wiped.
    run = false;
    if (isMoveEnd) isMoveEnd();
  }
}
