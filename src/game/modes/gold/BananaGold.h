#pragma once
// A banana-cat of the gold stage, pooled in "Enemys": flies its route in `timeFly` seconds and is
// lost at its end, unless the guns burst it first; then it drops to the ground, runs to the train
// and pays 5, 10 or 15 coins or, one time in ten, a pet coin. Reports its end exactly once on
// either path. Reads its rig's skins; posts CHANGE_COIN when it pays. Bullets, the supports and
// the third support's flame reach it through the hooks InstallHooks() sets.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Skin.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Collider;
class ParticleEffect;
class SkeletonAnimation;
class SkeletonData;
}  // namespace engine

class BananaGold : public engine::Behaviour {
 public:
  enum class Stage { Pooled, Flying, Falling, Landed, Running, Done };

  int gold = 5;
  int hp = 10;
  int currentHp = 10;
  float timeFly = 10.f;
  float dropSpeed = 6.f;
  float moveSpeed = 6.f;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ParticleEffect> fxDrop;
  engine::Ref<engine::Collider> m_collider;
  engine::Ref<engine::SkeletonAnimation> skeleton;
  std::vector<engine::Vector3> m_movePath;
  std::vector<engine::Vector3> m_moveToCarPath;
  std::function<void()> actionDie;
  std::function<void(bool)> actionClaimGold;
  std::vector<std::string> skinBase;
  std::vector<std::string> skinOutFit;
  bool isCoinCat = false;

  // Every body and costume pair worn so far, built once. The prefab hands one wardrobe to the
  // whole flock, so a cat fresh from the pool dresses without allocating; a cat built without
  // one gets its own when first dressed.
  struct Outfit {
    const engine::SkeletonData* rig = nullptr;
    std::string body;
    std::string costume;
    std::shared_ptr<const engine::Skin> skin;
  };
  using Wardrobe = std::vector<Outfit>;
  std::shared_ptr<Wardrobe> wardrobe;

  static constexpr int kCoinCatChancePercent = 10;
  static constexpr float kDropDelaySeconds = 0.5f;
  static constexpr float kRunDelaySeconds = 0.5f;
  static constexpr float kLandingZMin = -6.f;
  static constexpr float kLandingZMax = -2.f;
  static constexpr float kRouteToCarSeconds = 1.f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Counts the pause before the fall and before the run (a field, so nothing is allocated).
  void Update() override;

  void InitBananaGold(const std::vector<engine::Vector3>& movePath, const std::vector<engine::Vector3>& moveToCarPath,
                      std::function<void()> actionDie, std::function<void(bool)> actionClaim);
  void OnTakeDame(int atk);

  Stage stage() const { return stage_; }
  // Whether the guns can still burst it (it is in flight).
  bool IsHittable() const { return stage_ == Stage::Flying && currentHp > 0; }

  // The banana-cat behind a touched collider, or null.
  static BananaGold* Of(engine::Collider* other);
  // Plugs banana-cats into the bullets, the supports' targeting and the flame. Safe to call again.
  static void InstallHooks();

 private:
  void Dress();
  void BananaFly();
  void BananaDrop();
  void Fall();
  void OnLanded();
  void MoveToCar();
  void Claim();
  void DesSpwam();

  Stage stage_ = Stage::Pooled;
  float waitLeft_ = -1.f;  // seconds to the next step of the fall or the run; below 0: none
  engine::Vector3 landing_{0.f};
};
