/*
 * Answers name lookups over a rig's tables, picks crossfade times and derives the bones' setup
 * transforms. Lookups are linear and the first match wins; an unknown name gives null or -1.
 */
#include "engine/animation/SkeletonData.h"

namespace engine {

const AnimationData* SkeletonData::FindAnimation(std::string_view animationName) const {
  for (const auto& a : animations)
    if (a.name == animationName) return &a;
  return nullptr;
}

const Skin* SkeletonData::FindSkin(std::string_view skinName) const {
  if (skinName == defaultSkin.name()) return &defaultSkin;
  for (const auto& s : skins)
    if (s->name() == skinName) return s.get();
  return nullptr;
}

int SkeletonData::FindBoneIndex(std::string_view boneName) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == boneName) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSlotIndex(std::string_view slotName) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == slotName) return static_cast<int>(i);
  return -1;
}

float SkeletonData::GetMix(const AnimationData* from, const AnimationData* to) const {
  // Compare addresses: the empty animation of a state lives outside this table.
  int f = -1, t = -1;
  for (size_t i = 0; i < animations.size(); ++i) {
    if (&animations[i] == from) f = static_cast<int>(i);
    if (&animations[i] == to) t = static_cast<int>(i);
  }
  // Pairs are directional: a mix authored from 0 to 1 does not serve 1 to 0, which gets
  // defaultMix.
  if (f >= 0 && t >= 0)
    for (const Mix& m : mixes)
      if (m.from == f && m.to == t) return m.duration;
  return defaultMix;
}

void SkeletonData::ComputeSetupTransforms() {
  std::vector<Affine2> world(bones.size());
  for (size_t i = 0; i < bones.size(); ++i) {
    const BoneData& b = bones[i];
    const Affine2 local = Affine2::FromPose(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
    // Needs parents stored before their children, so that world[parent] is already filled. With no
    // rotation or scaling, a child at x 5 under a root at x 10 gets world x 15.
    world[i] = b.parent >= 0 ? world[static_cast<size_t>(b.parent)] * local : local;
    bones[i].inverseSetupWorld = world[i].Inverse();
  }
}

}  // namespace engine
