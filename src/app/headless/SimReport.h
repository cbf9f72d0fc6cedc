#pragma once
// The results of a headless run: one record per finished level and the run's summary, and how
// they are written (one JSON object per line, or readable lines).

#include <string>
#include <vector>

enum class SimStopReason { LevelsPlayed, CampaignOver, MaxGameSeconds, Stalled, Interrupted, Error };

struct LevelReport {
  int level = 0;
  bool won = false;
  double gameSeconds = 0.0;  // simulated seconds from the scene's start to the end screen
  int coinsEarned = 0;       // balance change from the scene's start until the player left the end screen
  int trainHp = 0;
  int trainMaxHp = 0;
  std::vector<std::string> abilities;  // received boosters, in the order they were taken
  int revivals = 0;
  int adsWatched = 0;
  bool tutorial = false;  // the first-launch tutorial run
};

struct SimSummary {
  int levelsPlayed = 0;
  int wins = 0;
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  SimStopReason stopReason = SimStopReason::LevelsPlayed;
  std::string message;  // what stopped the run when it was not asked for
  int unfinishedLevel = 0;
  double speedup() const { return wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0; }
};

const char* StopReasonName(SimStopReason reason);
std::string LevelJsonLine(const LevelReport& report);
std::string SummaryJsonLine(const SimSummary& summary);
std::string LevelTextLine(const LevelReport& report);
std::string SummaryTextLine(const SimSummary& summary);
