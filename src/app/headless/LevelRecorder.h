#pragma once
// Keeps the books of a headless run: notices each freshly loaded play scene, the end screen of
// each level (win or lose) and the player leaving it, and turns them into level reports. Reads
// the view manager's current screen, the player record's level and coins, the train's bar, the
// received boosters and, in a gold run, its controller's books; changes nothing.

#include <cstddef>
#include <optional>
#include <vector>

#include "app/headless/SimReport.h"
#include "engine/core/Object.h"

namespace engine {
class Engine;
}

class GameManager;
class UIManager;
class View;

class LevelRecorder {
 public:
  explicit LevelRecorder(engine::Engine& engine) : engine_(engine) {}

  // The bot's book of purchases (may stay null): each report lists those made in its scene, and
  // its coins earned leave out what they cost or paid.
  const std::vector<Purchase>* purchaseLog = nullptr;

  // Call after every tick with the simulated time so far. Returns a report once a finished
  // level's end screen has been left (the next scene loaded) or Flush is called.
  std::optional<LevelReport> Update(double gameSeconds, int adsClosed, int revivalsTaken);
  // The report of a level whose end screen is showing but was not left yet, if any.
  std::optional<LevelReport> Flush();

  // The level being played when nothing has finished yet; 0 before the first scene.
  int currentLevel() const { return level_; }
  bool onEndScreen() const { return finished_.has_value(); }
  double lastProgressSeconds() const { return lastProgressSeconds_; }

 private:
  void StartScene(double gameSeconds, int adsClosed, int revivalsTaken);

  engine::Engine& engine_;
  engine::Ref<UIManager> ui_;
  // Handles: a reloaded scene's objects may reuse the memory of the old ones.
  engine::Ref<GameManager> scene_;
  engine::Ref<View> lastView_;
  int level_ = 0;
  bool tutorial_ = false;
  double startSeconds_ = 0.0;
  int startCoins_ = 0;
  int startPetCoins_ = 0;
  bool gold_ = false;  // the scene is a gold run
  int startAds_ = 0;
  int startRevivals_ = 0;
  size_t startPurchases_ = 0;  // the first purchase not yet in a report
  size_t scenePurchases_ = 0;  // the first purchase made in this scene
  int adsClosed_ = 0;          // the bot's counts at the latest update
  int revivalsTaken_ = 0;
  double lastProgressSeconds_ = 0.0;
  std::optional<LevelReport> finished_;
};
