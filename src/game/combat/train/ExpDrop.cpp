#include "game/combat/train/ExpDrop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void ExpDrop::OnDisable() { engine::Tweens::Kill(transform()); }

void ExpDrop::InitExp() {
  engine::Transform* t = transform();
  const engine::Vector3 origin = t->position();
  path_.clear();
  for (const engine::Vector3& offset : waypoints) path_.push_back(offset + origin);
  engine::Tweens::Kill(t);
  if (path_.empty()) {
    Drop();
    return;
  }
  engine::Tweens::Path(t, path_, kPathSeconds, engine::PathType::CatmullRom, kPathResolution).OnComplete([this] {
    Drop();
  });
  engine::Tweens::Rotate(t, engine::Vector3(0.f, -90.f, 0.f), kPathSeconds);
}

void ExpDrop::Drop() {
  engine::Transform* t = transform();
  const engine::Vector3 p = t->position();
  engine::Tweens::Move(t, engine::Vector3(p.x - kSlideDistance, p.y, p.z), kSlideDistance / kSlideSpeed)
      .SetEase(engine::Ease::OutQuint)
      .OnComplete([this] { Despawn(); });
}

void ExpDrop::Despawn() {
  if (!gameObject()->activeSelf()) return;
  engine::SpawnPool& pool = engine::Pools::Get("Currencys");
  if (pool.IsSpawned(gameObject())) pool.Despawn(gameObject());
}
