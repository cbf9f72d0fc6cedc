#pragma once
// The particle bursts of the between-runs screens: the sparkles over a gun or car just upgraded
// and over a day just claimed, and the bigger star burst of a gun's awake. Each is a UI node
// placed like any widget, flying in its canvas's space on real time (the screens may hold the
// game clock), drawn with a picture of the art set, and still until its screen plays it. Reads
// no content; the pictures are named here so the content check can ask for them.

#include <span>

namespace engine {
class ParticleEffect;
class Transform;
}  // namespace engine

namespace ScreenLayout {
struct Place;
}

enum class ScreenBurst { Upgrade, Awake, Claim };

// What a burst draws its particles with, and who plays it, for the content check's messages.
struct ScreenBurstPicture {
  const char* picture;
  const char* usedBy;
};
std::span<const ScreenBurstPicture> ScreenBurstPictures();

// A burst named `name` under `parent`, centred on `place`; build it after the widgets it goes
// over, as the UI draws children in order.
engine::ParticleEffect* BuildScreenBurst(engine::Transform* parent, const char* name, const ScreenLayout::Place& place,
                                         ScreenBurst kind);
