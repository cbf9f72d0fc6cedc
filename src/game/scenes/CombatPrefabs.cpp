/*
 * Builds bullets from a tuning table and registers one prefab per row, then calls
 * RegisterCombatVisualPrefabs. Each bullet is a root object with a physics body, a trigger sphere
 * and a BulletBase filled from its row, while the pictures hang below it as children. Impact and
 * muzzle effects are passed on as names and are not built here.
 */
#include "game/scenes/CombatPrefabs.h"

#include "game/scenes/CombatVisualPrefabs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/train/BulletBase.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
namespace names = CombatPrefabNames;

namespace {

// The rows fill these fields by position, so a field inserted in the middle shifts the values
// after it, and two swapped floats still compile. A new field is easiest to add at the end with a
// default, as picture has, because rows may then omit it.
struct BulletLook {
  std::string_view name;
  std::string_view layer;
  FlyTypeBullet flyType;
  TypeBullet type;
  float speed;
  float lifespan;
  float radius;
  float criticalChance;
  Color color;
  // Also decides whether BulletBase receives pointers to its pictures; see BuildBullet.
  bool fourVisuals;  // the main gun's bullets show their kind
  std::string_view impact;
  // May be empty, as for kBulletSupport, and the bullet then gets an empty muzzle name.
  std::string_view muzzle;
  Sound explosion;
  std::string_view picture = "bullet";  // its art; the gun's stronger kinds show their own below
};

// Designer tuning of each bullet template.
const BulletLook kBullets[] = {
    {names::kBulletGunRank1,
     "bullet",
     FlyTypeBullet::Straight,
     TypeBullet::Defaul,
     20.f,
     2.f,
     0.25f,
     0.05f,
     {1.f, 0.85f, 0.3f, 1.f},
     true,
     names::kFxImpact,
     names::kFxMuzzle,
     Sound::none},
    {names::kBulletGunRank2,
     "bullet",
     FlyTypeBullet::Straight,
     TypeBullet::Defaul,
     22.f,
     2.f,
     0.3f,
     0.1f,
     {0.4f, 0.9f, 1.f, 1.f},
     true,
     names::kFxImpact,
     names::kFxMuzzle,
     Sound::none},
    {names::kBulletGunRank3,
     "bullet",
     FlyTypeBullet::Straight,
     TypeBullet::Defaul,
     24.f,
     2.f,
     0.35f,
     0.15f,
     {1.f, 0.4f, 1.f, 1.f},
     true,
     names::kFxImpact,
     names::kFxMuzzle,
     Sound::none},
    {names::kBulletCanon,
     "bullet",
     FlyTypeBullet::Canon,
     TypeBullet::Defaul,
     14.f,
     2.5f,
     0.45f,
     0.1f,
     {1.f, 1.f, 1.f, 1.f},
     true,
     names::kFxImpact,
     names::kFxMuzzle,
     Sound::sp2_bullet_explosion,
     "bullet/shell"},
    {names::kBulletShell,
     "bullet",
     FlyTypeBullet::Arc,
     TypeBullet::Defaul,
     14.f,
     3.f,
     0.45f,
     0.1f,
     {1.f, 1.f, 1.f, 1.f},
     true,
     names::kFxImpact,
     names::kFxMuzzle,
     Sound::sp2_bullet_explosion,
     "bullet/shell"},
    {names::kBulletSupport,
     "bullet",
     FlyTypeBullet::Straight,
     TypeBullet::Defaul,
     16.f,
     2.f,
     0.2f,
     0.f,
     {0.6f, 1.f, 0.6f, 1.f},
     false,
     names::kFxImpact,
     {},
     Sound::none,
     "bullet/support"},
    {names::kBulletEnemy,
     "bullet_enemy",
     FlyTypeBullet::Straight,
     TypeBullet::Defaul,
     8.f,
     4.f,
     0.25f,
     0.f,
     {1.f, 0.3f, 0.2f, 1.f},
     false,
     names::kFxImpactEnemy,
     {},
     Sound::none,
     "bullet/enemy"},
    {names::kBulletEnemyArc,
     "bullet_enemy",
     FlyTypeBullet::Arc,
     TypeBullet::Defaul,
     8.f,
     4.f,
     0.3f,
     0.f,
     {1.f, 0.5f, 0.1f, 1.f},
     false,
     names::kFxImpactEnemy,
     {},
     Sound::none,
     "bullet/enemy_arc"},
    {names::kBulletKnife,
     "bullet_enemy",
     FlyTypeBullet::Straight,
     TypeBullet::Defaul,
     9.f,
     4.f,
     0.3f,
     0.f,
     {0.85f, 0.88f, 0.92f, 1.f},
     false,
     names::kFxImpactEnemy,
     {},
     Sound::none,
     "boss/b5_knife"},
    {names::kBulletBoss,
     "bullet_enemy",
     FlyTypeBullet::Straight,
     TypeBullet::Boss,
     10.f,
     4.f,
     0.4f,
     0.f,
     {1.f, 0.1f, 0.1f, 1.f},
     false,
     names::kFxImpactEnemy,
     names::kFxMuzzle,
     Sound::none,
     "bullet/boss"},
};

}  // namespace

// Stands outside the unnamed namespaces around it, so it can be called from other files. An
// unknown layer is logged with the prefab's name and replaced by layer 0, so building goes on.
int CombatLayerOrDefault(std::string_view layerName, std::string_view prefab) {
  const int layer = engine::LayerMask::NameToLayer(layerName);
  if (layer >= 0) return layer;
  engine::Debug::LogError("prefab '{}': physics layer '{}' is not defined (layers.json)", prefab, layerName);
  return 0;
}

namespace {

GameObject* BuildBullet(const BulletLook& look, Transform* parent) {
  GameObject* go = GameObject::Create(std::string(look.name), parent);
  go->SetLayer(CombatLayerOrDefault(look.layer, look.name));
  auto* body = go->AddComponent<engine::Rigidbody>();
  // Bodies move by their velocity; only arcs fall under gravity.
  body->SetIsKinematic(false);
  // kBulletCanon and kBulletShell share speed 14 and radius 0.45, but the first is Canon and gets
  // no gravity, while the second is Arc and does.
  body->SetUseGravity(look.flyType == FlyTypeBullet::Arc);
  auto* collider = go->AddComponent<engine::SphereCollider>();
  // As a trigger the sphere reports overlaps without pushing what it meets or bouncing off it.
  collider->SetIsTrigger(true);
  collider->SetRadius(look.radius);
  auto* b = go->AddComponent<BulletBase>();
  b->flyType = look.flyType;
  b->Type = look.type;
  b->speedFly = look.speed;
  b->lifespan = look.lifespan;
  b->criticalChance = look.criticalChance;
  b->impactParticle = std::string(look.impact);
  b->muzzleParticle = std::string(look.muzzle);
  b->explosion_sf = look.explosion;
  // Pictures are sized by diameter, so the basic one matches the collider: radius 0.25 gives 0.5.
  // The double, triple and quater pictures grow to 0.6, 0.7 and 0.8, while the collider stays at
  // 0.25.
  const float d = look.radius * 2.f;
  // The first picture takes the row's art and colour. The other three use fixed ones, so they
  // differ between rows in size alone.
  if (look.fourVisuals) {
    b->bullet = BuildBulletVisual(go->transform(), "bullet", look.picture, look.color, d, true);
    b->doubleBullet =
        BuildBulletVisual(go->transform(), "doubleBullet", "bullet/double", {0.3f, 1.f, 0.3f, 1.f}, d * 1.2f, false);
    b->tripleBullet =
        BuildBulletVisual(go->transform(), "tripleBullet", "bullet/triple", {0.3f, 0.6f, 1.f, 1.f}, d * 1.4f, false);
    b->quaterBullet =
        BuildBulletVisual(go->transform(), "quaterBullet", "bullet/quater", {1.f, 0.3f, 0.3f, 1.f}, d * 1.6f, false);
  } else {
    // The single picture is reached through its parent and is not stored in the BulletBase, so
    // code using b->bullet can't count on this function having set it.
    BuildBulletVisual(go->transform(), "bullet", look.picture, look.color, d, true);
  }
  return go;
}

}  // namespace

// Each builder refers to its row in kBullets instead of copying it. The table has static lifetime,
// so the reference still holds when a bullet is built later.
void RegisterCombatPrefabs() {
  for (const BulletLook& look : kBullets)
    engine::Prefabs::Register(std::string(look.name), [&look](Transform* parent) { return BuildBullet(look, parent); });

  RegisterCombatVisualPrefabs();
}
