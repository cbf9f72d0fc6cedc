#pragma once
// What a benchmark that plays the game's own objects loads first: the shipped content folder, its
// physics layers, sounds and unit catalogue, with a silent audio device in place of the mixer.

#include <memory>
#include <string>

#include "SilentAudio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/physics/LayerMask.h"
#include "game/audio/AudioAsset.h"
#include "game/data/ContentIssue.h"
#include "game/data/UnitData.h"

namespace bench {

inline void LoadShippedContent(engine::Engine& engine) {
  engine::Application::SetContentPath(RW_CONTENT_DIR);
  engine.System<engine::AudioSystem>().SetBackend(std::make_unique<SilentAudio>());
  engine::LayerMask::LoadFile(std::string(RW_CONTENT_DIR) + "/layers.json");
  ContentIssues issues;
  AudioAsset::Instance()->LoadContent(RW_CONTENT_DIR, issues);
  UnitData::Instance()->LoadContent(RW_CONTENT_DIR, issues);
}

}  // namespace bench
