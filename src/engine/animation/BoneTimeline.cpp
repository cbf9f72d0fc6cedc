/*
 * Turns keyed bone values into pose offsets: Sample interpolates between the keys around a time,
 * ApplyBoneTimelines mixes each sampled value into the caller's pose by alpha, and BlendBonePoses
 * mixes two whole poses.
 */
#include "engine/animation/BoneTimeline.h"

#include <cstddef>

namespace engine {

namespace {

float Mix(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

void BoneTimeline::Sample(float time, float& x, float& y) const {
  if (keys.empty()) return;
  if (time <= keys.front().time) {
    x = keys.front().x;
    y = keys.front().y;
    return;
  }
  // Few keys per timeline: a walk from the start is cheaper than a search.
  std::size_t next = 1;
  while (next < keys.size() && keys[next].time <= time) ++next;
  // The walk stopped at the first key later than time, so b.time is above a.time and the division
  // below never sees zero.
  const BoneKey& a = keys[next - 1];
  if (next == keys.size() || a.curve == BoneCurve::Stepped) {
    x = a.x;
    y = a.y;
    return;
  }
  const BoneKey& b = keys[next];
  float t = (time - a.time) / (b.time - a.time);
  // Smoothstep: a quarter of the way, 0.25, becomes 0.0625 * 2.5 = 0.156.
  if (a.curve == BoneCurve::Smooth) t = t * t * (3.f - 2.f * t);
  x = Mix(a.x, b.x, t);
  y = Mix(a.y, b.y, t);
}

void ApplyBoneTimelines(const std::vector<BoneTimeline>& timelines, float time, float alpha, BonePose* pose,
                        int boneCount) {
  for (const BoneTimeline& timeline : timelines) {
    // An index outside the pose is skipped, so nothing is written past its end.
    if (timeline.bone < 0 || timeline.bone >= boneCount) continue;
    BonePose& p = pose[timeline.bone];
    float x = 0.f, y = 0.f;
    timeline.Sample(time, x, y);
    switch (timeline.property) {
      case BoneProperty::Rotate:
        // Degrees mix as plain numbers with no wrap: 350 to 10 at alpha 0.5 gives 180.
        p.rotation = Mix(p.rotation, x, alpha);
        break;
      case BoneProperty::Translate:
        p.x = Mix(p.x, x, alpha);
        p.y = Mix(p.y, y, alpha);
        break;
      case BoneProperty::Scale:
        p.scaleX = Mix(p.scaleX, x, alpha);
        p.scaleY = Mix(p.scaleY, y, alpha);
        break;
    }
  }
}

void BlendBonePoses(const BonePose* a, const BonePose* b, float t, BonePose* out, int boneCount) {
  for (int i = 0; i < boneCount; ++i) {
    out[i].rotation = Mix(a[i].rotation, b[i].rotation, t);
    out[i].x = Mix(a[i].x, b[i].x, t);
    out[i].y = Mix(a[i].y, b[i].y, t);
    out[i].scaleX = Mix(a[i].scaleX, b[i].scaleX, t);
    out[i].scaleY = Mix(a[i].scaleY, b[i].scaleY, t);
  }
}

}  // namespace engine
