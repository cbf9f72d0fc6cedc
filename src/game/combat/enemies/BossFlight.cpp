/*
 * Swaps the sounds, then turns the boss around and tweens it to kRunAwayX at its own speed.
 */
#include "game/combat/enemies/BossFlight.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundsManager.h"
#include "game/combat/enemies/AnimationEvent.h"
#include "game/combat/enemies/EnemyBase.h"

void BossFlight::Begin(EnemyBase& boss, float timeFactor, std::function<void()> arrived) {
  SoundsManager* sounds = SoundsManager::Instance();
  sounds->PlaySound(Sound::boss_toilet_die, 1.f);
  sounds->StopSoundBossBgm();
  sounds->PlaySoundBg(0.2f, Sound::bg);
  engine::Transform* t = boss.transform();
  // Older movement would pull against the run and could still fire its completion callback.
  engine::Tweens::Kill(t);
  boss.isMoving = true;
  if (auto* animator = boss.animator.Get()) animator->SetTrigger("Run");
  if (auto* events = boss.animEvent.Get()) events->action = nullptr;
  t->SetLocalScale({-1.f, 1.f, 1.f});
  const engine::Vector3 p = t->position();
  const engine::Vector3 end(kRunAwayX, p.y, p.z);
  // From x = 6 at moveSpeed 3 with timeFactor 0.5: 36 / 3 * 0.5 = 6 seconds.
  const float seconds = engine::Vectors::Distance(p, end) / boss.moveSpeed * timeFactor;
  engine::Tweens::Move(t, end, seconds).SetEase(engine::Ease::Linear).OnComplete(std::move(arrived));
}
