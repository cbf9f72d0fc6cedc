/*
 * Builds the render-only combat objects and registers a builder for each under its prefab name.
 * RegisterCombatVisualPrefabs hands the registry callbacks that take a parent and return a fresh
 * object tree, so nothing is built until a prefab is asked for. Effects share one builder driven
 * by colours, counts and an EffectPicture, while guns share one driven by GunType. The builders
 * wire components together by raw pointer within one tree, so a component has to be added before
 * the one that refers to it is filled in. BuildBulletVisual stands apart: it is not registered
 * here but makes a child for a caller's own object.
 */
#include "game/scenes/CombatVisualPrefabs.h"

#include <string>
#include <vector>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/combat/train/CanonGunController.h"
#include "game/combat/train/ExpDrop.h"
#include "game/combat/train/GunController.h"
#include "game/combat/train/GunLook.h"
#include "game/combat/train/TextFly.h"
#include "game/scenes/CombatPrefabs.h"
#include "game/util/AutoDisableObject.h"
#include "game/util/EffectPop.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
namespace names = CombatPrefabNames;

// The caller decides through `active` whether the child starts shown, so several visuals can hang
// under one bullet with only one of them switched on.
GameObject* BuildBulletVisual(Transform* parent, const char* name, std::string_view picture, const Color& color,
                              float size, bool active) {
  GameObject* go = GameObject::Create(name, parent);
  auto* mesh = go->AddComponent<engine::MeshRenderer>();
  mesh->mesh = std::string(picture);
  mesh->material = "bullet";
  // The single size fills all three axes, so 0.3 gives a cube of 0.3 on each side.
  mesh->size = Vector3(size);
  mesh->color = color;
  go->SetActive(active);
  return go;
}

namespace {

// The picture a burst effect shows over its sparks: `picture` at `size` world units, `up` above
// the effect's point, popping and fading over `seconds`.
struct EffectPicture {
  const char* picture;
  float size;
  float seconds;
  // Both defaults matter to the callers below: the two impacts give neither, so their picture sits
  // on the effect's point and grows from 0.4 of its size.
  float up = 0.f;
  float fromScale = 0.4f;
};

// The root carries the sparks and the return to the pool, and a child carries the picture. Keeping
// them apart lets the picture be raised by `up` and scaled by its pop without moving or scaling
// the emitter.
GameObject* BuildEffect(std::string_view name, const Color& color, int burst, float speed, float lifetime,
                        Transform* parent, const EffectPicture& look) {
  GameObject* go = GameObject::Create(std::string(name), parent);
  go->SetLayer(CombatLayerOrDefault("TransparentFX", name));
  auto* fx = go->AddComponent<engine::ParticleEffect>();
  fx->burstCount = burst;
  fx->startColor = color;
  fx->startSpeed = speed;
  fx->startLifetime = lifetime;
  fx->speedRandomness = 0.5f;
  fx->startSize = 0.3f;
  // The emitter's duration equals one spark's lifetime, so both come from the same argument and a
  // change to one changes the other.
  fx->duration = lifetime;
  GameObject* shown = GameObject::Create("Picture", go->transform());
  // The child is given the root's layer explicitly, so picture and sparks stay on the same one
  // even when the lookup above fell back to Default.
  shown->SetLayer(go->layer());
  shown->transform()->SetLocalPosition(Vector3(0.f, look.up, 0.f));
  auto* sprite = shown->AddComponent<engine::SpriteRenderer>();
  sprite->shape = engine::SpriteShape::Circle;
  sprite->size = {look.size, look.size};
  sprite->color = color;
  sprite->sprite = look.picture;
  sprite->sortingOrder = 20;  // over the fighters
  auto* pop = shown->AddComponent<EffectPop>();
  pop->sprite = sprite;
  pop->seconds = look.seconds;
  pop->fromScale = look.fromScale;
  auto* autoReturn = go->AddComponent<AutoDisableObject>();
  // This has to match the name of the pool the effect is taken from. The one-second lifetime must
  // outlast the longest effect: death sparks live 0.6 seconds and the death picture 0.45, so a
  // slower effect needs a larger value here.
  autoReturn->pool_name = "Effects";
  autoReturn->lifeTime = 1.f;
  return go;
}

GameObject* BuildTextFly(Transform* parent) {
  GameObject* go = GameObject::Create(std::string(names::kTextFly), parent);
  auto* label = go->AddComponent<engine::TextLabel>();
  label->fontSize = 0.8f;
  auto* fly = go->AddComponent<TextFly>();
  // TextFly works on the label through this pointer, so both must stay on the object together.
  fly->value = label;
  return go;
}

GameObject* BuildExpDrop(Transform* parent) {
  GameObject* go = GameObject::Create(std::string(names::kExpDrop), parent);
  auto* mesh = go->AddComponent<engine::MeshRenderer>();
  mesh->mesh = "gem";
  mesh->material = "gem";
  mesh->size = Vector3(0.4f);
  mesh->color = {0.3f, 0.8f, 1.f, 1.f};
  auto* gem = go->AddComponent<ExpDrop>();
  // A short hop up and forward before the slide away.
  gem->waypoints = {Vector3(0.5f, 1.5f, 0.5f), Vector3(1.2f, 2.f, 1.f), Vector3(2.f, 0.5f, 1.2f)};
  return go;
}

constexpr engine::Vector2 kGunPictureSize{2.4f, 1.6f};
// This table and the next are indexed by the integer value of GunType, so their order must follow
// the enum, and a new gun type needs an entry in both.
const char* kGunRigs[] = {"gun_Type_1", "gun_Type_2", "gun_Type_3", "gun_Type_4"};
const char* kGunPrefabs[] = {"Gun_Type_1", "Gun_Type_2", "Gun_Type_3", "Gun_Type_4"};

// Makes the gun as three parts: the controller and skeleton on the top object, a Root with the
// bullet spawn point under it, and then either a trajectory line or a roof picture depending on
// the type. The type indexes the name tables unchecked, so callers must pass one of the four
// registered types.
GameObject* BuildGun(GunType type, Transform* parent) {
  const int index = static_cast<int>(type);
  GameObject* go = GameObject::Create(kGunPrefabs[index], parent);
  go->AddComponent<engine::SkeletonAnimation>(kGunRigs[index]);
  GunController* gun =
      type == GunType::Type_4 ? go->AddComponent<CanonGunController>() : go->AddComponent<GunController>();
  gun->gunType = type;

  GameObject* root = GameObject::Create("Root", go->transform());
  GameObject* spawn = GameObject::Create("BulletSpawnPos", root->transform());
  // The spawn point is a child of Root, 1.5 units along its forward axis, so turning Root swings
  // the muzzle round with it.
  spawn->transform()->SetLocalPosition(Vector3(0.f, 0.f, 1.5f));
  auto* muzzle = spawn->AddComponent<engine::ParticleEffect>();
  // The flash must not fire when the gun is created; it waits until it is played through
  // particleMuzzele.
  muzzle->playOnAwake = false;
  muzzle->burstCount = 6;
  muzzle->startLifetime = 0.15f;
  muzzle->duration = 0.15f;
  muzzle->shape = engine::ParticleEffect::EmitShape::Cone;
  muzzle->startColor = {1.f, 0.9f, 0.5f, 1.f};

  gun->Root = root->transform();
  gun->bulletSpawnPos = spawn->transform();
  gun->particleMuzzele = muzzle;
  gun->Skin1 = "skin-base";
  gun->Skin2 = "skin-rank2";
  gun->Skin3 = "skin-rank3";
  if (type == GunType::Type_4) {
    // The canon fires the same round at all three ranks, so ranking it up does not change its
    // bullet prefab.
    gun->bulletTemplateV1 = gun->bulletTemplateV2 = gun->bulletTemplateV3 = std::string(names::kBulletCanon);
    GameObject* line = GameObject::Create("Trajectory", go->transform());
    auto* renderer = line->AddComponent<engine::LineRenderer>();
    renderer->SetWidth(0.05f);
    renderer->SetColor({1.f, 1.f, 1.f, 0.5f});
    // The cast holds because the same test on the type chose CanonGunController above; the two
    // conditions must change together.
    static_cast<CanonGunController*>(gun)->lineRenderer = renderer;
  } else {
    gun->bulletTemplateV1 = std::string(names::kBulletGunRank1);
    gun->bulletTemplateV2 = std::string(names::kBulletGunRank2);
    gun->bulletTemplateV3 = std::string(names::kBulletGunRank3);
  }
  // Copied after both branches have filled the rank templates, so a new gun starts with its rank 1
  // bullet.
  gun->bulletTemplate = gun->bulletTemplateV1;
  if (type != GunType::Type_4) {
    // The turret seen on the train's roof: the window shows the picture of the rank skin the gun
    // wears ("gun/Type_1/skin-rank2"), turned with the aim so the barrel's tip is where the
    // shots leave.
    GameObject* look = GameObject::Create("Picture", go->transform());
    auto* picture = look->AddComponent<engine::SpriteRenderer>();
    picture->shape = engine::SpriteShape::Rect;
    picture->size = kGunPictureSize;
    picture->color = {0.4f, 0.45f, 0.5f, 1.f};
    // The picture names count from 1 while the index counts from 0, so index 1 gives "gun/Type_2".
    picture->sprite = "gun/Type_" + std::to_string(index + 1);
    picture->sortingOrder = 11;  // over the train's body
    auto* aimLook = look->AddComponent<GunLook>();
    // GunLook gets the same Root and spawn point the controller uses, so the picture follows the
    // real aim and not a copy of it.
    aimLook->pivot = root->transform();
    aimLook->muzzle = spawn->transform();
    aimLook->rig = go->GetComponent<engine::SkeletonAnimation>();
  }
  return go;
}

}  // namespace

// An out-of-range type gives an empty name instead of reading past the table, so callers can test
// for empty.
std::string_view GunPrefabName(GunType type) {
  const int index = static_cast<int>(type);
  return index >= 0 && index < 4 ? kGunPrefabs[index] : std::string_view{};
}

// Registers effects, the floating number, the gem and the guns. The lambdas capture nothing but
// the gun's type; their colours and numbers are built anew on each call.
void RegisterCombatVisualPrefabs() {
  // A flash at the barrel, a burst where a round strikes, a puff of dust where an enemy falls.
  engine::Prefabs::Register(std::string(names::kFxMuzzle), [](Transform* parent) {
    return BuildEffect(names::kFxMuzzle, {1.f, 0.9f, 0.5f, 1.f}, 6, 3.f, 0.2f, parent,
                       {"fx/muzzle", 1.f, 0.1f, 0.f, 0.6f});
  });
  engine::Prefabs::Register(std::string(names::kFxImpact), [](Transform* parent) {
    return BuildEffect(names::kFxImpact, {1.f, 0.8f, 0.3f, 1.f}, 8, 4.f, 0.3f, parent, {"fx/impact", 1.3f, 0.16f});
  });
  engine::Prefabs::Register(std::string(names::kFxImpactEnemy), [](Transform* parent) {
    return BuildEffect(names::kFxImpactEnemy, {1.f, 0.3f, 0.2f, 1.f}, 8, 4.f, 0.3f, parent,
                       {"fx/impact_enemy", 1.3f, 0.16f});
  });
  engine::Prefabs::Register(std::string(names::kFxDeath), [](Transform* parent) {
    return BuildEffect(names::kFxDeath, {0.85f, 0.8f, 0.72f, 1.f}, 20, 5.f, 0.6f, parent,
                       {"fx/burst", 2.2f, 0.45f, 0.6f, 0.3f});
  });
  engine::Prefabs::Register(std::string(names::kTextFly), BuildTextFly);
  engine::Prefabs::Register(std::string(names::kExpDrop), BuildExpDrop);

  // The type is captured by value because the loop variable is gone by the time the prefab is
  // built.
  for (GunType type : {GunType::Type_1, GunType::Type_2, GunType::Type_3, GunType::Type_4})
    engine::Prefabs::Register(std::string(GunPrefabName(type)),
                              [type](Transform* parent) { return BuildGun(type, parent); });
}
