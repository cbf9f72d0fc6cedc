/*
 * Turns enemy deaths into pictures that fly along a curve to the counters. OnEnemyDie works out
 * how many, Launch converts the world point to screen pixels and staggers the pieces, and
 * LaunchOne claims an idle entry of flights_ for each. Update then moves the claimed entries until
 * Land frees them and starts the pulse of the counter's icon. The flying flag ties these steps
 * together: it is set on claiming, and an entry can be claimed again once it is cleared.
 */
#include "game/ui/shell/RewardFlights.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/core/EventDispatcher.h"

namespace {

// Reference-canvas units: how far above its feet a fallen enemy's rewards start, and how far the
// arc bows out (sideways and up) before it turns toward the counter.
constexpr float kStartAboveFeet = 40.f;
constexpr float kBendSideways = 140.f;
constexpr float kMinBendUp = 60.f;
constexpr float kMaxBendUp = 200.f;

// Registering and removing both build their listener here, so the two name the same method and
// object.
EventListener Listener(RewardFlights* self) { return EventListener::Bind<&RewardFlights::OnEnemyDie>(self); }

// Quadratic curve: it starts at a for t = 0, ends at c for t = 1, and b only pulls it sideways. At
// t = 0.5 the weights are 0.25, 0.5 and 0.25.
engine::Vector3 Bezier(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c, float t) {
  const float u = 1.f - t;
  return a * (u * u) + b * (2.f * u * t) + c * (t * t);
}

}  // namespace

void RewardFlights::AddPicture(Kind kind, engine::UIImage* picture) {
  if (!picture) return;
  picture->gameObject()->SetActive(false);
  Flight flight;
  flight.picture = picture;
  flight.kind = kind;
  flights_.push_back(flight);
}

void RewardFlights::OnEnable() { EventDispatcher::Instance()->RegisterListener(EventID::ENEMY_DIE, Listener(this)); }

void RewardFlights::OnDisable() {
  // The dispatcher may already be gone at teardown, and then there is nothing to unregister from.
  if (EventDispatcher::Exists()) EventDispatcher::Instance()->RemoveListener(EventID::ENEMY_DIE, Listener(this));
  // Whatever was in the air when the HUD went away is simply gone; the counters are right already.
  for (Flight& flight : flights_) {
    flight.flying = false;
    if (engine::UIImage* picture = flight.picture.Get()) picture->gameObject()->SetActive(false);
  }
  ResetTargets();
}

void RewardFlights::OnEnemyDie(engine::Component* sender, void*) {
  const auto* enemy = dynamic_cast<const EnemyBase*>(sender);
  if (!enemy) return;
  // A negative claim counts as zero and a large one is capped: 10 coins still show 4 pictures.
  const int coins = std::min(kMaxCoinsPerKill, std::max(0, enemy->coinClaim));
  // Any positive experience gives one gem, and each full 20 adds another up to the cap: 5 gives 1,
  // 25 gives 2, 40 or more gives 3.
  const int gems = enemy->expClaim > 0 ? std::min(kMaxGemsPerKill, 1 + enemy->expClaim / 20) : 0;
  Launch(enemy->transform()->position(), coins, gems);
}

void RewardFlights::Launch(engine::Vector3 where, int coins, int gems) {
  engine::Camera* camera = engine::Camera::main();
  const auto* rect = gameObject()->GetComponent<engine::RectTransform>();
  const engine::Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
  if (!camera || !canvas) return;
  // Positions from here on are screen pixels, so offsets in canvas units must be multiplied by
  // this: at a factor of 2 the lift of 40 becomes 80 pixels.
  const float pixelsPerUnit = canvas->scaleFactor();
  engine::Vector3 from = camera->WorldToScreenPoint(where);
  from.y += kStartAboveFeet * pixelsPerUnit;
  from.z = 0.f;
  float delay = 0.f;
  // The delay runs on from the coins into the gems: 2 coins and 1 gem set off at 0, 0.06 and 0.12
  // seconds.
  for (int i = 0; i < coins; ++i, delay += kStaggerSeconds) LaunchOne(Kind::Coin, from, delay, pixelsPerUnit);
  for (int i = 0; i < gems; ++i, delay += kStaggerSeconds) LaunchOne(Kind::Gem, from, delay, pixelsPerUnit);
}

void RewardFlights::LaunchOne(Kind kind, engine::Vector3 from, float delay, float pixelsPerUnit) {
  auto idle = std::find_if(flights_.begin(), flights_.end(),
                           [kind](const Flight& f) { return f.kind == kind && !f.flying && f.picture.Get(); });
  if (idle == flights_.end()) return;  // all in the air: this kill shows fewer
  engine::RandomGenerator& rng = engine::Engine::Current().cosmeticRandom();
  idle->flying = true;
  idle->from = from;
  idle->bend = from + engine::Vector3(rng.Range(-kBendSideways, kBendSideways) * pixelsPerUnit,
                                      rng.Range(kMinBendUp, kMaxBendUp) * pixelsPerUnit, 0.f);
  // The wait and the flight share one clock: it starts below zero, and Update leaves the piece
  // alone until it reaches zero.
  idle->elapsed = -delay;
  idle->seconds = rng.Range(kMinFlySeconds, kMaxFlySeconds);
  engine::UIImage* picture = idle->picture.Get();
  picture->transform()->SetPosition(from);
  // Hidden until its turn, so a staggered piece does not sit still on the enemy.
  picture->gameObject()->SetActive(delay <= 0.f);
}

void RewardFlights::Update() {
  const float dt = engine::Time::deltaTime();
  // Pulses go before the flights, so a landing in this frame first enlarges its icon in the next
  // one.
  Pulse(Kind::Coin, dt);
  Pulse(Kind::Gem, dt);
  for (Flight& flight : flights_) {
    if (!flight.flying) continue;
    engine::UIImage* picture = flight.picture.Get();
    engine::Transform* target = Target(flight.kind);
    if (!picture || !target) {
      flight.flying = false;
      continue;
    }
    flight.elapsed += dt;
    if (flight.elapsed < 0.f) continue;
    if (flight.elapsed >= flight.seconds) {
      Land(flight);
      continue;
    }
    // Slow out of the burst, fast into the counter; the target is read every frame, so a window
    // resized mid-flight still lands on it.
    const float t = flight.elapsed / flight.seconds;
    engine::Vector3 to = target->position();
    to.z = 0.f;
    picture->gameObject()->SetActive(true);
    // Squaring t makes half the flight time reach only 0.25 along the curve.
    picture->transform()->SetPosition(Bezier(flight.from, flight.bend, to, t * t));
  }
}

void RewardFlights::Land(Flight& flight) {
  flight.flying = false;
  if (engine::UIImage* picture = flight.picture.Get()) picture->gameObject()->SetActive(false);
  ++landed_[Index(flight.kind)];
  // A landing during a pulse restarts it at full length instead of adding to it.
  pulseLeft_[Index(flight.kind)] = kPulseSeconds;
}

void RewardFlights::Pulse(Kind kind, float dt) {
  float& left = pulseLeft_[Index(kind)];
  if (left <= 0.f) return;
  left = std::max(0.f, left - dt);
  // Falls evenly from 1.35 to 1: with 0.125 seconds left the scale is 1.175. Because the time left
  // is clamped at zero, the last write before the early return takes over is exactly 1.
  const float scale = 1.f + kPulseScale * (left / kPulseSeconds);
  if (engine::Transform* target = Target(kind)) target->SetLocalScale(engine::Vector3(scale, scale, 1.f));
}

// Needed when a pulse is cut short, as the icon would otherwise stay enlarged.
void RewardFlights::ResetTargets() {
  for (Kind kind : {Kind::Coin, Kind::Gem}) {
    pulseLeft_[Index(kind)] = 0.f;
    if (engine::Transform* target = Target(kind)) target->SetLocalScale(engine::Vector3(1.f));
  }
}

engine::Transform* RewardFlights::Target(Kind kind) const {
  return kind == Kind::Coin ? coinTarget.Get() : gemTarget.Get();
}

// Includes pieces still waiting for their turn, since LaunchOne marks them as flying at once.
int RewardFlights::flying(Kind kind) const {
  return static_cast<int>(
      std::count_if(flights_.begin(), flights_.end(), [kind](const Flight& f) { return f.kind == kind && f.flying; }));
}
