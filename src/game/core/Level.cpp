/*
 * Feeds queued phases one at a time to a single Phase and decides what follows each. InitLevel
 * fills the queue and must come before StarFirstPhase, which otherwise finds nothing to start.
 * StartNext passes OnEndPhase along as the callback; that method asks GameManager to close the
 * phase while more are queued, and ends the level or starts the gold boss when none are.
 */
#include "game/core/Level.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "game/core/DynamicValue.h"
#include "game/core/EnvironmentPhase.h"
#include "game/core/GameManager.h"
#include "game/core/Phase.h"
#include "game/data/GameData.h"
#include "game/data/UnitData.h"

void Level::InitLevel() {
  // Cleared before the record is looked up, so a missing record leaves an empty queue.
  phases_.clear();
  const ::LevelData* record = UnitData::Instance()->GetDataLevels(GameData::userData.curentLevelNum);
  if (!record) {
    engine::Debug::LogError("no level record for level {}", GameData::userData.curentLevelNum);
    return;
  }
  gameObject()->SetName("Level_" + std::to_string(record->levelNum));
  std::vector<PhaseData> list = record->ListPhase();
  if (list.empty()) return;
  phases_.push_back(list[0]);
  ClearEnviroment();
  for (const EnvironmentTemplate& tpl : enviromnetTemplates) {
    if (tpl.type != list[0].environmentType) continue;
    engine::GameObject* copy = engine::Prefabs::Instantiate(tpl.prefab, enviromentRoot.Get());
    if (auto* block = copy ? copy->GetComponent<EnvironmentPhase>() : nullptr) block->SetPosFirstPhase();
  }
  for (size_t i = 1; i < list.size(); ++i) phases_.push_back(list[i]);
}

void Level::StartNext(bool isFirstPhase) {
  if (phases_.empty()) return;
  // Taken out before Init, so OnEndPhase sees only what is left: of two phases, the first end
  // finds one queued and reports EndPhase, the second finds none and ends the level.
  PhaseData next = std::move(phases_.front());
  phases_.pop_front();
  if (auto* phase = currentPhase.Get())
    phase->Init(
        next, [this](PhaseType t) { OnEndPhase(t); }, isFirstPhase);
}

void Level::StarFirstPhase() { StartNext(true); }

void Level::StartPhase() { StartNext(false); }

void Level::InitLevelGold(const std::vector<PhaseData>& waves) {
  // Replaces whatever was queued before; the first gold wave then starts as a later phase, not a
  // first one.
  phases_.assign(waves.begin(), waves.end());
  StartPhase();
}

void Level::OnEndPhase(PhaseType type) {
  // The last enemy can die while the revival screen is up (a bullet or a bomb already on its
  // way): the phase end waits for the revival, so that the HUD is there to hear it.
  if (GameManager* gm = GameManager::Instance(); gm && gm->State == GameState::Revival) {
    engine::Ref<Level> self(this);
    gm->AfterRevival([self, type] {
      if (Level* lv = self.Get()) lv->OnEndPhase(type);
    });
    return;
  }
  if (phases_.empty()) {
    if (DynamicValue::selectMode == TypeGameMode::gold) {
      if (goldBossBatle)
        goldBossBatle();
      else
        engine::Debug::LogError("gold run has no boss battle to start");
      return;
    }
    EndLevel();
    return;
  }
  if (GameManager* gm = GameManager::Instance()) {
    gm->State = GameState::EndPhase;
    gm->HandleEndPhase();
  }
}

void Level::EndLevel() {
  if (GameManager* gm = GameManager::Instance()) {
    gm->State = GameState::EndLevel;
    gm->HandleEndLevel();
  }
}

void Level::ClearEnviroment() { EnvironmentPhase::ClearUnder(enviromentRoot.Get()); }
