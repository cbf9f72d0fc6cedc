#pragma once
// Draws the particles of a burst in flight, for the world view and the UI view alike: each
// particle shows the effect's picture, turned by the particle's angle, fading over the second
// half of its life, or a round dot fading all its life when the effect names no picture or the
// art set lacks it. Where a particle
// lands is the caller's (the camera for the world, the canvas for the UI). Reads, never writes.

#include <string_view>

#include "app/desktop/Painter.h"
#include "engine/render/ParticleEffect.h"

namespace desktop {

class ArtLibrary;

// One particle at `centre` (window pixels), `radius` pixels across half its size, faded further
// by `alpha` (a UI burst's canvas groups).
void DrawParticle(Painter& painter, ArtLibrary* art, std::string_view picture,
                  const engine::ParticleEffect::Particle& particle, engine::Vector2 centre, float radius,
                  float alpha = 1.f);

// Every particle of `effect` in flight; `place(worldPoint, windowPoint, pixelsPerUnit)` says where
// a world point shows and how many pixels a world unit spans there, false to leave it out.
// Returns the particles drawn.
template <class Place>
int DrawParticles(Painter& painter, ArtLibrary* art, const engine::ParticleEffect& effect, Place&& place,
                  float alpha = 1.f) {
  const int count = effect.particleCount();
  int drawn = 0;
  for (int i = 0; i < count; ++i) {
    const engine::ParticleEffect::Particle particle = effect.particle(i);
    engine::Vector2 p;
    float pixelsPerUnit = 0.f;
    if (!place(particle.position, p, pixelsPerUnit)) continue;
    DrawParticle(painter, art, effect.sprite, particle, p, particle.size * 0.5f * pixelsPerUnit, alpha);
    ++drawn;
  }
  return drawn;
}

}  // namespace desktop
