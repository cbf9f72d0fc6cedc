/*
 * Runs a flying cat that can be shot down for a reward. InitBananaGold dresses it and sends it
 * along its route; if it reaches the end it is lost, while enough damage makes it drop, land, run
 * to the car and pay out coins or one pet coin. The stage_ field decides which events still count,
 * and one timer, waitLeft_, covers the pauses before the fall and before the run. Both endings
 * meet in DesSpwam, which reports the end and returns the object to its pool. Bullets, supports
 * and flames reach the cat through the hooks set in InstallHooks.
 */
#include "game/modes/gold/BananaGold.h"

#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundsManager.h"
#include "game/combat/allies/FlameThrower.h"
#include "game/combat/allies/SupportBase.h"
#include "game/combat/train/BulletBase.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/data/GameData.h"

namespace {

constexpr int kPathResolution = 10;

// Searches upwards from the touched object, so a hit on a child finds the cat. True means a cat
// was touched, even if OnTakeDame then ignores the damage because it is no longer flying.
bool BulletHit(BulletBase& bullet, engine::GameObject* touched) {
  BananaGold* cat = touched ? touched->GetComponentInParent<BananaGold>() : nullptr;
  if (!cat) return false;
  cat->OnTakeDame(bullet.atkBullet);
  return true;
}

bool SupportTarget(engine::Collider* other) {
  const BananaGold* cat = BananaGold::Of(other);
  return cat && cat->IsHittable();
}

bool FlameBurn(engine::Collider* other, int damage) {
  BananaGold* cat = BananaGold::Of(other);
  if (!cat) return false;
  cat->OnTakeDame(damage);
  return true;
}

}  // namespace

void BananaGold::InstallHooks() {
  BulletBase::bananaReceiver = &BulletHit;
  SupportBase::collectibleTargets = &SupportTarget;
  FlameThrower::burnCollectible = &FlameBurn;
}

BananaGold* BananaGold::Of(engine::Collider* other) {
  return other ? other->gameObject()->GetComponentInParent<BananaGold>() : nullptr;
}

void BananaGold::Awake() {
  // The three lookups fill only references that are still empty, so ones assigned beforehand are
  // kept.
  if (!m_collider) m_collider = gameObject()->GetComponent<engine::Collider>();
  if (!animator) animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
  if (!skeleton) skeleton = gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true);
}

void BananaGold::OnEnable() {
  // BananaDrop switches the collider off, so a reused cat would be untouchable without this.
  if (engine::Collider* c = m_collider.Get()) c->SetEnabled(true);
  currentHp = hp;
  stage_ = Stage::Pooled;
  // A negative value means that no wait is running.
  waitLeft_ = -1.f;
  // The upper bound is exclusive, so the roll is 0 to 99; a chance of 20 would accept 80 to 99,
  // which is 20 rolls in 100.
  isCoinCat = engine::Random::Range(0, 100) >= 100 - kCoinCatChancePercent;
  // Gives 5, 10 or 15 coins. A coin cat skips this and keeps an old amount, which Claim does not
  // read for it.
  if (!isCoinCat) gold = 5 * (engine::Random::Range(0, 3) + 1);
}

void BananaGold::OnDisable() {
  // The tween callbacks capture this object, so a leftover one could move or finish a cat that has
  // already left play.
  engine::Tweens::Kill(transform());
  waitLeft_ = -1.f;
}

// Call it once the object is enabled, because OnEnable puts the stage back to Pooled. The
// callbacks are stored before the flight starts: an empty route ends at once in DesSpwam, which
// needs actionDie.
void BananaGold::InitBananaGold(const std::vector<engine::Vector3>& movePath,
                                const std::vector<engine::Vector3>& moveToCarPath, std::function<void()> actionDie,
                                std::function<void(bool)> actionClaim) {
  m_movePath = movePath;
  m_moveToCarPath = moveToCarPath;
  this->actionDie = std::move(actionDie);
  actionClaimGold = std::move(actionClaim);
  Dress();
  BananaFly();
}

void BananaGold::Dress() {
  engine::SkeletonAnimation* rig = skeleton.Get();
  if (!rig || !rig->skeleton().data() || skinBase.empty() || skinOutFit.empty()) return;
  const std::string& body = skinBase[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(skinBase.size())))];
  const std::string& costume =
      skinOutFit[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(skinOutFit.size())))];
  const engine::SkeletonData& data = *rig->skeleton().data();
  // Caches combined skins, so a body and costume pair already built for this rig is reused. The
  // rig's data is part of the key because another rig may use the same skin names.
  if (!wardrobe) wardrobe = std::make_shared<Wardrobe>();
  std::shared_ptr<const engine::Skin> skin;
  for (const Outfit& o : *wardrobe)
    if (o.rig == &data && o.body == body && o.costume == costume) skin = o.skin;
  if (!skin) {
    auto built = std::make_shared<engine::Skin>("New Skin");
    if (const engine::Skin* s = data.FindSkin(body)) built->AddSkin(*s);
    if (const engine::Skin* s = data.FindSkin(costume)) built->AddSkin(*s);
    skin = built;
    wardrobe->push_back({&data, body, costume, skin});
  }
  rig->skeleton().SetSkin(std::move(skin));
  rig->SetSlotsToSetupPose();
}

void BananaGold::BananaFly() {
  stage_ = Stage::Flying;
  if (m_movePath.empty()) {
    DesSpwam();  // nowhere to fly: it is lost at once rather than hanging in the sky
    return;
  }
  // Reaching the end pays nothing, as only Claim gives the reward.
  engine::Tweens::Path(transform(), m_movePath, timeFly, engine::PathType::CatmullRom, kPathResolution)
      .OnComplete([this] { DesSpwam(); });
}

void BananaGold::OnTakeDame(int atk) {
  // Hits after the drop are ignored, so it happens once. With 10 hit points, two hits of 6 leave 4
  // and then -2, and the second one drops the cat.
  if (currentHp <= 0 || stage_ != Stage::Flying) return;
  currentHp -= atk;
  if (currentHp <= 0) BananaDrop();
}

void BananaGold::BananaDrop() {
  SoundsManager::Instance()->PlaySound(Sound::balloon_pop, 1.f);
  if (engine::Collider* c = m_collider.Get()) c->SetEnabled(false);
  if (engine::Animator* a = animator.Get()) a->SetTrigger("hit");
  // Its flight is over: the route's end no longer despawns it.
  engine::Tweens::Kill(transform());
  stage_ = Stage::Falling;
  const engine::Vector3 here = transform()->position();
  // Only z changes, to a random depth between the two limits; the cat keeps its x and y.
  landing_ = {here.x, here.y, engine::Random::Range(kLandingZMin, kLandingZMax)};
  waitLeft_ = kDropDelaySeconds;
}

void BananaGold::Update() {
  if (waitLeft_ < 0.f) return;
  waitLeft_ -= engine::Time::deltaTime();
  if (waitLeft_ > 0.f) return;
  // Cleared before the step is chosen, so a wait started within that step would not be erased. A
  // wait of 0.5 s at 0.2 s per frame leaves 0.3, 0.1 and -0.1, and so ends on the third frame.
  waitLeft_ = -1.f;
  if (stage_ == Stage::Falling) {
    Fall();
  } else if (stage_ == Stage::Landed) {
    MoveToCar();
  }
}

void BananaGold::Fall() {
  // The time follows from the distance, which keeps the speed constant: 6 units at a dropSpeed of
  // 3 take 2 seconds.
  const float seconds = engine::Vectors::Distance(transform()->position(), landing_) / dropSpeed;
  engine::Tweens::Move(transform(), landing_, seconds).OnComplete([this] { OnLanded(); });
}

void BananaGold::OnLanded() {
  stage_ = Stage::Landed;
  if (engine::ParticleEffect* fx = fxDrop.Get()) fx->Play();
  // With the stage now Landed, the end of this wait makes Update call MoveToCar.
  waitLeft_ = kRunDelaySeconds;
}

void BananaGold::MoveToCar() {
  stage_ = Stage::Running;
  if (engine::Animator* a = animator.Get()) a->SetTrigger("run");
  if (m_moveToCarPath.empty()) {
    Claim();
    return;
  }
  const engine::Vector3 first = m_moveToCarPath.front();
  const float seconds = engine::Vectors::Distance(transform()->position(), first) / moveSpeed;
  // Two legs: a straight run to the route's first point at moveSpeed, then the curved route in a
  // fixed time whatever its length. The second starts only when the first completes, so the cat
  // does not jump to the route.
  engine::Tweens::Move(transform(), first, seconds).SetEase(engine::Ease::Linear).OnComplete([this] {
    engine::Tweens::Path(transform(), m_moveToCarPath, kRouteToCarSeconds, engine::PathType::CatmullRom,
                         kPathResolution)
        .OnComplete([this] { Claim(); });
  });
}

void BananaGold::Claim() {
  UserData& user = GameData::userData;
  if (isCoinCat) {
    // The flag tells the callback which reward it is: false for a pet coin, true for coins. It
    // runs before the balance changes.
    if (actionClaimGold) actionClaimGold(false);
    user.ChangeCoinPet(1);
  } else {
    if (actionClaimGold) actionClaimGold(true);
    user.ChangeCoin(gold);
  }
  // Posted after the balance has changed, so listeners that read it see the new amount.
  EventDispatcherExtension::PostEvent(this, EventID::CHANGE_COIN);
  DesSpwam();
}

void BananaGold::DesSpwam() {
  // Reached by lost and claimed cats alike, so actionDie alone does not tell which it was.
  stage_ = Stage::Done;
  SoundsManager::Instance()->PlaySound(Sound::banana_die, 1.f);
  // Taken before the call: the end is reported once, whatever the callback does.
  std::function<void()> done = std::move(actionDie);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  actionDie = nullptr;
  actionClaimGold = nullptr;
  if (done) done();
  engine::SpawnPool& enemys = engine::Pools::Get("Enemys");
  if (enemys.IsSpawned(gameObject())) {
    enemys.Despawn(gameObject());
  } else {
    gameObject()->SetActive(false);  // placed by hand: it just leaves the play
  }
}
