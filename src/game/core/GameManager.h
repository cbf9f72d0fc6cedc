#pragma once
// The run controller of a play scene: holds the current GameState and runs every transition of
// a run (home, start-up, phases, station repair, win, death, revival, loss, reloads), the coin
// and trial glue between the player record and the screens, the rating prompt, the daily-reward
// check and the in-level clock. Posts Claimed_exp, END_LEVEL and CHANGE_COIN; hears nothing.
// Reads the player record, the settings store and the level records. The rules it applies
// (interstitial cadence, rating prompt, unlocks, daily reward) are decided in RunRules.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/core/GameState.h"
#include "game/data/SupportType.h"

class Level;
class Phase;
class TrainBase;
class TrainStation;
class SupportBase;
enum class RewardType : int;

class GameManager : public engine::Behaviour {
 public:
  static GameManager* Instance() { return instance_.Get(); }

  GameState State = GameState::StartGame;
  engine::Ref<Phase> phase;
  engine::Ref<Level> level;
  engine::Ref<TrainBase> trainBase;
  engine::Ref<TrainStation> trainStation;
  float interpolationPeriod = 1.f;  // seconds per tick of the in-level clock
  float timeRemaining = 0.f;        // whole ticks played in the level (it counts up)

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void InitGame();
  void TutorialStartGame();
  void UpdateGameStage(GameState newStage);

  void HandleStartGame();
  void HandleStartUp();
  void ActionStarUp();
  void UpdateStartLevel();
  void HandleStartLevel();
  void HandleEndPhase();
  void HandleNextPhase();
  void HandleStartPhaseStationFix();
  void OnClickedFixTrain();
  void AnimFix(int action);
  void HandleEndLevel();
  void HandleNextLevel();
  void HandleRevival();
  void OnRevival();
  // Holds `action` (a phase that ended while the revival screen is up) until the train is
  // revived; a lost level drops it.
  void AfterRevival(std::function<void()> action);
  void HandleLoseLevel();
  void GoHome();
  void GoMainMenu();
  void RestoreValue();
  void DisableControl();
  void EnableControl();

  void ChangeCoin(int coin);
  void ShowNotice(const std::string& contain);
  void ShowPopUpIAP();
  void CompleteProgessGun(RewardType rwType);
  void TryCharater();
  void TryCar();
  void TryGun();
  void SetGun();
  void SetCar();
  SupportBase* ActiveSupportsUnlocked(SupportType spType);
  void HandleGetPet();
  void DailyReWard();
  void EndTutorialStart();

  int countWave() const { return countWave_; }

 private:
  // Plays an interstitial at `placement` when one is ready; a missing ad never holds the run.
  void ShowInterstitial(const char* placement);
  void LogLevelEvent(const char* name, int level);
  // Collects the active supports and boards them; only the last one gets `done`.
  void BoardSupports(std::function<void(int)> done);
  // Boards `crew` (those still active); only the last of them gets `done`.
  void BoardCrew(const std::vector<engine::Ref<SupportBase>>& crew, std::function<void(int)> done);
  void LoadLoadingScene();
  // The train leaves the station; when it stands at its start point the exit gate opens and
  // `next` runs. `next` is a plain function so the train's callback (it and the manager's
  // handle) fits in the callback's own room: leaving a station allocates nothing.
  using Next = void (*)(GameManager*);
  void DriveOut(Next next);
  // The train drives into the station; `next` runs once it stands there.
  void DriveIn(Next next);
  // UpdateStartLevel 0.8 s later, as a named delayed call.
  void ScheduleStartLevel();
  // The station repair after AnimFix: the supports board, the train drives out, and a moment
  // later the phase carries on.
  void BoardAfterRepair(const std::vector<engine::Ref<SupportBase>>& crew);
  void ResumeAfterRepair();
  // Shows the HUD; on the first showing of a run also sets its skill buttons up.
  void ShowHud(bool initSkill);
  void OpenAbilityChoice(GameState stage);

  static inline engine::Ref<GameManager> instance_;
  GameState stateBeforeRevival_ = GameState::StartGame;
  std::function<void()> afterRevival_;
  int countWave_ = 0;
  float time_ = 0.f;
  std::vector<SupportBase*> spareBoarding_;  // BoardCrew's list between boardings, with its room
};
