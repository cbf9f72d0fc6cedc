/*
 * Builds a row of phase markers from a level's phase list, then switches on the marker of the
 * running phase. OnEnable fills the row before it highlights, because UpdateLevelProgess uses
 * DynamicValue::countPhase as an index into listPhaseProgess, which Init fills in phase order.
 */
#include "game/ui/shell/LevelProgess.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DynamicValue.h"
#include "game/data/GameData.h"
#include "game/data/LevelData.h"
#include "game/data/UnitData.h"
#include "game/ui/shell/PhaseProgess.h"

void LevelProgess::OnEnable() {
  if (const LevelData* level = UnitData::Instance()->GetDataLevels(GameData::userData.curentLevelNum)) Init(*level);
  UpdateLevelProgess();
}

void LevelProgess::Init(const LevelData& level) {
  listPhaseProgess.clear();
  engine::Transform* root = rootPhases.Get();
  if (!root) root = transform();
  // Markers of the last build go away; only this build's are shown.
  const std::vector<engine::Transform*> old = root->children();
  // Walks a copy of the child list, so removals cannot disturb the loop. Every child goes, so the
  // root must hold nothing but markers.
  for (engine::Transform* child : old) {
    child->gameObject()->SetActive(false);
    engine::Destroy(child->gameObject());
  }

  const std::vector<PhaseData>& phases = level.Phases();
  const size_t count = phases.size();
  for (size_t i = 0; i < count; ++i) {
    engine::GameObject* object = engine::Prefabs::Instantiate(phaseProgessTemplate, root);
    PhaseProgess* marker = object ? object->GetComponent<PhaseProgess>() : nullptr;
    if (!marker) {
      engine::Debug::LogError("LevelProgess: prefab \"{}\" has no PhaseProgess", phaseProgessTemplate);
      if (object) engine::Destroy(object);
      return;
    }
    listPhaseProgess.emplace_back(marker);
    const PhaseType type = phases[i].type;
    const bool first = i == 0;
    const bool last = i + 1 == count;
    // The first match wins: a level with a single phase gets the start marker, a FixTrain phase in
    // last place gets the end marker, and an ordinary middle phase gets four false flags.
    if (first)
      marker->Init(true, false, false, false);
    else if (type == PhaseType::FixTrain && !last)
      marker->Init(false, false, false, true);
    else if (last && type != PhaseType::Boss)
      marker->Init(false, true, false, false);
    else
      marker->Init(false, false, type == PhaseType::Boss, false);
    marker->UpdateUI();
  }
  LayOutInRow();
}

void LevelProgess::LayOutInRow() {
  // Side by side, left to right in phase order, centred on the strip.
  const float count = static_cast<float>(listPhaseProgess.size());
  for (size_t i = 0; i < listPhaseProgess.size(); ++i) {
    PhaseProgess* marker = listPhaseProgess[i].Get();
    auto* rect = marker ? marker->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    const float width = rect->sizeDelta().x;
    // Offsets are counted from the middle of the row: three markers 100 wide stand at -100, 0 and
    // 100, four at -150, -50, 50 and 150. Each uses its own width, so even spacing needs equal
    // widths.
    rect->SetAnchoredPosition({(static_cast<float>(i) - (count - 1.f) * 0.5f) * width, 0.f});
  }
}

void LevelProgess::UpdateLevelProgess() {
  const int index = DynamicValue::countPhase;
  // An index outside the row, or an empty row, leaves the markers as they are.
  if (index < 0 || index >= static_cast<int>(listPhaseProgess.size())) return;
  if (PhaseProgess* marker = listPhaseProgess[static_cast<size_t>(index)].Get()) {
    marker->OnPhase();
    marker->UpdateUI();
  }
}
