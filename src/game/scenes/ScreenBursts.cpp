#include "game/scenes/ScreenBursts.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"
#include "game/scenes/ScreenLayout.h"

using engine::Color;
using engine::ParticleEffect;

namespace {

constexpr const char* kSparkle = "fx/sparkle";
constexpr const char* kAwakeStar = "fx/awake_star";

// Sizes and speeds are in reference-canvas units (1920 x 1080), so they scale with the canvas.
struct BurstLook {
  const char* picture;
  int count;
  float speed;     // units a second
  float lifetime;  // seconds
  float size;      // units across
  float endSize;   // share of the start size at the end of a particle's life
  float gravity;   // multiples of 9.81 units a second squared, downwards
  Color color, color2;
  float spin;  // degrees a second
};

// Coin gold fading to pale gold for a level step; for an awake (a new rank) more stars,
// bigger and farther, in gold and the top rank's magenta.
constexpr BurstLook kUpgrade{
    kSparkle, 22, 380.f, 0.8f, 64.f, 0.35f, 40.f, {1.f, 0.835f, 0.353f, 1.f}, {1.f, 0.953f, 0.69f, 1.f}, 200.f};
constexpr BurstLook kAwake{
    kAwakeStar, 36, 720.f, 1.2f, 84.f, 0.35f, 30.f, {1.f, 0.835f, 0.353f, 1.f}, {1.f, 0.31f, 0.85f, 1.f}, 260.f};
// A calendar slot is narrow: the day's sparkles, the upgrade's look, stay closer.
constexpr BurstLook kClaim{
    kSparkle, 18, 320.f, 0.8f, 56.f, 0.35f, 60.f, {1.f, 0.835f, 0.353f, 1.f}, {1.f, 0.953f, 0.69f, 1.f}, 200.f};

constexpr ScreenBurstPicture kPictures[] = {
    {kSparkle, "the upgrade sparkles (fxUpgrade) and the daily claim (fxClaim)"},
    {kAwakeStar, "the gun awake's star burst (fxAwake)"},
};

const BurstLook& LookOf(ScreenBurst kind) {
  switch (kind) {
    case ScreenBurst::Awake:
      return kAwake;
    case ScreenBurst::Claim:
      return kClaim;
    case ScreenBurst::Upgrade:
    default:
      return kUpgrade;
  }
}

}  // namespace

std::span<const ScreenBurstPicture> ScreenBurstPictures() { return kPictures; }

ParticleEffect* BuildScreenBurst(engine::Transform* parent, const char* name, const ScreenLayout::Place& place,
                                 ScreenBurst kind) {
  const BurstLook& look = LookOf(kind);
  engine::GameObject* go = ScreenLayout::Node(parent, name, place);
  auto* fx = go->AddComponent<ParticleEffect>();
  fx->playOnAwake = false;
  fx->useUnscaledTime = true;
  fx->simulationSpace = ParticleEffect::SimulationSpace::Local;
  fx->sprite = look.picture;
  fx->burstCount = look.count;
  fx->maxParticles = look.count;
  fx->startSpeed = look.speed;
  fx->speedRandomness = 0.7f;
  fx->startLifetime = fx->duration = look.lifetime;
  fx->startSize = look.size;
  fx->endSizeScale = look.endSize;
  fx->gravityModifier = look.gravity;
  fx->startColor = look.color;
  fx->twoColors = true;
  fx->startColor2 = look.color2;
  fx->startRotationRandom = 45.f;
  fx->rotationSpeed = look.spin;
  return fx;
}
