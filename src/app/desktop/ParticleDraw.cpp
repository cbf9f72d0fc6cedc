#include "app/desktop/ParticleDraw.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/ArtLibrary.h"

namespace desktop {

void DrawParticle(Painter& painter, ArtLibrary* art, std::string_view picture,
                  const engine::ParticleEffect::Particle& particle, engine::Vector2 centre, float radius, float alpha) {
  const float life = particle.lifetime > 0.f ? engine::Mathf::Clamp01(particle.age / particle.lifetime) : 1.f;
  radius = std::max(1.f, radius);
  const ArtPicture* found = art && !picture.empty() ? art->Find(picture, 2.f * radius) : nullptr;
  engine::Color colour = particle.color;
  if (!found) {
    colour.a *= (1.f - life) * alpha;
    if (colour.a > 0.003f) painter.FillCircle(centre, radius, colour, 8);
    return;
  }
  // A picture (a sparkle) keeps its colour through the first half of its life and fades over the
  // second, so it is seen before it goes; a dot fades all along.
  colour.a *= std::min(1.f, 2.f * (1.f - life)) * alpha;
  if (colour.a <= 0.003f) return;
  // The picture fits whole in the particle's square, turned counter-clockwise as seen (window y
  // runs down).
  const ArtRegion& region = found->picture;
  const float aspect = static_cast<float>(region.width) / static_cast<float>(std::max(1, region.height));
  const float hx = aspect >= 1.f ? radius : radius * aspect;
  const float hy = aspect >= 1.f ? radius / aspect : radius;
  const float turn = particle.rotation * engine::Mathf::Deg2Rad;
  const float c = std::cos(turn), s = std::sin(turn);
  painter.DrawArt(region, centre, {hx * c, -hx * s}, {hy * s, hy * c}, colour);
}

}  // namespace desktop
