// Cameras, property blocks, particle effects, atlases and draw order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// The tolerance bounds each axis on its own, not the distance between the two points. EXPECT_NEAR
// lets the test go on, so one bad vector can report up to three failures.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(CameraTest, OrthographicProjectionMatchesItsSizeAndAspect) {
  Engine engine;
  auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
  cam->SetPixelSize(1600, 800);
  cam->orthographicSize = 7.f;  // 14 units tall, 28 wide at 2:1
  cam->transform()->SetPosition({10.f, 0.f, -10.f});
  EXPECT_FLOAT_EQ(cam->aspect(), 2.f);
  // The view is centred on x = 10 and covers x from -4 to 24 and y from -7 to 7. A point straight
  // ahead lands mid-screen at (800, 400), and z holds its depth from the camera: 0 - (-10) = 10.
  ExpectNear(cam->WorldToScreenPoint({10.f, 0.f, 0.f}), {800.f, 400.f, 10.f});
  // This is the top right corner, 10 + 14 = 24 and 0 + 7 = 7, so x and y equal the full pixel
  // size. The depth is 5 + 10 = 15.
  ExpectNear(cam->WorldToScreenPoint({24.f, 7.f, 5.f}), {1600.f, 800.f, 15.f});
  // Viewport x and y run from 0 to 1 starting at the bottom left, while z stays a depth in world
  // units and is not normalised.
  ExpectNear(cam->WorldToViewportPoint({-4.f, -7.f, 0.f}), {0.f, 0.f, 10.f});
  // The pixel size follows the screen once the override is dropped.
  cam->SetPixelSize(0, 0);
  // The resolution is set by a static call and not on this test's engine, so the test sets 1920 x
  // 1080 at the end for whatever runs after it.
  Screen::SetResolution(1200, 900);
  EXPECT_EQ(cam->pixelWidth(), 1200);
  EXPECT_NEAR(cam->aspect(), 4.f / 3.f, 1e-6f);
  Screen::SetResolution(1920, 1080);
}

// WorldToScreenPoint keeps the depth in z, and that is what lets ScreenToWorldPoint find the one
// world point behind a pixel. The two must stay exact inverses for each kind of projection.
TEST(CameraTest, WorldScreenRoundTripForTurnedAndPerspectiveCameras) {
  struct Case {
    bool orthographic;
    Vector3 position;
    Vector3 euler;
  };
  const Case cases[] = {
      {true, {0, 0, -10}, {0, 0, 0}},
      {true, {3, 20, 1}, {90, 0, 0}},     // looking straight down, as a top-down battle camera
      {true, {-5, 8, -6}, {35, -20, 5}},  // tilted and rolled
      {false, {0, 2, -10}, {10, 15, 0}},
  };
  Engine engine;
  auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
  // A fixed pixel size keeps the result independent of the current screen resolution.
  cam->SetPixelSize(1280, 720);
  for (const Case& c : cases) {
    cam->orthographic = c.orthographic;
    cam->transform()->SetPosition(c.position);
    cam->transform()->SetEulerAngles(c.euler);
    // All three points lie in front of the perspective camera at z = -10. That projection divides
    // by depth, so a point in the camera's own plane could not be carried there and back.
    for (Vector3 world : {Vector3(1.f, 2.f, 3.f), Vector3(-4.f, 0.5f, 7.f), Vector3(0.f, -3.f, 12.f)}) {
      Vector3 screen = cam->WorldToScreenPoint(world);
      ExpectNear(cam->ScreenToWorldPoint(screen), world);
    }
  }
}

// The lookup goes in order: an active camera tagged MainCamera, then another active camera, then
// null.
TEST(CameraTest, MainPrefersTheTaggedActiveCamera) {
  Engine engine;
  EXPECT_EQ(Camera::main(), nullptr);
  auto* first = GameObject::Create("first")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), first) << "any active camera serves when none is tagged";
  GameObject* tagged = GameObject::Create("main");
  tagged->SetTag("MainCamera");
  auto* main = tagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), main);
  // Deactivating the object is enough to take its camera out of the lookup; the tag alone does not
  // keep it there.
  tagged->SetActive(false);
  EXPECT_EQ(Camera::main(), first);
  // The tagged camera is still inactive, so once this one is gone nothing is left to return. The
  // check follows a tick, by which time the destruction has taken effect.
  engine.Destroy(first->gameObject());
  engine.Tick(0.02f);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(MaterialPropertyBlockTest, ValuesByNameAndKind) {
  MaterialPropertyBlock block;
  block.SetColor("_Black", {1.f, 0.f, 0.f, 1.f});
  block.SetFloat("_FillPhase", 0.25f);
  block.SetFloat("_FillPhase", 0.5f);  // same slot
  // Three calls leave two entries, because setting a name again with the same kind overwrites its
  // value instead of adding another.
  EXPECT_EQ(block.properties().size(), 2u);
  EXPECT_EQ(block.GetColor("_Black"), (Color{1.f, 0.f, 0.f, 1.f}));
  EXPECT_FLOAT_EQ(block.GetFloat("_FillPhase"), 0.5f);
  EXPECT_TRUE(block.HasProperty("_Black"));
  // HasProperty asks only for the name, while HasFloat also needs the kind to match, so a colour
  // does not count as a float.
  EXPECT_FALSE(block.HasFloat("_Black"));
  // Missing names and the wrong kind read as defaults, never garbage.
  EXPECT_EQ(block.GetColor("_FillPhase"), (Color{0.f, 0.f, 0.f, 0.f}));
  EXPECT_FLOAT_EQ(block.GetFloat("_Missing"), 0.f);
  block.Clear();
  EXPECT_TRUE(block.isEmpty());
}

// SetPropertyBlock must copy the values, so that a caller can reuse one block for many renderers
// without changing those already set.
TEST(MaterialPropertyBlockTest, RendererKeepsItsOwnCopy) {
  Engine engine;
  auto* r = GameObject::Create("skeleton")->AddComponent<MeshRenderer>();
  MaterialPropertyBlock block;
  block.SetColor("_Black", Colors::red);
  r->SetPropertyBlock(block);
  // This changes the caller's block only; the renderer must still hand back red.
  block.SetColor("_Black", Colors::white);
  MaterialPropertyBlock out;
  r->GetPropertyBlock(out);
  EXPECT_EQ(out.GetColor("_Black"), Colors::red);
}

TEST(ParticleEffectTest, BurstFliesForItsLifetimeThenTheEffectEnds) {
  Engine engine;
  // The state is taken before the effect exists, so a draw made by AddComponent, Play or a later
  // tick would show up in the comparison below.
  const auto gameplayBefore = engine.random().state();
  GameObject* go = GameObject::Create("hit");
  go->transform()->SetPosition({1.f, 2.f, 3.f});
  auto* fx = go->AddComponent<ParticleEffect>();  // plays on enable
  fx->burstCount = 8;
  // Enabling has already started a burst with the default settings. Stop(true) throws it away, so
  // the eight particles counted below come from Play alone.
  fx->Stop(true);
  fx->Play();
  EXPECT_TRUE(fx->IsPlaying());
  ASSERT_EQ(fx->particleCount(), 8);
  // The speed randomness is left at its default here, and each particle must leave at exactly
  // startSpeed, whatever its direction.
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(glm::length(fx->particle(i).velocity), fx->startSpeed, 1e-4f);
  for (int i = 0; i < 25; ++i) engine.Tick(0.02f);  // 0.5 s
  EXPECT_EQ(fx->particleCount(), 8);
  EXPECT_GT(glm::length(fx->particle(0).position - Vector3(1.f, 2.f, 3.f)), 1.f);
  // Together with the 25 ticks above this makes 55 x 0.02 = 1.1 s, enough for the default duration
  // and lifetime to run out.
  for (int i = 0; i < 30; ++i) engine.Tick(0.02f);  // past duration and lifetime
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->IsPlaying());
  const auto gameplayAfter = engine.random().state();
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(gameplayBefore.s[i], gameplayAfter.s[i]) << "effects must not draw gameplay randomness";
  // A finished effect stops ticking; played again, it flies its new burst as the first did.
  fx->Play();
  engine.Tick(0.02f);
  ASSERT_EQ(fx->particleCount(), 8);
  // Only one tick of 0.02 s has passed, so the limit is far smaller than the 1 unit used above. It
  // only has to show that the particle has left the origin.
  EXPECT_GT(glm::length(fx->particle(0).position - Vector3(1.f, 2.f, 3.f)), 0.01f);
  for (int i = 0; i < 60; ++i) engine.Tick(0.02f);
  EXPECT_EQ(fx->particleCount(), 0);
  // Taken from its pool again, a finished effect bursts and flies as well.
  fx->gameObject()->SetActive(false);
  // There is no Play call here: enabling the object again must start the burst by itself.
  fx->gameObject()->SetActive(true);
  engine.Tick(0.02f);
  ASSERT_EQ(fx->particleCount(), 8);
  EXPECT_GT(glm::length(fx->particle(0).position - Vector3(1.f, 2.f, 3.f)), 0.01f);
}

TEST(ParticleEffectTest, LoopingReEmitsAndDisablingClears) {
  Engine engine;
  auto* fx = GameObject::Create("smoke")->AddComponent<ParticleEffect>();
  // The settings below must apply from the first burst on, so the one begun on enable is cleared
  // first.
  fx->Stop(true);
  fx->looping = true;
  fx->duration = 0.2f;
  // The lifetime is much longer than the test, so particles from each burst are still there to be
  // counted.
  fx->startLifetime = 10.f;
  fx->burstCount = 3;
  fx->Play();
  for (int i = 0; i < 12; ++i) engine.Tick(0.02f);  // 0.24 s: one more burst
  // The bursts at 0 s and 0.2 s are both alive, 3 + 3 = 6. The next one would come at 0.4 s.
  EXPECT_EQ(fx->particleCount(), 6);
  engine.SetTimeScale(0.f);
  // At normal speed these ticks would reach 0.44 s and pass the burst due at 0.4 s, giving 9
  // particles. A count of 6 shows that the emission clock stood still.
  for (int i = 0; i < 10; ++i) engine.Tick(0.02f);
  EXPECT_EQ(fx->particleCount(), 6) << "game-time effects freeze with the game";
  engine.SetTimeScale(1.f);
  // Clearing happens inside SetActive: the checks that follow run without a tick in between.
  fx->gameObject()->SetActive(false);
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->IsPlaying());
  fx->gameObject()->SetActive(true);  // a pooled effect replays when reused
  EXPECT_TRUE(fx->IsPlaying());
  EXPECT_EQ(fx->particleCount(), 3);
}

// Each particle's flight is worked out from its burst: it must keep to its shape, spread from
// its fellows, stay the same each time it is asked, and fall under gravity.
TEST(ParticleEffectTest, BurstParticlesKeepTheirShapeAndFlight) {
  struct Case {
    ParticleEffect::EmitShape shape;
    const char* name;
  };
  for (const Case& c : {Case{ParticleEffect::EmitShape::Sphere, "sphere"},
                        Case{ParticleEffect::EmitShape::Hemisphere, "hemisphere"},
                        Case{ParticleEffect::EmitShape::Cone, "cone"}}) {
    SCOPED_TRACE(c.name);
    Engine engine;
    GameObject* go = GameObject::Create("fx");
    go->transform()->SetPosition({1.f, 2.f, 3.f});
    // A quarter turn about Y carries +Z to +X, which is why the cone is checked on heading.x. Y
    // itself is unchanged by the turn, so the hemisphere can still be checked on heading.y.
    go->transform()->SetRotation(Quaternions::Euler(0.f, 90.f, 0.f));  // cones point along +X
    auto* fx = go->AddComponent<ParticleEffect>();
    fx->Stop(true);
    fx->shape = c.shape;
    fx->burstCount = 64;
    fx->startLifetime = fx->duration = 1.f;
    fx->speedRandomness = 0.5f;
    fx->Play();
    for (int i = 0; i < 10; ++i) engine.Tick(0.02f);  // 0.2 s
    ASSERT_EQ(fx->particleCount(), 64);
    Vector3 mean{0.f};
    for (int i = 0; i < 64; ++i) {
      const ParticleEffect::Particle p = fx->particle(i);
      // A particle is computed when it is asked for, so reading it twice in the same frame must
      // not draw new random values or move it.
      const ParticleEffect::Particle again = fx->particle(i);
      EXPECT_EQ(p.position, again.position);
      EXPECT_NEAR(p.age, 0.2f, 1e-5f);
      const float speed = glm::length(p.velocity);
      // A speedRandomness of 0.5 can take away up to half of startSpeed but adds nothing, so
      // speeds lie between half and the full value.
      EXPECT_GE(speed, fx->startSpeed * 0.5f - 1e-4f);
      EXPECT_LE(speed, fx->startSpeed + 1e-4f);
      const Vector3 flown = p.position - Vector3(1.f, 2.f, 3.f);
      // Without gravity the position is the origin plus velocity times age, so this difference
      // must vanish for each shape.
      EXPECT_NEAR(glm::length(flown - p.velocity * p.age), 0.f, 1e-4f) << "straight flight without gravity";
      const Vector3 heading = p.velocity / speed;
      if (c.shape == ParticleEffect::EmitShape::Hemisphere) {
        EXPECT_GE(heading.y, -1e-5f);
      }
      if (c.shape == ParticleEffect::EmitShape::Cone) {
        // The heading has length 1, so its x is the cosine of its angle to the cone's axis. At
        // least cos(coneAngle) means that coneAngle is measured from the axis to the side, not
        // across the whole cone.
        EXPECT_GE(heading.x, std::cos(fx->coneAngle * Mathf::Deg2Rad) - 1e-4f);
      }
      // The length of this average measures the spread: 1 if all particles head the same way, near
      // 0 if they go evenly in all directions.
      mean += heading / 64.f;
    }
    const float spread = glm::length(mean);
    if (c.shape == ParticleEffect::EmitShape::Sphere) {
      // For 64 independent directions the average has a length of about 1 / sqrt(64) = 0.125, so
      // 0.4 leaves ample room for chance.
      EXPECT_LT(spread, 0.4f) << "all ways round";
    }
    EXPECT_LT(spread, 0.99f) << "particles fly apart";
    const float straight = fx->particle(0).position.y;
    // Gravity is changed in mid-flight and read back without a tick. The particle drops at once by
    // 0.5 x 9.81 x 0.2 x 0.2 = 0.196, as if gravity had acted since the burst.
    fx->gravityModifier = 1.f;
    EXPECT_NEAR(straight - fx->particle(0).position.y, 0.5f * 9.81f * 0.04f, 1e-3f) << "gravity pulls down";
  }
}

// A burst in flight follows its clock without ticking: game time stops it with the game, real
// time carries it on through a pause, and a tool's Simulate moves it on by hand.
TEST(ParticleEffectTest, BurstsFollowTheirClockThroughPausesAndSteps) {
  for (bool unscaled : {false, true}) {
    SCOPED_TRACE(unscaled ? "real time" : "game time");
    Engine engine;
    auto* fx = GameObject::Create("spark")->AddComponent<ParticleEffect>();
    fx->Stop(true);
    fx->useUnscaledTime = unscaled;
    fx->startLifetime = fx->duration = 0.5f;
    fx->Play();
    for (int i = 0; i < 5; ++i) engine.Tick(0.02f);
    const Vector3 before = fx->particle(0).position;
    engine.SetTimeScale(0.f);
    for (int i = 0; i < 5; ++i) engine.Tick(0.02f);
    // One comparison covers both runs: the position must change during the pause on real time and
    // must stay the same on game time.
    EXPECT_EQ(fx->particle(0).position != before, unscaled);
    // Five ticks before the pause give 0.1 s. The five ticks during it add another 0.1 s on real
    // time only.
    EXPECT_NEAR(fx->particle(0).age, unscaled ? 0.2f : 0.1f, 1e-4f);
    // Simulate adds its step to the age on either clock, even while the time scale is zero.
    fx->Simulate(0.05f);
    EXPECT_NEAR(fx->particle(0).age, unscaled ? 0.25f : 0.15f, 1e-4f);
    engine.SetTimeScale(1.f);
    // These ticks add 0.4 s, taking the ages to 0.55 s and 0.65 s, both past the lifetime of 0.5
    // s.
    for (int i = 0; i < 20; ++i) engine.Tick(0.02f);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_FALSE(fx->isEmitting());
  }
}

// A local burst flies in its object's space: it moves, turns and scales with the object (a burst
// over a widget follows its panel and the canvas's scale). Its looks change as particles age.
TEST(ParticleEffectTest, LocalBurstsFollowTheirObjectAndChangeAsTheyAge) {
  Engine engine;
  GameObject* parent = GameObject::Create("canvas");
  parent->transform()->SetLocalScale(Vector3(2.f));
  GameObject* go = GameObject::Create("burst", parent->transform());
  go->transform()->SetLocalPosition({10.f, 0.f, 0.f});
  auto* fx = go->AddComponent<ParticleEffect>();
  fx->Stop(true);
  fx->simulationSpace = ParticleEffect::SimulationSpace::Local;
  fx->burstCount = 16;
  fx->startSize = 4.f;
  fx->endSizeScale = 0.5f;
  fx->startLifetime = fx->duration = 1.f;
  fx->startColor = Colors::red;
  fx->twoColors = true;
  fx->startColor2 = Colors::blue;
  fx->rotationSpeed = 90.f;
  fx->Play();
  for (int i = 0; i < 25; ++i) engine.Tick(0.02f);  // half its life
  ASSERT_EQ(fx->particleCount(), 16);
  const Vector3 centre{20.f, 0.f, 0.f};  // the object's origin through the parent's scale
  bool reds = false, blues = false;
  for (int i = 0; i < 16; ++i) {
    const ParticleEffect::Particle p = fx->particle(i);
    // Position and velocity are both reported in world space with the scale applied, so distance
    // from the centre still equals speed times age.
    EXPECT_NEAR(glm::length(p.position - centre), glm::length(p.velocity) * p.age, 1e-3f);
    EXPECT_NEAR(glm::length(p.velocity), 2.f * fx->startSpeed, 1e-3f) << "scaled with the object";
    // At half its life the size factor is midway between 1 and 0.5, which is 0.75. So 4 x 0.75 =
    // 3, doubled by the parent's scale to 6.
    EXPECT_NEAR(p.size, 2.f * 4.f * 0.75f, 1e-4f) << "halfway from the start size to half of it";
    // 90 degrees a second for 0.5 s is 45; the absolute value allows a particle to spin either
    // way.
    EXPECT_NEAR(std::fabs(p.rotation), 45.f, 1e-3f);
    // A mix of pure red and pure blue by t has r = 1 - t and b = t, so the two add up to 1 for
    // each t.
    EXPECT_NEAR(p.color.r + p.color.b, 1.f, 1e-4f) << "between the two colours";
    reds = reds || p.color.r > 0.5f;
    blues = blues || p.color.b > 0.5f;
  }
  // Each particle has its own mix, so among 16 there must be some nearer red and some nearer blue.
  EXPECT_TRUE(reds && blues);
  const Vector3 before = fx->particle(0).position;
  // Only the parent moves and no tick follows, so particle positions must be worked out from the
  // current transform on each read.
  parent->transform()->SetPosition({0.f, 5.f, 0.f});
  EXPECT_NEAR(glm::length(fx->particle(0).position - (before + Vector3(0.f, 5.f, 0.f))), 0.f, 1e-4f)
      << "the burst moves with its object";
}

TEST(SpriteAtlasTest, LooksUpSpritesByName) {
  // The atlases are static and outlive a test, so each test starts by emptying them.
  SpriteAtlases::Clear();
  std::string error;
  ASSERT_TRUE(SpriteAtlases::LoadJson(
      R"({"Abilities": {"heal": "abilities/heal", "shield": {"id": "abilities/shield", "size": [128, 64]}}})",
      "atlases.json", error))
      << error;
  const SpriteAtlas* atlas = SpriteAtlases::Find("Abilities");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->GetSprite("heal"), "abilities/heal");
  // An unknown sprite in a known atlas reads as an empty id, whereas an unknown atlas gives a null
  // pointer that callers must check.
  EXPECT_EQ(atlas->GetSprite("nuke"), "");
  // The size is looked up by sprite id, not by atlas and name, so code holding only the id can
  // find it.
  EXPECT_EQ(Sprites::Size("abilities/shield"), Vector2(128.f, 64.f));
  EXPECT_EQ(SpriteAtlases::Find("Guns"), nullptr);
}

TEST(SpriteAtlasTest, BadDataNamesTheFaultAndRegistersNothing) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {"{", "atlases.json: not valid JSON"},
      {"[]", "top level must be an object"},
      {R"({"A": 3})", "/A: an atlas must be an object"},
      {R"({"A": {"ok": "x"}, "B": {"s": 5}})", "/B/s: a sprite must be"},
      {R"({"A": {"s": {"id": "x", "colour": 1}}})", "/A/s: unknown member \"colour\""},
      {R"({"A": {"s": {"id": "x", "size": [0, 4]}}})", "/A/s: \"size\" must be two positive numbers"},
      {R"({"A": {"s": ""}})", "/A/s: the sprite id is empty"},
  };
  for (const Case& c : cases) {
    SpriteAtlases::Clear();
    std::string error;
    EXPECT_FALSE(SpriteAtlases::LoadJson(c.json, "atlases.json", error)) << c.json;
    // Each expected text is only a part of the message. Most name the place as a path, such as
    // /B/s for sprite s in atlas B.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // Loading is all or nothing: in the case with a good atlas A and a faulty B, A must not be
    // registered either.
    EXPECT_EQ(SpriteAtlases::Find("A"), nullptr) << c.json;
  }
}

// The draw order is decided by sorting layer first, then by sorting order, then by distance from
// the camera with the farthest first.
TEST(RenderWorldTest, CollectsVisibleRenderersBackToFront) {
  Engine engine;
  auto make = [](const char* name, int layer, int order, float z) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({0.f, 0.f, z});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sortingLayer = layer;
    r->sortingOrder = order;
    return r;
  };
  auto* front = make("front", 1, 0, 0.f);
  auto* farBack = make("farBack", 0, 0, 20.f);
  auto* nearBack = make("nearBack", 0, 0, 5.f);
  auto* overlay = make("overlay", 0, 5, 0.f);
  auto* hidden = make("hidden", 0, 0, 0.f);
  // Disabling the component alone hides it; its object stays active.
  hidden->SetEnabled(false);
  auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
  cam->transform()->SetPosition({0.f, 0.f, -10.f});
  std::vector<Renderer*> out;
  engine.System<RenderWorld>().CollectVisible(out, cam);
  // From the camera at z = -10, farBack is 30 away and nearBack 15, so farBack is drawn first.
  // Overlay follows through its order of 5, and front comes last through its layer, although its
  // order is 0.
  EXPECT_EQ(out, (std::vector<Renderer*>{farBack, nearBack, overlay, front}));

  engine.Destroy(nearBack->gameObject());
  engine.Destroy(hidden->gameObject());
  engine.Tick(0.02f);
  // The vector still holds the previous result. CollectVisible must replace its contents, not
  // append to them.
  engine.System<RenderWorld>().CollectVisible(out, cam);
  EXPECT_EQ(out, (std::vector<Renderer*>{farBack, overlay, front}));
  EXPECT_EQ(engine.System<RenderWorld>().renderers().size(), 3u);
  auto* late = make("late", 0, 5, 0.f);  // joins after the survivors
  // No camera is given here. Overlay and late share layer, order and position, so the order in
  // which they joined must decide, which keeps equal sprites from swapping places.
  engine.System<RenderWorld>().CollectVisible(out, nullptr);
  EXPECT_EQ(out, (std::vector<Renderer*>{farBack, overlay, late, front}));
}

TEST(RendererBoundsTest, FollowTheTransform) {
  Engine engine;
  GameObject* go = GameObject::Create("laser");
  go->transform()->SetPosition({5.f, 0.f, 0.f});
  go->transform()->SetLocalScale({2.f, 3.f, 1.f});
  auto* sprite = go->AddComponent<SpriteRenderer>();
  sprite->size = {1.f, 2.f};
  Bounds b = sprite->bounds();
  ExpectNear(b.center, {5.f, 0.f, 0.f});
  // The sprite's size is multiplied by the object's scale, 1 x 2 and 2 x 3, and a sprite has no
  // depth.
  ExpectNear(b.size, {2.f, 6.f, 0.f});

  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  line->transform()->SetPosition({1.f, 0.f, 0.f});
  line->useWorldSpace = false;
  line->SetPositionCount(2);
  // Point 0 is not set and stays at the local origin.
  line->SetPosition(1, {0.f, 4.f, 0.f});
  line->SetPosition(7, {9.f, 9.f, 9.f});  // out of range: ignored
  ExpectNear(line->GetWorldPosition(1), {1.f, 4.f, 0.f});
  // The line runs from (1, 0, 0) to (1, 4, 0) in world space. Had the call for index 7 added a
  // point, the box would be larger.
  ExpectNear(line->bounds().size, {0.f, 4.f, 0.f});
}

}  // namespace
