#include "game/combat/train/BulletBase.h"

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundsManager.h"
#include "game/combat/enemies/ActiveEnemies.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/combat/enemies/EnemyGrid.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/DynamicValue.h"
#include "game/core/StaticValue.h"

namespace {

// Enemy bullets never bounce and despawn on any contact.
const engine::NamedLayer kBulletEnemyLayer("bullet_enemy");

// The behaviour of type T on the touched collider's object, or on the object of its body.
template <class T>
T* Receiver(engine::Collider* touched) {
  if (T* found = touched->gameObject()->GetComponent<T>()) return found;
  if (engine::Rigidbody* body = touched->attachedRigidbody(); body && body->gameObject() != touched->gameObject())
    return body->gameObject()->GetComponent<T>();
  return nullptr;
}

}  // namespace

void BulletBase::Awake() { Prewarm(); }

void BulletBase::Prewarm() { hops_.reserve(kHopsReserved); }

void BulletBase::OnEnable() {
  source = DamageSource::None;
  shooter.reset();
  rg = gameObject()->GetComponent<engine::Rigidbody>();
  isStraight = false;
  lifeRunning_ = false;
  listEnemy.clear();
  candidatesTaken_ = false;
  // Only a bouncing player bullet ever reads its candidates; the others skip the copy.
  if (CanBounce()) TakeCandidates();
}

bool BulletBase::CanBounce() const {
  const TypeBullet interact = DynamicValue::Bullet_Interact_In_Level;
  return (interact == TypeBullet::Boucing1 || interact == TypeBullet::Boucing2 || interact == TypeBullet::Boucing3) &&
         gameObject()->layer() != kBulletEnemyLayer.index();
}

void BulletBase::TakeCandidates() {
  candidatesTaken_ = true;
  listEnemy.Assign(ActiveEnemies::Current());
}

void BulletBase::OnDisable() {
  lifeRunning_ = false;
  // The only tweens on a bullet are its hops; killing them by handle spares a walk of every
  // tween in play for each bullet that ends.
  for (engine::Tween& hop : hops_) hop.Kill();
  hops_.clear();
}

void BulletBase::OnSpawned() {
  // Counted here instead of a named delayed call, so a shot costs no allocation; it stops with
  // the bullet's disabling as that call would.
  lifeRemaining_ = lifespan;
  lifeRunning_ = true;
  spawnFrame_ = engine::Time::frameCount();
  if (!muzzleParticle.empty())
    engine::Pools::Get("Effects").Spawn(muzzleParticle, transform()->position(), transform()->rotation());
  BulletFly();
  if (bullet || doubleBullet || tripleBullet || quaterBullet) ShowTypeBullet();
}

void BulletBase::BulletFly() {
  if (flyType == FlyTypeBullet::Arc) {
    ArcFly(target);
  } else {
    isStraight = true;
  }
}

void BulletBase::ShowTypeBullet() {
  for (auto* visual : {bullet.Get(), doubleBullet.Get(), tripleBullet.Get(), quaterBullet.Get()})
    if (visual) visual->SetActive(false);
  float factor = 1.f;
  engine::GameObject* shown = bullet.Get();
  switch (Type) {
    case TypeBullet::Quater:
      shown = quaterBullet.Get();
      factor = 2.5f;
      break;
    case TypeBullet::Triple:
      shown = tripleBullet.Get();
      factor = 2.f;
      break;
    case TypeBullet::Double:
      shown = doubleBullet.Get();
      factor = 1.5f;
      break;
    default:
      break;
  }
  if (shown) shown->SetActive(true);
  if (factor != 1.f) atkBullet = static_cast<int>(static_cast<float>(atkBullet) * factor);
}

// Our world is y-up with the ground on x-z: the distance is measured on the ground and the height
// is y. The launch rises at 45 degrees toward the target (as much up as across), at the speed
// that carries it the ground distance at the target's height.
void BulletBase::ArcFly(engine::Vector3 aimAt) {
  isStraight = false;
  const engine::Vector3 p = transform()->position();
  const float dx = aimAt.x - p.x;
  const float dz = aimAt.z - p.z;
  const float d = std::sqrt(dx * dx + dz * dz);
  const float length = std::sqrt(dx * dx + dz * dz + d * d);
  const engine::Vector3 direction = length > 1e-5f ? engine::Vector3(dx, d, dz) / length : engine::Vector3(0.f);
  const float g = glm::length(engine::Physics::gravity());
  // A target so far below the launch point that no launch speed reaches it would take the root
  // of a negative number; the shot is then launched with no speed and falls where it is, rather
  // than flying off with a not-a-number velocity that nothing could ever despawn.
  const float lift = (aimAt.y - p.y + d) * g;
  const float speed = lift > 0.f ? std::sqrt(lift) : 0.f;
  if (auto* body = rg.Get()) body->SetVelocity(direction * speed);
}

void BulletBase::Update() {
  // Counting starts after the frame of the shot, as a delayed call's would.
  if (!lifeRunning_ || engine::Time::frameCount() == spawnFrame_) return;
  lifeRemaining_ -= engine::Time::deltaTime();
  if (lifeRemaining_ <= 0.f) {
    lifeRunning_ = false;
    DespawnProjectile();
  }
}

void BulletBase::LateUpdate() {
  engine::Transform* t = transform();
  if (isStraight) {
    if (auto* body = rg.Get()) body->SetVelocity(t->forward() * speedFly);
  } else if (auto* body = rg.Get()) {
    const engine::Vector3 v = body->velocity();
    if (glm::dot(v, v) > 1e-12f) t->LookAt(t->position() - v);
  }
  const engine::Vector3 p = t->position();
  if (p.z < DynamicValue::minRangeZ || p.x < DynamicValue::minRangeX || p.z > DynamicValue::maxRangeZ)
    DespawnProjectile();
}

void BulletBase::DespawnProjectile() {
  if (!gameObject()->activeSelf()) return;
  if (explosion_sf != Sound::none) SoundsManager::Instance()->PlaySound(explosion_sf, kExplosionVolume);
  engine::SpawnPool& pool = engine::Pools::Get("Bullets");
  if (pool.IsSpawned(gameObject())) {
    pool.Despawn(gameObject());
  } else {
    gameObject()->SetActive(false);
  }
}

void BulletBase::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  if (gameObject()->layer() == kBulletEnemyLayer.index()) {
    DespawnProjectile();
  } else {
    switch (DynamicValue::Bullet_Interact_In_Level) {
      case TypeBullet::Pierce:
        break;
      case TypeBullet::Boucing1:
        Bouncing(1);
        break;
      case TypeBullet::Boucing2:
        Bouncing(2);
        break;
      case TypeBullet::Boucing3:
        Bouncing(3);
        break;
      default:
        DespawnProjectile();
        break;
    }
  }
  if (!impactParticle.empty()) {
    engine::GameObject* fx =
        engine::Pools::Get("Effects").Spawn(impactParticle, transform()->position(), engine::Quaternions::identity);
    impactParticlePool = fx ? fx->transform() : nullptr;
  }
  DealDamage(other);
}

int BulletBase::RollHit(bool& isCritical) const {
  isCritical = StaticValue::IsCriticalAttack(criticalChance);
  return isCritical ? atkBullet * 2 : atkBullet;
}

void BulletBase::Bouncing(int bouncingTime) {
  // A bullet fired before the run turned to bouncing takes the enemies present at its first
  // contact instead.
  if (!candidatesTaken_) TakeCandidates();
  EnemyBase* next = ClosestEnemy();
  if (!next) return;
  HopTo(next, bouncingTime, false);
  listEnemy.Remove(next, EnemyGrid::Current());
}

// The candidate nearest to the bullet, nearer than the search radius; of equal distances the one
// listed first. The grid visits the cells around the bullet nearest first, so only the few
// candidates that could still beat the best found so far are measured.
EnemyBase* BulletBase::ClosestEnemy() {
  const engine::Vector3 here = transform()->position();
  // From an endless or undefined place no distance is below the radius.
  if (!std::isfinite(here.x) || !std::isfinite(here.y) || !std::isfinite(here.z)) return nullptr;
  EnemyGrid& grid = EnemyGrid::Current();
  listEnemy.Prepare(grid);
  EnemyGrid::Walk walk(grid, here);
  EnemyBase* best = nullptr;
  float bestDistance = kBounceSearchRadius;
  std::span<const uint32_t> slots;
  float bound = 0.f;
  while (walk.Next(slots, bound) && bound <= bestDistance) {
    for (const uint32_t slot : slots) {
      if (!listEnemy.HasSlot(slot)) continue;
      EnemyBase* enemy = grid.EnemyAt(slot);
      if (!IsBounceTarget(enemy)) continue;
      const float distance = engine::Vectors::Distance(here, enemy->transform()->position());
      if (distance < bestDistance || (distance == bestDistance && best && listEnemy.Before(enemy, best, grid))) {
        bestDistance = distance;
        best = enemy;
      }
    }
  }
  return best;
}

bool BulletBase::IsBounceTarget(const EnemyBase* enemy) {
  // Boss 5 flies the gold run's sky: bounces never chase it.
  return enemy && enemy->gameObject()->activeInHierarchy() && enemy->IsAlive() && enemy->type != EnemyType::b5;
}

// One hop onto `enemy`. What follows its end: one hop ends the bullet; two hops fly on to the
// nearest remaining enemy and end there; three hops leave it flying on.
void BulletBase::HopTo(EnemyBase* enemy, int bouncingTime, bool secondHop) {
  engine::Transform* t = transform();
  const engine::Vector3 to = enemy->transform()->position();
  t->LookAt(to);
  const float seconds = speedFly > 0.f ? engine::Vectors::Distance(t->position(), to) / speedFly : 0.f;
  // Finished hops are dropped so the list stays as short as the hops in flight.
  std::erase_if(hops_, [](const engine::Tween& done) { return !done.IsActive(); });
  engine::Tween& hop = hops_.emplace_back(engine::Tweens::Move(t, to, seconds));
  hop.OnComplete([this, bouncingTime, secondHop] {
    if (secondHop || bouncingTime == 1) {
      DespawnProjectile();
    } else if (bouncingTime == 2) {
      if (EnemyBase* next = ClosestEnemy()) HopTo(next, bouncingTime, true);
    }
  });
}

void BulletBase::DealDamage(engine::Collider* touched) {
  const DamageLedger::By by(source);
  const DamageLedger::From from(shooter);
  if (auto* enemy = Receiver<EnemyBase>(touched)) {
    bool critical = false;
    const int value = RollHit(critical);
    enemy->OnTakeDame(value, critical);
    return;
  }
  engine::GameObject* owner = touched->gameObject();
  if (bossGunReceiver && bossGunReceiver(*this, owner)) return;
  if (auto* train = Receiver<TrainBase>(touched)) {
    // A boss's bullet lands as a critical boss hit; every other bullet as a plain one.
    if (Type == TypeBullet::Boss) {
      train->OnTakeDame(atkBullet, true, true);
    } else {
      train->OnTakeDameBullet(atkBullet);
    }
    return;
  }
  if (bananaReceiver) bananaReceiver(*this, owner);
}
