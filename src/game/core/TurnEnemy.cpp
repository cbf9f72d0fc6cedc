/*
 * Spawns one wave of enemies at a time for the phase. Init picks the template and entry group,
 * stores them in the members and starts a coroutine on a copy of them. The coroutine spawns
 * enemies at a fixed pace, rests, then reports the wave's type through the callback. Since each
 * routine holds its own Wave, a later Init can overwrite the members without disturbing one still
 * running.
 */
#include "game/core/TurnEnemy.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/scheduler/Waits.h"
#include "game/audio/SoundsManager.h"
#include "game/combat/enemies/EnemyBase.h"
#include "game/core/PositionEnemyMove.h"
#include "game/core/StaticValue.h"
#include "game/data/UnitEnumNames.h"

engine::Transform* TurnEnemy::startPos() const { return startPos_.Get(); }

void TurnEnemy::GetEnemyTemplate(EnemyType wanted) {
  // The first matching entry wins if a type is listed twice.
  for (const EnemyTemplate& tpl : enemyTemplatesArr) {
    if (tpl.type == wanted) {
      enemyTemplates_ = tpl;
      hasTemplate_ = true;
      return;
    }
  }
  engine::Debug::LogError("{}", EnumName(wanted));
  engine::Debug::LogError("ko ton tai enemy");
}

void TurnEnemy::Init(const TurnData& turnUnit, std::function<void(TurnType)> _type) {
  GetEnemyTemplate(turnUnit.enemyType);
  amountEnemy = turnUnit.amountEnemy;
  type = turnUnit.turnType;
  action_ = std::move(_type);
  enemyType_ = enemyTemplates_.type;
  switch (turnUnit.startPositonType) {
    case StartPositonType::Under_Ground:
      startPos_ = startPosUnderGround;
      break;
    // A random number is drawn only when a line group and a positive chance are both set; 0.25
    // sends about one Ground wave in four through the line.
    case StartPositonType::Ground:
      // The line group is a designer option: reachable only when a chance is set for it.
      startPos_ = (startPosLine && lineEntryChance > 0.f && engine::Random::value() < lineEntryChance) ? startPosLine
                                                                                                       : startPosGround;
      break;
    case StartPositonType::Fly:
      startPos_ = startPosFly;
      break;
    default:
      break;
  }
  // Has to follow the assignments above, because the routine's copy is taken here.
  OnSpwamEnemy();
  if (hasTemplate_ && enemyTemplates_.type == EnemyType::s1) {
    SoundsManager* sounds = SoundsManager::Instance();
    sounds->PlaySoundBossBgm(1.f);
    sounds->StopBgm();
  }
}

void TurnEnemy::OnSpwamEnemy() {
  // The Wave is filled by position, so this order must match the order of its fields.
  engine::StartCoroutine(
      this, Spawning(Wave{enemyTemplates_, hasTemplate_, startPos_, enemyType_, amountEnemy, type, action_}));
}

// Reports through the current members, whereas a running routine uses the callback it copied.
void TurnEnemy::EndTurnAction() {
  if (action_) action_(type);
}

// Taken by value so that the wave lives in the coroutine's frame across the waits.
engine::Routine TurnEnemy::Spawning(Wave wave) {
  for (int i = 0; i < wave.amount; ++i) {
    SpawnOne(wave, positionEnemyMoves);
    // Also waits after the last enemy: three enemies appear at about 0, 0.5 and 1 second, and the
    // callback comes at about 3.5.
    co_await engine::Seconds{StaticValue::DelaySpwamEnemy};
  }
  // An empty wave skips the rest and goes straight to the callback, so the queue still advances.
  if (wave.amount > 0) co_await engine::Seconds{StaticValue::DelaySpwamTurn};
  if (wave.action) wave.action(wave.type);
}

void TurnEnemy::SpawnOne(const Wave& wave, const std::vector<engine::Ref<PositionEnemyMove>>& routes) {
  engine::Transform* group = wave.startPos.Get();
  // A failed spawn is logged and skipped; the routine keeps its pace and still reports the end of
  // the wave.
  if (!wave.hasTemplate || !group || group->childCount() == 0) {
    engine::Debug::LogError("wave of {} has no template or spawn point", EnumName(wave.enemyType));
    return;
  }
  engine::Transform* point = group->GetChild(engine::Random::Range(0, group->childCount()));
  engine::GameObject* enemy =
      engine::Pools::Get("Enemys").Spawn(wave.enemyTemplate.prefab, point->position(), group->rotation());
  if (!enemy) return;
  auto* unit = enemy->GetComponent<EnemyBase>();
  if (!unit) {
    engine::Debug::LogError("enemy template {} has no EnemyBase", wave.enemyTemplate.prefab);
    return;
  }
  unit->InitEnemy();
  // Every matching route is handed over in list order, after InitEnemy; emptied references are
  // passed over.
  for (const engine::Ref<PositionEnemyMove>& route : routes)
    if (route && route->enemyType == wave.enemyType) unit->HandelAction(route->transform());
}
