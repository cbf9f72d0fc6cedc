#pragma once
// The director of a gold run: the starting ability, the drive to the gate, the flock of
// banana-cats and the gold stage, the drive on past the boss's first appearance, four generated
// phases played through the scene's Level, the final fight with the gold boss, its reward and
// the win screen. Reads the gold scene's points and routes; hears Booster_Mode2 (only the first
// post starts the run); posts CHANGE_COIN with the boss reward.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scheduler/Routine.h"
#include "game/data/LevelData.h"

namespace engine {
class Animator;
class Component;
class Transform;
}  // namespace engine
class Boss5;
class CoinsManager;
class Hud;
class Level;
class SupportBase;
class TrainBase;

class Mode2Controler : public engine::Behaviour {
 public:
  // What a run has done so far, for the designers' instrument (the sim report) and the tests.
  struct RunStats {
    int released = 0;
    int caught = 0;  // burst and run to the train
    int escaped = 0;
    int bossReward = 0;
    int bossRewardPetCoins = 0;
  };

  // Designer data (the scene builder sets it from the gold scene's layout).
  engine::Ref<TrainBase> car;
  engine::Ref<engine::Transform> evi;
  engine::Ref<engine::Transform> carPosStart, carPosGold, carPosBoss;
  engine::Ref<engine::Transform> evPosStart, evPosGold, evPosBoss;
  engine::Ref<engine::Animator> animatorGate;
  float moveSpeed = 10.f;
  engine::Ref<engine::Transform> pathBananaFlyRoot;
  engine::Ref<engine::Transform> pathToCar;
  std::string bananaGoldTemplate;  // prefab in the pool "Enemys"
  int amountBanana = 20;
  engine::Ref<engine::Transform> posBananaInit;
  engine::Ref<engine::Transform> posInitCoin;
  engine::Ref<engine::Transform> posAppearBoss, posHitBoss, posInitBoss;
  engine::Ref<CoinsManager> coinsManagerGold, coinsManagerCoinCat;
  engine::Ref<Level> levelManager;
  std::string boss5Template;  // prefab of the gold boss
  engine::Ref<engine::Transform> initBoss5First, initBoss5Second;
  engine::Ref<Hud> hud;

  static constexpr float kReleaseGapSeconds = 0.5f;
  static constexpr float kRouteScatter = 2.f;
  static constexpr float kGateDelaySeconds = 1.f;
  static constexpr float kFirstAppearLeadSeconds = 1.1f;
  static constexpr float kTalkSeconds = 3.f;
  static constexpr float kWinDelaySeconds = 2.f;
  static constexpr int kClaimIconsGold = 7;
  static constexpr int kClaimIconsCoinCat = 1;
  static constexpr int kBossIconsGold = 50;
  static constexpr int kBossIconsCoinCat = 10;
  static constexpr int kBossPetCoins = 10;
  static constexpr const char* kGoldLine = "Rescue as many banana-cats as you can";

  void Start() override;
  void OnDestroy() override;

  void InitMode2();
  void OnShowBooster(engine::Component* sender, void* param);
  void BossBatle();
  void OnClaim(bool isGold);
  void OnBananaEndAction();
  void CanAttack();
  void StopAttack();
  void BossTalk(const std::string& cointan);

  // The four generated phases of the boss stage (their enemy mix is drawn here).
  std::vector<PhaseData> InitStageBoss();
  static TurnData InitTurnGold(int amount, TurnType turnType);
  // A random flight route: each point of a random route scattered by up to 2 on x and z, at height 0.
  // Both routes are handed out from buffers of the controller, valid until the next call.
  const std::vector<engine::Vector3>& GetRandoBananaPath();
  const std::vector<engine::Vector3>& GetBananaToCarPath();

  bool hasInit() const { return hasInit_; }
  int remainAmountBanana() const { return remainAmountBanana_; }
  Boss5* boss5() const;
  const RunStats& stats() const { return stats_; }

 private:
  void StartMode2();
  void GoToGate();
  void StartStageGold();
  void OnEndStageGold();
  void GoToBoss();
  void StarStageBoss();
  void OnBossDie();
  void OnClaimRwBoss();
  engine::Routine ReleaseBananas();
  float MoveTime(const engine::Ref<engine::Transform>& from, const engine::Ref<engine::Transform>& to) const;
  void TrainTrigger(const char* trigger);
  void GateTrigger(const char* trigger);
  // Screen point of a world point, for the coin flights.
  static engine::Vector3 ScreenPoint(engine::Vector3 world);

  bool hasInit_ = false;
  bool registered_ = false;
  bool rewardPaid_ = false;
  int remainAmountBanana_ = 0;
  std::vector<engine::Ref<SupportBase>> supports;
  engine::Ref<Boss5> boss5_;
  int onDieId_ = 0;
  engine::Vector3 posInitCoinBoss{0.f};
  RunStats stats_;
  std::vector<engine::Vector3> routeScratch_;
  std::vector<engine::Vector3> toCarScratch_;
};
