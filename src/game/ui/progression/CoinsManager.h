#pragma once
// The flying-coins animation: a pool of coin pictures (children of this object, grown by
// `maxCoins` every time it is shown) that fly from a screen point to the counter `target` and
// play "claim" as each lands. The amounts are animation counts, never credited values; a request
// larger than the idle pool animates what there is. Reads no content; posts no events.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class CoinsManager : public engine::Behaviour {
 public:
  std::string coinTemplate;  // prefab of one coin picture
  engine::Ref<engine::Transform> target;
  int maxCoins = 10;
  float minAnimDuration = 0.5f;
  float maxAnimDuration = 1.f;
  engine::Ease easeType = engine::Ease::InOutQuint;
  float spread = 40.f;  // horizontal scatter of the start, in the canvas's units
  engine::Vector3 targetPosition{0.f};

  void OnEnable() override;
  // Animates `amount` coins from the screen point `collectedCoinPosition`.
  void AddCoins(engine::Vector3 collectedCoinPosition, int amount);

  int idleCoins() const { return static_cast<int>(coinsQueue.size()); }
  int flyingCoins() const { return flying_; }

 private:
  void OnCoinArrived(engine::GameObject* coin);

  // Idle coins are interchangeable, so the "queue" is a stack: it never allocates once grown.
  std::vector<engine::Ref<engine::GameObject>> coinsQueue;
  int flying_ = 0;
};
