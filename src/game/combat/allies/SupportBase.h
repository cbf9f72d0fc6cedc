#pragma once
// A support character riding on the train (the first kind, and the base of the others): boarding
// and leaving along its path points on the train, picking targets that enter its reach volume,
// three-shot bursts of bullets from the pool "Bullets", knock-downs and the end poses. Reads its
// SupportUnit record; hears END_WAVE while active.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/animation/TrackEntry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/data/SupportType.h"

namespace engine {
class Collider;
class Component;
class ParticleEffect;
class SkeletonAnimation;
class Transform;
struct Bone;
}  // namespace engine
class TrainBase;

class SupportBase : public engine::Behaviour {
 public:
  bool canShoot = false;
  // Prefab name of the bullet in "Bullets".
  std::string bulletTemplate;
  float shootingCooldown = 0.2f;
  engine::Ref<engine::Transform> bulletSpawnPos;
  int baseDame = 10;
  std::string run = "run", idle = "idle", aim = "aim", shoot = "shoot", jump = "jump", win = "win", lose = "lose",
              hit_fall = "hit_fall", lose_idle = "lose_idle";
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  std::string boneName = "aim";
  engine::Bone* bone = nullptr;
  bool isShotting = false;
  engine::Ref<TrainBase> train;
  SupportType supportType = SupportType::Type_1;
  std::function<void(int)> actionAnim;
  float moveSpeed = 3.f;
  engine::Ref<engine::ParticleEffect> fxAppear;

  static constexpr float kBurstGapSeconds = 0.05f;
  static constexpr float kNearCarDistance = 2.5f;
  static constexpr int kPathResolution = 10;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Runs the burst's remaining shots and the rest after it.
  void Update() override;
  // The engine reports the first step of a contact as Enter and the later ones as Stay; the
  // contact handler runs on both, so it sees every step.
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;

  virtual void Init(SupportType type);
  virtual void AnimGoOnTrain(std::function<void(int)> callback, bool isCarRun = false);
  virtual void AnimGoOffTrain(std::function<void(int)> callback);
  virtual void HitFallAmin();
  virtual void AttackAmin();
  // The contact handler: every physics step, for every collider inside the reach volume.
  virtual void OnContact(engine::Collider* other);
  virtual void Shoot(engine::Vector3 target);
  virtual void CreateBullets(engine::Vector3 targetPos);
  virtual void OnEndTurn(engine::Component* sender, void* data);

  void LoseIdleAmin();
  void WinAmin();
  void LoseAmin();
  float GetTimeMove(engine::Vector3 posEnd) const;
  void MoveAnim();
  void JumpAnim();
  void IdleAmin();
  void Turn(bool facingLeft);
  void AnimLookAtTarget(engine::Vector3 enemy);
  bool IsNearCar(engine::Vector3 target) const;

  // Whether a touched collider is something a support may fire at (a living enemy, a living boss
  // gun, a gold-mode collectible). Later content plugs its own kinds in here.
  using TargetFilter = bool (*)(engine::Collider* other);
  static inline TargetFilter extraTargets = nullptr;
  static inline TargetFilter collectibleTargets = nullptr;  // the gold mode's banana-cats
  static bool IsTarget(engine::Collider* other);

 protected:
  // One step of a boarding or leaving walk: it does its work and calls `next` when it is done.
  using Step = std::function<void(std::function<void()> next)>;
  // Runs the steps one after another; a killed tween ends the chain where it stands. A path
  // started while another still walks leaves that one to go on, as each ends only with its
  // tween.
  void RunSteps(std::initializer_list<Step> steps);
  // For a path built in parts: fill the list NewSteps returns, then call RunNewSteps. The lists
  // keep their room from one path to the next, so a boarding allocates nothing once made.
  std::vector<Step>& NewSteps();
  void RunNewSteps();
  Step WalkStep(int point);
  Step JumpStep(int a, int b);
  // The action is kept in the step itself: a small capture (the support, a flag) then fits in
  // the step's own room, and a boarding builds its steps without allocating one each.
  template <class Action>
  static Step Do(Action action) {
    return [action = std::move(action)](std::function<void()> next) {
      action();
      next();
    };
  }
  // The climb every kind shares: walk to point 1, jump through 2 and 3, then through 4 and 5.
  void AddClimbAboardSteps(std::vector<Step>& steps);
  // Back down the same way: jump through 4 and 3, then through 2 and 1.
  void AddClimbDownSteps(std::vector<Step>& steps);
  // Faces right in the idle pose and reports the walk's end with `result`.
  Step ArriveStep(int result);
  // The world position of child `index` of `root`; the support's own position when it is missing.
  engine::Vector3 PathPoint(engine::Transform* root, int index) const;
  // Walks to a point: linear, lasting GetTimeMove(point); `then` runs when it arrives.
  void WalkTo(engine::Vector3 point, std::function<void()> then);
  // Jumps through two points on a Catmull-Rom path, lasting GetTimeMove(b).
  void JumpThrough(engine::Vector3 a, engine::Vector3 b, std::function<void()> then);
  void StoreCallback(std::function<void(int)> callback) { actionAnim = std::move(callback); }
  void KillTweens();
  // Plays once on `track`; `onComplete` (optional) runs when it completes.
  // The callback is handed to the track entry as it is, so a small capture allocates nothing.
  void PlayOnce(int track, const std::string& animation, float timeScale, engine::TrackEntry::Callback onComplete);
  void PlayLoop(int track, const std::string& animation, float timeScale);
  void ClearAnimation();
  void FinishPath(int result);
  // The path root of this support's kind on the train.
  virtual engine::Transform* PathRoot() const;
  // Scaled time; dropped when the support is disabled or CancelDelays runs.
  void DelayAction(float seconds, std::function<void()> action);
  void CancelDelays();
  void PlayFx(engine::ParticleEffect* fx);
  void StopFx(engine::ParticleEffect* fx);
  // `isShotting` goes false after `seconds` of game time (the rest after a shot or burst).
  void StartRest(float seconds);

 private:
  static constexpr size_t kSkeletonEntriesReserved = 8;
  static constexpr size_t kSkeletonListenersReserved = 2;
  // Burst and rest are counted here rather than by delayed calls, so firing allocates nothing.
  engine::Vector3 burstTarget_{0.f};
  int burstShotsLeft_ = 0;
  float burstTimer_ = 0.f;
  float restTimer_ = -1.f;  // below zero: no rest running
  std::vector<engine::Vector3> jumpPoints_;

  // A path under way. Its steps' `next` callbacks name it by place and serial rather than own
  // it, so they fit in a callback's own room; a place is taken again only once its path has
  // run out (or its tween was killed with the support's) and none of its steps is running.
  struct Chain {
    std::vector<Step> steps;
    uint32_t serial = 0;
    int running = 0;  // its steps on the call stack
    bool done = true;
  };
  void RunStep(uint16_t chain, uint32_t serial, uint16_t index);
  std::vector<Chain> chains_;
  std::vector<Step> newSteps_;
  uint32_t chainSerial_ = 0;
};
