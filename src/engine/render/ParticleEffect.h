#pragma once
// A cosmetic burst effect (muzzle flashes, impacts, deaths): each cycle of `duration` seconds it
// emits `burstCount` particles from the object's position, which then fly in world space for
// their lifetime. Advances by game time (or real time when asked); direction and speed jitter
// come from the engine's cosmetic generator only, so effects never change what happens. Plays
// when enabled if `playOnAwake`, as pooled effects expect, and stops and clears when disabled.

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class ParticleEffect : public Renderer {
 public:
  enum class EmitShape { Sphere, Hemisphere, Cone };
  struct Particle {
    Vector3 position{0.f};
    Vector3 velocity{0.f};
    float age = 0.f;
    float lifetime = 1.f;
    float size = 0.2f;
    Color color = Colors::white;
  };

  float duration = 1.f;
  bool looping = false;
  bool playOnAwake = true;
  bool useUnscaledTime = false;

  // Burst description, also what a front end may draw from.
  int burstCount = 10;
  Color startColor = Colors::white;
  float startSpeed = 5.f;
  float startLifetime = 1.f;
  float startSize = 0.2f;
  float speedRandomness = 0.f;  // 0..1: each particle's speed is reduced by up to this fraction
  float gravityModifier = 0.f;  // multiples of 9.81 downwards
  EmitShape shape = EmitShape::Sphere;
  float coneAngle = 25.f;  // degrees around +Z for cones; hemispheres open toward +Y
  int maxParticles = 500;

  // Starts a fresh cycle and emits its burst; does nothing while already playing.
  void Play();
  // Reserves the particles Play would, so a pooled effect's first burst allocates nothing.
  void Prewarm() override;
  // Ends emission; live particles finish their flight unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Emitting, or a non-looping cycle that ended with particles still in flight.
  bool IsPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances emission and particles; called by Update, public for tools that step an effect.
  void Simulate(float deltaSeconds);

  Bounds bounds() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void EmitBurst();
  size_t Room() const;
  Vector3 RandomDirection();

  std::vector<Particle> particles_;
  float time_ = 0.f;
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace engine
