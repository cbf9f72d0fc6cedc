/*
 * Keeps one clip table and answers skeleton and animator look-ups by rig name from it. A table
 * comes from an explicit load or, failing that, from the content folder at the first look-up.
 * Look-ups give null when there is no table.
 */
#include "engine/animation/AnimationLibrary.h"

#include "engine/animation/AnimatorData.h"
#include "engine/animation/ClipTable.h"
#include "engine/animation/SkeletonData.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

AnimationLibrary::AnimationLibrary(Engine&) {}

bool AnimationLibrary::LoadFile(const std::filesystem::path& file) {
  std::string error;
  return Accept(ClipTable::LoadFile(file, error), error);
}

bool AnimationLibrary::LoadText(std::string_view jsonText, std::string_view sourceName) {
  std::string error;
  return Accept(ClipTable::Parse(jsonText, sourceName, error), error);
}

// A failed load leaves the previous table in use and records the error; a good one clears the
// error and replaces the table.
bool AnimationLibrary::Accept(std::shared_ptr<const ClipTable> table, const std::string& error) {
  if (!table) {
    lastError_ = error;
    Debug::LogError("{}", error);
    return false;
  }
  lastError_.clear();
  table_ = std::move(table);
  return true;
}

void AnimationLibrary::EnsureLoaded() {
  if (table_ || triedDefault_) return;
  // Set before the attempt, so a missing default is reported once rather than at each look-up.
  // Explicit loads still work afterwards.
  triedDefault_ = true;
  const std::filesystem::path& content = Application::contentPath();
  if (content.empty()) {
    Debug::LogError("no clip table loaded and no content folder set: animations are unavailable");
    return;
  }
  LoadFile(content / "clips.json");
}

std::shared_ptr<const SkeletonData> AnimationLibrary::FindSkeleton(std::string_view rig) {
  EnsureLoaded();
  return table_ ? table_->FindSkeleton(rig) : nullptr;
}

std::shared_ptr<const AnimatorRig> AnimationLibrary::FindAnimator(std::string_view rig) {
  EnsureLoaded();
  return table_ ? table_->FindAnimator(rig) : nullptr;
}

// Null when no engine exists, so callers have to check.
AnimationLibrary* AnimationLibrary::Current() {
  Engine* engine = Engine::TryCurrent();
  return engine ? &engine->System<AnimationLibrary>() : nullptr;
}

}  // namespace engine
