#include "game/ui/progression/CoinsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundsManager.h"

void CoinsManager::OnEnable() {
  if (engine::Transform* t = target.Get()) targetPosition = t->position();
  if (coinTemplate.empty() || maxCoins <= 0) return;
  coinsQueue.reserve(coinsQueue.size() + static_cast<size_t>(maxCoins));
  for (int i = 0; i < maxCoins; ++i) {
    engine::GameObject* coin = engine::Prefabs::InstantiateInactive(coinTemplate, transform());
    if (!coin) return;  // the prefab registry has said why
    coinsQueue.emplace_back(coin);
  }
}

void CoinsManager::AddCoins(engine::Vector3 collectedCoinPosition, int amount) {
  for (int i = 0; i < amount; ++i) {
    if (coinsQueue.empty()) return;  // more than the pool holds: the rest are not animated
    engine::GameObject* coin = coinsQueue.back().Get();
    coinsQueue.pop_back();
    if (!coin) continue;  // destroyed under us; the pool simply shrinks
    coin->SetActive(true);
    engine::Transform* t = coin->transform();
    const float r = engine::Random::Range(-spread, spread);
    t->SetPosition({collectedCoinPosition.x + r, collectedCoinPosition.y, collectedCoinPosition.z});
    const float seconds = engine::Random::Range(minAnimDuration, maxAnimDuration);
    ++flying_;
    // The coin is a child of this object: neither outlives the other, so the raw pointers hold.
    engine::Tweens::Move(t, targetPosition, seconds).SetEase(easeType).SetTarget(this).OnComplete([this, coin] {
      OnCoinArrived(coin);
    });
  }
}

void CoinsManager::OnCoinArrived(engine::GameObject* coin) {
  --flying_;
  coin->SetActive(false);
  coinsQueue.emplace_back(coin);
  SoundsManager::Instance()->PlaySound(Sound::claim, 1.f, 1.f);
}
