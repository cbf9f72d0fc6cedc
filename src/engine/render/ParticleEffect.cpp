#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

// Draw `k` of particle `index` of a burst, in [0, 1): hashed from the burst's seed rather than
// drawn in turn, so any particle can be worked out on its own, as often as it is asked for.
float Unit(uint32_t seed, int index, uint32_t k) {
  const uint32_t particle = Mix(seed + static_cast<uint32_t>(index) * 0x9E3779B9u);
  return static_cast<float>(Mix(particle + k * 0x85EBCA6Bu) >> 8) * (1.f / 16777216.f);
}

}  // namespace

void ParticleEffect::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleEffect::OnDisable() { Stop(true); }

void ParticleEffect::Update() {
  Advance();
  // Only a looping cycle has work on a frame; a burst in flight needs none.
  if (!(emitting_ && Repeats())) PauseTicks();
}

float ParticleEffect::Clock() const {
  const Engine& engine = Engine::Current();
  return (useUnscaledTime ? engine.unscaledTime() : engine.time()) + stepped_;
}

bool ParticleEffect::Emitting(float now) const {
  if (!emitting_) return false;
  if (Repeats()) return true;
  // A single cycle lasts `duration`, and at least until the clock moves.
  const float elapsed = now - cycleStart_;
  return elapsed <= 0.f || elapsed < duration;
}

bool ParticleEffect::IsPlaying() const {
  if (!playing_) return false;
  const float now = Clock();
  if (Emitting(now)) return true;
  for (const Burst& burst : bursts_)
    if (Alive(burst, now)) return true;
  return false;
}

float ParticleEffect::time() const {
  if (!emitting_) return 0.f;
  const float elapsed = Clock() - cycleStart_;
  return Repeats() ? elapsed : std::min(elapsed, std::max(duration, 0.f));
}

void ParticleEffect::Prewarm() {
  const size_t room = BurstRoom();
  if (bursts_.capacity() < room) bursts_.reserve(room);
}

void ParticleEffect::Play() {
  const float now = Clock();
  if (Emitting(now)) return;
  if (bursts_.capacity() == 0) Prewarm();  // once: a pooled effect plays thousands of times
  playing_ = emitting_ = true;
  cycleStart_ = now;
  EmitBurst(now);
  if (Repeats()) {
    ResumeTicks();
  } else {
    PauseTicks();
  }
}

// As many bursts as can be in flight at once: one per cycle, each living its lifetime, and one
// more for a Play right after a cycle ends, never more than `maxParticles` would hold.
size_t ParticleEffect::BurstRoom() const {
  const size_t cap = static_cast<size_t>(maxParticles > 0 ? maxParticles : 0);
  if (burstCount <= 0 || cap == 0) return 0;
  const size_t capBursts = (cap + static_cast<size_t>(burstCount) - 1) / static_cast<size_t>(burstCount);
  if (duration <= 0.f || !std::isfinite(startLifetime)) return capBursts;
  const float cycles = std::ceil(std::max(startLifetime, 0.f) / duration) + 1.f;
  if (!std::isfinite(cycles) || cycles >= static_cast<float>(capBursts)) return capBursts;
  return static_cast<size_t>(cycles);
}

void ParticleEffect::Stop(bool clear) {
  playing_ = emitting_ = false;
  if (clear) Clear();
}

void ParticleEffect::Simulate(float dt) {
  if (dt <= 0.f) return;
  stepped_ += dt;
  Advance();
}

void ParticleEffect::Advance() {
  const float now = Clock();
  if (emitting_ && Repeats()) {
    // Each cycle that ended by now starts the next at once, with its burst born on time; a
    // clock so far on that a cycle no longer moves it catches up in one go.
    for (size_t due = 0; now - cycleStart_ >= duration; ++due) {
      const float next = cycleStart_ + duration;
      if (next == cycleStart_ || due > BurstRoom()) {
        cycleStart_ = now;
        EmitBurst(now);
        break;
      }
      cycleStart_ = next;
      EmitBurst(next);
    }
  } else if (emitting_ && !Emitting(now)) {
    emitting_ = false;
  }
  DropDead(now);
  if (!emitting_ && bursts_.empty()) playing_ = false;
}

void ParticleEffect::DropDead(float now) {
  size_t kept = 0;
  for (const Burst& burst : bursts_)
    if (Alive(burst, now)) bursts_[kept++] = burst;
  bursts_.resize(kept);
}

void ParticleEffect::EmitBurst(float bornAt) {
  DropDead(Clock());
  const int cap = maxParticles > 0 ? maxParticles : 0;
  const int count = std::min(burstCount, cap - particleCount());
  if (count <= 0) return;
  Burst burst;
  // A local burst starts at the object's own origin and is turned with it as it is drawn.
  if (simulationSpace == SimulationSpace::World) {
    burst.origin = transform()->position();
    if (shape == EmitShape::Cone) burst.turn = transform()->rotation();
  }
  burst.bornAt = bornAt;
  burst.lifetime = startLifetime;
  burst.speed = startSpeed;
  burst.speedRandomness = Mathf::Clamp01(speedRandomness);
  burst.size = startSize;
  burst.color = startColor;
  burst.shape = shape;
  burst.coneAngle = coneAngle;
  burst.seed = Engine::Current().cosmeticRandom().NextUInt();
  burst.count = count;
  bursts_.push_back(burst);
}

int ParticleEffect::particleCount() const {
  const float now = Clock();
  int count = 0;
  for (const Burst& burst : bursts_)
    if (Alive(burst, now)) count += burst.count;
  return count;
}

ParticleEffect::Particle ParticleEffect::particle(int index) const {
  const float now = Clock();
  for (const Burst& burst : bursts_) {
    if (!Alive(burst, now)) continue;
    if (index < burst.count) return ParticleOf(burst, std::max(index, 0), now);
    index -= burst.count;
  }
  return Particle{};
}

ParticleEffect::Particle ParticleEffect::ParticleOf(const Burst& burst, int index, float now) const {
  const uint32_t seed = burst.seed;
  const float phi = Unit(seed, index, 0) * 2.f * Mathf::PI;
  const float u = Unit(seed, index, 1);
  float z;
  switch (burst.shape) {
    case EmitShape::Cone: {
      const float lowest = std::cos(burst.coneAngle * Mathf::Deg2Rad);
      z = lowest + (1.f - lowest) * u;
      break;
    }
    case EmitShape::Hemisphere:
      z = u;
      break;
    case EmitShape::Sphere:
    default:
      z = 2.f * u - 1.f;
      break;
  }
  const float r = std::sqrt(std::max(0.f, 1.f - z * z));
  Vector3 direction{r * std::cos(phi), r * std::sin(phi), z};
  // Hemispheres open upwards: swap the polar axis from +Z to +Y.
  if (burst.shape == EmitShape::Hemisphere) direction = {direction.x, direction.z, direction.y};
  if (burst.shape == EmitShape::Cone) direction = burst.turn * direction;
  const float speed = burst.speed * (1.f - burst.speedRandomness * Unit(seed, index, 2));
  const Vector3 launch = direction * speed;
  const Vector3 gravity{0.f, -9.81f * gravityModifier, 0.f};
  const float age = std::max(now - burst.bornAt, 0.f);
  Particle p;
  p.age = age;
  p.lifetime = burst.lifetime;
  const float life = burst.lifetime > 0.f ? Mathf::Clamp01(age / burst.lifetime) : 1.f;
  p.size = burst.size * (1.f + (endSizeScale - 1.f) * life);
  p.color = twoColors ? Colors::LerpUnclamped(burst.color, startColor2, Unit(seed, index, 3)) : burst.color;
  if (startRotationRandom != 0.f || rotationSpeed != 0.f) {
    const float turnWay = Unit(seed, index, 4) < 0.5f ? -1.f : 1.f;
    p.rotation = (2.f * Unit(seed, index, 5) - 1.f) * startRotationRandom + turnWay * rotationSpeed * age;
  }
  p.velocity = launch + gravity * age;
  p.position = burst.origin + launch * age + gravity * (0.5f * age * age);
  if (simulationSpace == SimulationSpace::Local) {
    const Transform* t = transform();
    const Vector3 scale = glm::abs(t->lossyScale());
    p.position = t->TransformPoint(p.position);
    p.velocity = t->TransformDirection(p.velocity * scale);
    p.size *= 0.5f * (scale.x + scale.y);
  }
  return p;
}

Bounds ParticleEffect::bounds() const {
  Bounds b = Renderer::bounds();
  const float now = Clock();
  for (const Burst& burst : bursts_)
    if (Alive(burst, now))
      for (int i = 0; i < burst.count; ++i) b.Encapsulate(ParticleOf(burst, i, now).position);
  return b;
}

}  // namespace engine
