/*
 * Runs a continuous beam: every Update casts a ray from the object, damages a train it meets, then
 * redraws the line and the hit effect from the same measured distance. OnEnable puts the beam back
 * to a ready state, so a beam shown again can hurt on its first frame. The flag isTakedame and
 * cooldownLeft_ work as a pair: a hit sets both, and the countdown clears the flag.
 */
#include "game/combat/enemies/LaserSkill.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/DamageLedger.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/DynamicValue.h"

void LaserSkill::Awake() {
  if (!laser) laser = gameObject()->GetComponent<engine::LineRenderer>();
  if (auto* line = laser.Get(); line && line->positionCount() < 2) line->SetPositionCount(2);
}

void LaserSkill::OnEnable() {
  if (auto* hit = vfxHit.Get()) hit->SetActive(false);
  if (auto* muzzle = vfxMuzzle.Get()) {
    muzzle->transform()->SetPosition(transform()->position());
    muzzle->SetActive(true);
  }
  isTakedame = false;
  cooldownLeft_ = 0.f;
}

void LaserSkill::Update() {
  // The cooldown counts scaled time, so a paused game never lets a beam hit twice at once.
  if (isTakedame) {
    // Counted before the cast, so the frame that ends the wait can already hit: at 0.05 s a frame,
    // that is the fourth frame after the last hit.
    cooldownLeft_ -= engine::Time::deltaTime();
    if (cooldownLeft_ <= kCooldownSlackSeconds) isTakedame = false;
  }
  const engine::Vector3 origin = transform()->position();
  const engine::Vector3 forward = transform()->forward();
  float distance = maxRangerLaser;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(origin, forward, kCastDistance, hit, kLayerMask)) {
    distance = hit.distance;
    // A collider without a TrainBase above it still stops the beam and shows the hit effect, but
    // takes no damage.
    TrainBase* struck = hit.collider ? hit.collider->gameObject()->GetComponentInParent<TrainBase>() : nullptr;
    if (struck && !isTakedame) {
      isTakedame = true;
      cooldownLeft_ = kDamageCooldownSeconds;
      // Must be in scope while OnTakeDame runs, so it is declared before that call.
      const DamageLedger::From from(EnemyType::b4);
      struck->OnTakeDame(DynamicValue::laser_damage, false, false);
    }
    if (auto* fx = vfxHit.Get()) {
      fx->SetActive(true);
      fx->transform()->SetPosition(origin + forward * distance);
      fx->transform()->LookAt(origin);
    }
  } else if (auto* fx = vfxHit.Get()) {
    fx->SetActive(false);
  }
  if (auto* line = laser.Get()) {
    // Index 1 below needs two points, also for a line assigned or resized after Awake.
    if (line->positionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, origin);
    line->SetPosition(1, origin + forward * distance);
  }
}
