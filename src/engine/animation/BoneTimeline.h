#pragma once
// How an animation moves a rig's bones: per bone and property (rotate, translate, scale) a list
// of keys sorted by time, each with the curve that leads to the next key. Values are relative to
// the bone's setup pose (degrees added to its rotation, units added to its position, factors on
// its scale), so an animation authored for one figure reads the same whatever the setup.
// Immutable once loaded; sampling allocates nothing.

#include <cstdint>
#include <vector>

namespace engine {

enum class BoneCurve : uint8_t {
  Linear,   // straight to the next key
  Stepped,  // holds this key's value until the next key
  Smooth,   // eases out of this key and into the next (smoothstep)
};

enum class BoneProperty : uint8_t { Rotate, Translate, Scale };

struct BoneKey {
  float time = 0.f;  // seconds from the animation's start
  float x = 0.f;     // rotate: degrees; translate: units; scale: factor
  float y = 0.f;     // translate and scale only
  BoneCurve curve = BoneCurve::Linear;
};

struct BoneTimeline {
  int bone = 0;  // index into the rig's bones
  BoneProperty property = BoneProperty::Rotate;
  std::vector<BoneKey> keys;  // at least one, sorted by time

  // The keyed value at `time`: the first key's before it, the last key's after it.
  void Sample(float time, float& x, float& y) const;
};

// A bone's animated offsets from its setup pose.
struct BonePose {
  float rotation = 0.f;  // degrees, counter-clockwise
  float x = 0.f, y = 0.f;
  float scaleX = 1.f, scaleY = 1.f;
};

// Lays the timelines' values at `time` over `pose` (one entry per bone), each keyed property
// moved `alpha` of the way from what is there to the keyed value.
void ApplyBoneTimelines(const std::vector<BoneTimeline>& timelines, float time, float alpha, BonePose* pose,
                        int boneCount);

// pose = a + (b - a) * t, bone by bone.
void BlendBonePoses(const BonePose* a, const BonePose* b, float t, BonePose* out, int boneCount);

}  // namespace engine
