#pragma once
// One rig's skeleton as authored in content/clips.json: bones with their setup poses, slots with
// their setup attachments, skins, animations (duration, user events, bone timelines) and mix times.
// Immutable once loaded; skeletons and animation states share it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Affine2.h"
#include "engine/animation/BoneTimeline.h"
#include "engine/animation/Skin.h"
#include "engine/core/Math.h"

namespace engine {

struct AnimationEventKey {
  std::string name;
  float time = 0.f;  // seconds from the animation's start
};

struct AnimationData {
  std::string name;
  float duration = 0.f;
  std::vector<AnimationEventKey> events;  // sorted by time, authored order kept on ties
  std::vector<BoneTimeline> timelines;    // how it moves the bones; none for a timing-only animation
};

struct BoneData {
  std::string name;
  int parent = -1;  // index into SkeletonData::bones, always before this bone
  float x = 0.f, y = 0.f;
  float rotation = 0.f;  // degrees, counter-clockwise
  float scaleX = 1.f, scaleY = 1.f;
  // Undoes the bone's setup world transform: parts are drawn where the setup pose puts them, so
  // a part moves by (posed world) x (this).
  Affine2 inverseSetupWorld;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // setup attachment name; empty = none
  Color color;
};

class SkeletonData {
 public:
  std::string name;  // the rig
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  Skin defaultSkin{"default"};
  std::vector<std::unique_ptr<Skin>> skins;  // named skins besides the default one
  std::vector<AnimationData> animations;
  float defaultMix = 0.2f;
  struct Mix {
    int from, to;  // animation indices
    float duration;
  };
  std::vector<Mix> mixes;

  const AnimationData* FindAnimation(std::string_view animationName) const;
  // "default" finds the default skin.
  const Skin* FindSkin(std::string_view skinName) const;
  int FindBoneIndex(std::string_view boneName) const;
  int FindSlotIndex(std::string_view slotName) const;
  // Crossfade time from one animation to the next: an authored pair, else the default mix.
  float GetMix(const AnimationData* from, const AnimationData* to) const;
  // Fills each bone's inverseSetupWorld from the setup poses; after the bones are read.
  void ComputeSetupTransforms();
};

}  // namespace engine
