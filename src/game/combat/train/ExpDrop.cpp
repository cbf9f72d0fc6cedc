/*
 * Moves a drop along a curved path while turning it, then slides it sideways and returns it to its
 * pool. Each stage starts the next from its completion callback. InitExp reads the current
 * position, so the object must be placed before the call.
 */
#include "game/combat/train/ExpDrop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void ExpDrop::OnDisable() { KillTweens(); }

void ExpDrop::KillTweens() {
  // Stops all three stages, so a disabled or restarted drop isn't moved by an earlier run.
  pathTween_.Kill();
  turn_.Kill();
  slide_.Kill();
}

void ExpDrop::InitExp() {
  engine::Transform* t = transform();
  const engine::Vector3 origin = t->position();
  path_.clear();
  // Waypoints are offsets: from origin (5, 0, 2), an offset of (1, 1, 0) gives (6, 1, 2).
  for (const engine::Vector3& offset : waypoints) path_.push_back(offset + origin);
  KillTweens();
  if (path_.empty()) {
    Drop();
    return;
  }
  pathTween_ =
      engine::Tweens::Path(t, path_, kPathSeconds, engine::PathType::CatmullRom, kPathResolution).OnComplete([this] {
        Drop();
      });
  turn_ = engine::Tweens::Rotate(t, engine::Vector3(0.f, -90.f, 0.f), kPathSeconds);
}

void ExpDrop::Drop() {
  engine::Transform* t = transform();
  const engine::Vector3 p = t->position();
  slide_ = engine::Tweens::Move(t, engine::Vector3(p.x - kSlideDistance, p.y, p.z), kSlideDistance / kSlideSpeed)
               .SetEase(engine::Ease::OutQuint)
               .OnComplete([this] { Despawn(); });
}

void ExpDrop::Despawn() {
  if (!gameObject()->activeSelf()) return;
  engine::SpawnPool& pool = engine::Pools::Get("Currencys");
  if (pool.IsSpawned(gameObject())) pool.Despawn(gameObject());
}
