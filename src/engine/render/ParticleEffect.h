#pragma once
// A cosmetic burst effect (muzzle flashes, impacts, deaths): each cycle of `duration` seconds it
// emits `burstCount` particles from the object's position, which then fly in world space for
// their lifetime. Advances by game time (or real time when asked); direction and speed jitter
// come from the engine's cosmetic generator only, so effects never change what happens. Plays
// when enabled if `playOnAwake`, as pooled effects expect, and stops and clears when disabled.
//
// A burst's particles are born together and live alike, so only the burst is kept, with the
// time it was born: a particle's flight is worked out from its burst when something asks for it
// (the window, when it draws). A fight holds thousands of bursts in flight and none of them is
// touched per frame; only a looping effect ticks, to emit its next burst on time.
//
// In local space a burst flies in the object's own space and moves, turns and scales with it: a
// burst over a widget follows its panel and the canvas's scale.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class ParticleEffect : public Renderer {
 public:
  enum class EmitShape { Sphere, Hemisphere, Cone };
  enum class SimulationSpace { World, Local };
  // One particle as seen now, worked out from its burst, in world space (position, velocity and
  // size, whatever the simulation space).
  struct Particle {
    Vector3 position{0.f};
    Vector3 velocity{0.f};
    float age = 0.f;
    float lifetime = 1.f;
    float size = 0.2f;
    float rotation = 0.f;  // degrees, counter-clockwise as seen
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
  SimulationSpace simulationSpace = SimulationSpace::World;

  // How each particle looks, read when it is asked for rather than kept per burst: the picture
  // a front end draws it with (by id; empty for a round dot), its size at the end of its life as
  // a share of its start size, a colour each particle takes between `startColor` and this one
  // (when `twoColors`), and its turn: a start angle of up to `startRotationRandom` degrees
  // either way and `rotationSpeed` degrees a second, each particle its own way round.
  std::string sprite;
  float endSizeScale = 1.f;
  bool twoColors = false;
  Color startColor2 = Colors::white;
  float startRotationRandom = 0.f;
  float rotationSpeed = 0.f;

  // Starts a fresh cycle and emits its burst; does nothing while already playing.
  void Play();
  // Reserves the bursts Play would keep, so a pooled effect's first burst allocates nothing.
  void Prewarm() override;
  // Ends emission; live particles finish their flight unless `clear`.
  void Stop(bool clear = false);
  void Clear() { bursts_.clear(); }
  // Emitting, or a non-looping cycle that ended with particles still in flight.
  bool IsPlaying() const;
  bool isEmitting() const { return Emitting(Clock()); }
  // Seconds into the current cycle.
  float time() const;
  int particleCount() const;
  // Particle `index` of those in flight, 0 <= index < particleCount(); the same each time it
  // is asked until the effect's clock moves.
  Particle particle(int index) const;

  // Moves this effect's clock on by `deltaSeconds` beyond its engine's, emitting the bursts
  // that fall due; for tools that step an effect.
  void Simulate(float deltaSeconds);

  Bounds bounds() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Everything its particles need: each one's direction and speed jitter come from `seed` and
  // its place in the burst.
  struct Burst {
    Vector3 origin{0.f};
    Quaternion turn{1.f, 0.f, 0.f, 0.f};  // the emitter's, for cones
    float bornAt = 0.f;                   // on the effect's clock
    float lifetime = 1.f;
    float speed = 5.f;
    float speedRandomness = 0.f;
    float size = 0.2f;
    Color color = Colors::white;
    EmitShape shape = EmitShape::Sphere;
    float coneAngle = 25.f;
    uint32_t seed = 0;
    int count = 0;
  };

  // Game time (or real time when asked) plus what Simulate added.
  float Clock() const;
  // Looping with a cycle re-emits; otherwise one burst per Play.
  bool Repeats() const { return looping && duration > 0.f; }
  bool Emitting(float now) const;
  static bool Alive(const Burst& burst, float now) { return now - burst.bornAt < burst.lifetime; }
  // Emits the bursts due by now and forgets those that have died.
  void Advance();
  void DropDead(float now);
  void EmitBurst(float bornAt);
  size_t BurstRoom() const;
  Particle ParticleOf(const Burst& burst, int index, float now) const;

  std::vector<Burst> bursts_;  // oldest first; may still hold dead ones until the next burst
  float cycleStart_ = 0.f;     // on the effect's clock
  float stepped_ = 0.f;
  bool playing_ = false;
  bool emitting_ = false;  // since Play, until Stop; a single cycle also ends by itself
};

}  // namespace engine
