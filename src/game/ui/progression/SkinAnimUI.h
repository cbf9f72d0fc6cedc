#pragma once
// The animated picture of a gun (or the train) on the upgrade pages: shows the skin of a rank
// index (or train type) on its skeleton, and names the matching art on its window picture.
// Reads nothing; posts and hears no events.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/data/GunRank.h"

namespace engine {
class SkeletonAnimation;
class UIImage;
}  // namespace engine

class SkinAnimUI : public engine::Behaviour {
 public:
  std::string Skin1 = "skin-base";
  std::string Skin2 = "skin-base";
  std::string Skin3 = "skin-base";
  engine::Ref<engine::SkeletonAnimation> skeleton;  // may be empty
  engine::Ref<engine::UIImage> picture;             // the window's look; its sprite is artPrefix + skin
  std::string artPrefix;

  void Init(GunRank rank);
  // Skin index 0, 1 or 2 (the train page passes its train type); others are clamped.
  void InitIndex(int index);
  const std::string& currentSkin() const { return currentSkin_; }

 private:
  std::string currentSkin_;
};
