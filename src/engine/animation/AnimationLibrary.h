#pragma once
// The engine's current clip table, from which animators and skeletons look up their rigs. A
// front end loads content/clips.json into it at start; if nothing was loaded by the first lookup,
// the library loads clips.json from Application::contentPath() once. A failed load keeps the
// previous table and logs the error (file, member, reason).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/EngineSystem.h"

namespace engine {

class ClipTable;
class SkeletonData;
struct AnimatorRig;

class AnimationLibrary : public EngineSystem {
 public:
  explicit AnimationLibrary(Engine& engine);

  bool LoadFile(const std::filesystem::path& file);
  bool LoadText(std::string_view jsonText, std::string_view sourceName = "clips.json");
  void SetTable(std::shared_ptr<const ClipTable> table) { table_ = std::move(table); }
  const ClipTable* table() const { return table_.get(); }
  const std::string& lastError() const { return lastError_; }

  // Null (no error logged here) when the rig or its part is missing.
  std::shared_ptr<const SkeletonData> FindSkeleton(std::string_view rig);
  std::shared_ptr<const AnimatorRig> FindAnimator(std::string_view rig);

  // The library of the current engine (created on first use).
  static AnimationLibrary* Current();

 private:
  void EnsureLoaded();
  bool Accept(std::shared_ptr<const ClipTable> table, const std::string& error);

  std::shared_ptr<const ClipTable> table_;
  std::string lastError_;
  bool triedDefault_ = false;
};

}  // namespace engine
