#pragma once
// The results of a headless run: one record per finished level and the run's summary, and how
// they are written (one JSON object per line, or readable lines).

#include <string>
#include <utility>
#include <vector>

enum class SimStopReason { LevelsPlayed, CampaignOver, MaxGameSeconds, Stalled, Interrupted, Error };

// One change the player made to the record between levels: an upgrade, an unlock, an equip, a
// shop pack, a daily reward. `coins` and `petCoins` are the balance changes it came with.
struct Purchase {
  std::string item;    // gun_level, gun_awake, gun_unlock, gun_equip, train_atk, train_hp, train_car, support, balance
  std::string detail;  // what it reached, e.g. "Type_1 level 3"
  int coins = 0;
  int petCoins = 0;
};

// The player record at the end of a run, for the summary.
struct RecordReport {
  struct GunState {
    std::string type;
    bool unlocked = false;
    bool equipped = false;
    int level = 1;  // 1-based, as the upgrade page counts
    int rank = 1;
  };
  bool present = false;
  int coins = 0;
  int petCoins = 0;
  std::vector<GunState> guns;
  std::string trainType;
  int trainAtkLevel = 1;  // 1..15
  int trainHpLevel = 1;
  int trainDamage = 0;
  int trainHp = 0;
  std::vector<std::string> supports;
};

struct LevelReport {
  // A gold run's own books.
  struct Gold {
    int released = 0;
    int caught = 0;
    int escaped = 0;
    int bossReward = 0;  // 0 when the boss was not beaten
  };
  bool gold = false;  // a gold run, not a campaign level
  int level = 0;
  bool won = false;
  double gameSeconds = 0.0;  // simulated seconds from the scene's start to the end screen
  int coinsEarned = 0;       // balance change from the scene's start until the player left the end screen
  int petCoinsEarned = 0;    // the same for pet coins
  int trainHp = 0;
  int trainMaxHp = 0;
  std::vector<std::string> abilities;  // received boosters, in the order they were taken
  int revivals = 0;
  int adsWatched = 0;
  bool tutorial = false;            // the first-launch tutorial run
  std::vector<Purchase> purchases;  // bought on this level's home screen, before it was played
  // Damage dealt to enemies by source ("gun", "Type_1".."Type_3", "pet", "skill_1", "skill_2"),
  // every source listed; damage the train took by enemy kind ("g1", ...), only kinds that hit.
  std::vector<std::pair<std::string, int>> damageDealt;
  std::vector<std::pair<std::string, int>> damageTaken;
  Gold goldRun;                     // gold runs only
};

struct SimSummary {
  int levelsPlayed = 0;
  int wins = 0;
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  SimStopReason stopReason = SimStopReason::LevelsPlayed;
  std::string message;  // what stopped the run when it was not asked for
  int unfinishedLevel = 0;
  RecordReport record;
  double speedup() const { return wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0; }
};

const char* StopReasonName(SimStopReason reason);
std::string LevelJsonLine(const LevelReport& report);
std::string SummaryJsonLine(const SimSummary& summary);
std::string LevelTextLine(const LevelReport& report);
std::string SummaryTextLine(const SimSummary& summary);
