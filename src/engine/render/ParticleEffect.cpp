#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

void ParticleEffect::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleEffect::OnDisable() { Stop(true); }

void ParticleEffect::Update() {
  Engine& engine = Engine::Current();
  Simulate(useUnscaledTime ? engine.unscaledDeltaTime() : engine.deltaTime());
  // Nothing left to advance until the next Play: a pooled effect waits out its life untouched.
  if (!emitting_ && particles_.empty()) PauseTicks();
}

void ParticleEffect::Prewarm() {
  const size_t room = Room();
  if (particles_.capacity() < room) particles_.reserve(room);
}

void ParticleEffect::Play() {
  if (emitting_) return;
  Prewarm();
  playing_ = emitting_ = true;
  time_ = 0.f;
  ResumeTicks();
  EmitBurst();
}

// As many particles as can be in flight at once: a burst per cycle, each living its lifetime,
// and one more burst for a Play right after a cycle ends. Reserving only that (rather than
// maxParticles) keeps a crowd of pooled effects in a few pages of memory instead of one each.
size_t ParticleEffect::Room() const {
  const size_t cap = static_cast<size_t>(maxParticles > 0 ? maxParticles : 0);
  if (duration <= 0.f || burstCount <= 0 || !std::isfinite(startLifetime)) return cap;
  const float cycles = std::ceil(std::max(startLifetime, 0.f) / duration) + 1.f;
  if (!std::isfinite(cycles) || cycles * static_cast<float>(burstCount) >= static_cast<float>(cap)) return cap;
  return static_cast<size_t>(cycles) * static_cast<size_t>(burstCount);
}

void ParticleEffect::Stop(bool clear) {
  playing_ = emitting_ = false;
  time_ = 0.f;
  if (clear) Clear();
}

void ParticleEffect::Simulate(float dt) {
  if (dt <= 0.f) return;
  if (emitting_) {
    time_ += dt;
    const float cycle = duration > 0.f ? duration : 0.f;
    // A cycle that ends in this step starts the next one at once (looping) or ends emission.
    while (emitting_ && time_ >= cycle) {
      if (looping && cycle > 0.f) {
        time_ -= cycle;
        EmitBurst();
      } else {
        emitting_ = false;
        time_ = cycle;
      }
    }
  }
  const Vector3 gravity{0.f, -9.81f * gravityModifier, 0.f};
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();  // order of particles does not matter; keep removal O(1)
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

Vector3 ParticleEffect::RandomDirection() {
  RandomGenerator& rng = Engine::Current().cosmeticRandom();
  const float phi = rng.Range(0.f, 2.f * Mathf::PI);
  float z;
  switch (shape) {
    case EmitShape::Cone:
      z = rng.Range(std::cos(coneAngle * Mathf::Deg2Rad), 1.f);
      break;
    case EmitShape::Hemisphere:
    case EmitShape::Sphere:
    default:
      z = shape == EmitShape::Sphere ? rng.Range(-1.f, 1.f) : rng.Range(0.f, 1.f);
      break;
  }
  const float r = std::sqrt(std::max(0.f, 1.f - z * z));
  Vector3 local{r * std::cos(phi), r * std::sin(phi), z};
  // Hemispheres open upwards: swap the polar axis from +Z to +Y.
  if (shape == EmitShape::Hemisphere) local = {local.x, local.z, local.y};
  if (shape == EmitShape::Cone) return transform()->rotation() * local;
  return local;
}

void ParticleEffect::EmitBurst() {
  RandomGenerator& rng = Engine::Current().cosmeticRandom();
  const Vector3 origin = transform()->position();
  const size_t cap = static_cast<size_t>(maxParticles > 0 ? maxParticles : 0);
  for (int i = 0; i < burstCount && particles_.size() < cap; ++i) {
    Particle p;
    p.position = origin;
    float speed = startSpeed * (1.f - Mathf::Clamp01(speedRandomness) * rng.value());
    p.velocity = RandomDirection() * speed;
    p.lifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
}

Bounds ParticleEffect::bounds() const {
  Bounds b = Renderer::bounds();
  for (const Particle& p : particles_) b.Encapsulate(p.position);
  return b;
}

}  // namespace engine
