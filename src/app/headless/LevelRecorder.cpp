#include "app/headless/LevelRecorder.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/persistence/PlayerPrefs.h"
#include "game/combat/DamageLedger.h"
#include "game/combat/train/TrainBase.h"
#include "game/core/DynamicValue.h"
#include "game/core/GameManager.h"
#include "game/data/GameData.h"
#include "game/data/UnitEnumNames.h"
#include "game/modes/gold/Mode2Controler.h"
#include "game/ui/shell/LoseMenu.h"
#include "game/ui/shell/UIManager.h"
#include "game/ui/shell/WinMenu.h"

std::optional<LevelReport> LevelRecorder::Update(double gameSeconds, int adsClosed, int revivalsTaken) {
  std::optional<LevelReport> done;
  adsClosed_ = adsClosed;
  revivalsTaken_ = revivalsTaken;
  GameManager* scene = GameManager::Instance();
  if (scene && scene != scene_.Get()) {
    // A freshly loaded play scene: whatever end screen was showing has been left.
    done = Flush();
    scene_ = scene;
    StartScene(gameSeconds, adsClosed, revivalsTaken);
  }
  if (!scene_ || finished_) return done;

  if (!ui_) ui_ = engine_.FindObjectOfType<UIManager>();
  const UIManager* ui = ui_.Get();
  View* view = ui ? ui->m_CurrentView.Get() : nullptr;
  if (view == lastView_.Get()) return done;
  lastView_ = view;
  const bool won = dynamic_cast<const WinMenu*>(view) != nullptr;
  if (!won && !dynamic_cast<const LoseMenu*>(view)) return done;

  LevelReport report;
  report.level = level_;
  report.won = won;
  report.tutorial = tutorial_;
  report.gameSeconds = gameSeconds - startSeconds_;
  if (const TrainBase* train = engine_.FindObjectOfType<TrainBase>()) {
    report.trainHp = train->currHp;
    report.trainMaxHp = train->maxHp;
  }
  for (AbilityType type : DynamicValue::List_Booster_Revecied) report.abilities.emplace_back(EnumName(type));
  for (int i = 0; i < DamageLedger::kSources; ++i) {
    const auto source = static_cast<DamageSource>(i);
    report.damageDealt.emplace_back(DamageLedger::SourceName(source), DamageLedger::dealt(source));
  }
  for (int i = 0; i < DamageLedger::kEnemyKinds; ++i)
    if (const int taken = DamageLedger::taken(static_cast<EnemyType>(i)); taken > 0)
      report.damageTaken.emplace_back(EnumName(static_cast<EnemyType>(i)), taken);
  report.gold = gold_;
  if (const Mode2Controler* run = gold_ ? engine_.FindObjectOfType<Mode2Controler>() : nullptr) {
    const Mode2Controler::RunStats& stats = run->stats();
    report.goldRun.released = stats.released;
    report.goldRun.caught = stats.caught;
    // Cats still in the air when the run was lost count as escaped.
    report.goldRun.escaped = stats.released - stats.caught;
    report.goldRun.bossReward = stats.bossReward;
  }
  finished_ = std::move(report);
  lastProgressSeconds_ = gameSeconds;
  return done;
}

std::optional<LevelReport> LevelRecorder::Flush() {
  if (!finished_) return std::nullopt;
  LevelReport report = std::move(*finished_);
  finished_.reset();
  // Bonuses claimed on the end screen count toward the level that paid them.
  report.coinsEarned = GameData::userData.coin - startCoins_;
  report.petCoinsEarned = GameData::userData.petCoin - startPetCoins_;
  report.revivals = revivalsTaken_ - startRevivals_;
  report.adsWatched = adsClosed_ - startAds_;
  if (purchaseLog) {
    for (size_t i = startPurchases_; i < purchaseLog->size(); ++i) {
      report.purchases.push_back((*purchaseLog)[i]);
      if (i >= scenePurchases_) {
        report.coinsEarned -= (*purchaseLog)[i].coins;
        report.petCoinsEarned -= (*purchaseLog)[i].petCoins;
      }
    }
    startPurchases_ = purchaseLog->size();
  }
  return report;
}

void LevelRecorder::StartScene(double gameSeconds, int adsClosed, int revivalsTaken) {
  lastView_ = nullptr;
  DamageLedger::Reset();
  level_ = GameData::userData.curentLevelNum;
  // The first launch plays its tutorial run until a win stores this setting.
  tutorial_ = !engine::PlayerPrefs::HasKey("isShowTutorialStartGame");
  startSeconds_ = gameSeconds;
  startCoins_ = GameData::userData.coin;
  startPetCoins_ = GameData::userData.petCoin;
  gold_ = DynamicValue::selectMode == TypeGameMode::gold;
  startAds_ = adsClosed;
  startRevivals_ = revivalsTaken;
  // Purchases of a scene left without a finished level are handed on to the next report, but
  // only this scene's ones are part of its coin balance.
  scenePurchases_ = purchaseLog ? purchaseLog->size() : 0;
  lastProgressSeconds_ = gameSeconds;
}
