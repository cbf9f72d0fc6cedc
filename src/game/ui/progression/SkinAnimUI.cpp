/*
 * Maps a rank or type index to one of three skin names and applies it to the skeleton and the
 * picture, each of which may be absent.
 */
#include "game/ui/progression/SkinAnimUI.h"

#include <algorithm>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/ui/UIImage.h"

void SkinAnimUI::Init(GunRank rank) { InitIndex(static_cast<int>(rank)); }

void SkinAnimUI::InitIndex(int index) {
  const std::string* skins[] = {&Skin1, &Skin2, &Skin3};
  // Example: index -1 gives Skin1 and index 5 gives Skin3.
  currentSkin_ = *skins[std::clamp(index, 0, 2)];
  if (engine::SkeletonAnimation* skel = skeleton.Get()) {
    skel->SetSkin(currentSkin_);
    // Changing the skin alone can leave slots holding attachments from the previous one; the setup
    // pose clears them.
    skel->SetSlotsToSetupPose();
    skel->Refresh();
  }
  if (engine::UIImage* image = picture.Get()) image->sprite = artPrefix + currentSkin_;
}
