/*
 * Builds the common enemies from one table, so that a new enemy of an existing kind is mostly a
 * new row. RegisterEnemyPrefabs registers a callback per row, and BuildEnemy turns a row into an
 * object: body and hit box first, then sprite and animation, then the behaviour picked by
 * AddBehaviour, and last the child points, shield and health bar. The components find each other
 * through pointers set here, so the order of creation matters. Attack and hit points come from
 * UnitData at build time, not from the table.
 */
#include "game/scenes/EnemyPrefabs.h"

#include <array>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/enemies/AnimationEvent.h"
#include "game/combat/enemies/EnemyHitFlash.h"
#include "game/combat/enemies/EnemyMele.h"
#include "game/combat/enemies/EnemyMeleShield.h"
#include "game/combat/enemies/HealthBarEnemy.h"
#include "game/combat/enemies/RangerEnemy.h"
#include "game/data/UnitData.h"
#include "game/scenes/CombatPrefabs.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// Chooses the behaviour component, and through its type which extra children an enemy gets: Shield
// adds the shield object, Ranger the bullet spawn point.
enum class EnemyClass { Mele, Shield, Ranger };

// How each common enemy looks and fights; hit points and attack come from the catalogue.
struct EnemyLook {
  EnemyType type;
  std::string_view name;
  EnemyClass kind;
  engine::SpriteShape shape;
  engine::Color color;
  Vector2 size;
  // Where the drawn head's top is above the object's point: the picture, fitted whole in `size`
  // about that point, is smaller than its box. The health bar sits just over it.
  float head;
  float moveSpeed;
  int coinClaim;
  int expClaim;
  float timeDelayAction;
  int hpShield;                // shielded kinds only
  std::string_view shieldRig;  // shielded kinds only
  std::string_view bullet;     // ranged kinds only
};

namespace names = CombatPrefabNames;

// clang-format off
constexpr std::array<EnemyLook, 8> kEnemies{{
    // type          name  kind               shape                          colour                       size          head   speed coin exp  rest  shield rig          bullet
    // Ground infantry.
    {EnemyType::g1, "g1", EnemyClass::Mele,   engine::SpriteShape::Rect,     {0.35f, 0.7f, 0.3f, 1.f},   {0.9f, 1.3f}, 0.57f, 3.f,  3,   5,   2.f,  0,   "",          ""},
    {EnemyType::g2, "g2", EnemyClass::Mele,   engine::SpriteShape::Capsule,  {0.2f, 0.5f, 0.2f, 1.f},    {1.f, 1.5f},  0.66f, 3.5f, 3,   5,   1.6f, 0,   "",          ""},
    {EnemyType::g3, "g3", EnemyClass::Shield, engine::SpriteShape::Rect,     {0.45f, 0.55f, 0.65f, 1.f}, {1.1f, 1.5f}, 0.66f, 2.5f, 4,   6,   2.f,  50,  "g3_shield", ""},
    // Flying shooter.
    {EnemyType::f1, "f1", EnemyClass::Ranger, engine::SpriteShape::Triangle, {0.65f, 0.35f, 0.8f, 1.f},  {1.2f, 1.f},  0.35f, 3.f,  4,   6,   2.f,  0,   "",          names::kBulletEnemy},
    // Ground shooter: lobs its shots.
    {EnemyType::s1, "s1", EnemyClass::Ranger, engine::SpriteShape::Diamond,  {0.95f, 0.55f, 0.15f, 1.f}, {1.f, 1.3f},  0.57f, 2.5f, 4,   6,   2.f,  0,   "",          names::kBulletEnemyArc},
    // Melee flier.
    {EnemyType::s2, "s2", EnemyClass::Mele,   engine::SpriteShape::Circle,   {0.3f, 0.8f, 0.85f, 1.f},   {1.f, 1.f},   0.3f,  4.f,  3,   5,   1.5f, 0,   "",          ""},
    // Brute behind a heavy shield.
    {EnemyType::s3, "s3", EnemyClass::Shield, engine::SpriteShape::Rect,     {0.55f, 0.35f, 0.2f, 1.f},  {1.6f, 2.f},  0.97f, 2.f,  6,   8,   2.5f, 120, "s3_shield", ""},
    // Burrower.
    {EnemyType::s4, "s4", EnemyClass::Mele,   engine::SpriteShape::Capsule,  {0.8f, 0.7f, 0.45f, 1.f},   {1.2f, 0.9f}, 0.2f,  3.f,  3,   5,   2.f,  0,   "",          ""},
}};
// clang-format on

int LayerOrDefault(std::string_view layerName, std::string_view prefab) {
  const int layer = engine::LayerMask::NameToLayer(layerName);
  // A negative index means the layer is unknown.
  if (layer >= 0) return layer;
  engine::Debug::LogError("prefab '{}': physics layer '{}' is not defined (layers.json)", prefab, layerName);
  // Falling back to layer 0 still yields an enemy, though its collisions then follow that layer's
  // rules; the error above is the only sign.
  return 0;
}

// The rest time, shield points and bullet are set here, while the concrete type is still at hand,
// because the caller gets back only an EnemyBase pointer. Mele leaves the switch and shares the
// code after it, so the function returns a behaviour on each path.
EnemyBase* AddBehaviour(GameObject* go, const EnemyLook& look) {
  switch (look.kind) {
    case EnemyClass::Shield: {
      auto* e = go->AddComponent<EnemyMeleShield>();
      e->hpShield = look.hpShield;
      e->timeDelayAction = look.timeDelayAction;
      return e;
    }
    case EnemyClass::Ranger: {
      auto* e = go->AddComponent<RangerEnemy>();
      e->timeDelayAction = look.timeDelayAction;
      e->bulletTemplate = std::string(look.bullet);
      return e;
    }
    case EnemyClass::Mele:
      break;
  }
  auto* e = go->AddComponent<EnemyMele>();
  e->timeDelayAction = look.timeDelayAction;
  return e;
}

// Components are added before the fields that point to them are filled. The same rig name serves
// as object name, animator rig and picture name, so "g1" also leads to "enemy/g1".
GameObject* BuildEnemy(const EnemyLook& look, Transform* parent) {
  const std::string rig(look.name);
  GameObject* go = GameObject::Create(rig, parent);
  go->SetLayer(LayerOrDefault("enemy", look.name));

  // Tween-driven: a kinematic body carries the hit box without gravity or pushes.
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* box = go->AddComponent<engine::BoxCollider>();
  // As a trigger the box reports overlaps without pushing what it touches.
  box->SetIsTrigger(true);
  box->SetSize({look.size.x, look.size.y, 1.f});
  // Raising the centre by half the height makes the box stand on the object's point: g1 is 1.3
  // high, so its centre is at 0.65 and it spans 0 to 1.3.
  box->SetCenter({0.f, look.size.y * 0.5f, 0.f});

  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  sprite->shape = look.shape;
  sprite->color = look.color;
  sprite->size = look.size;
  sprite->sprite = "enemy/" + rig;

  auto* animator = go->AddComponent<engine::Animator>(rig);
  auto* events = go->AddComponent<AnimationEvent>();
  engine::SkeletonAnimation* skeleton = nullptr;
  // Only shooters get a skeleton component; for the others the pointer stays null and is not read,
  // since the one use below is in the ranger branch.
  if (look.kind == EnemyClass::Ranger) skeleton = go->AddComponent<engine::SkeletonAnimation>(rig);

  EnemyBase* enemy = AddBehaviour(go, look);
  auto* flash = go->AddComponent<EnemyHitFlash>();
  // The flash needs both the sprite it tints and the enemy it watches, so it is wired after the
  // behaviour exists.
  flash->sprite = sprite;
  flash->enemyBase = enemy;
  enemy->type = look.type;
  enemy->moveSpeed = look.moveSpeed;
  enemy->coinClaim = look.coinClaim;
  enemy->expClaim = look.expClaim;
  enemy->fxDieTemplate = std::string(names::kFxDeath);
  enemy->animator = animator;
  enemy->animEvent = events;
  enemy->collider = box;
  // Looked up each time an enemy is built, because GameBoot registers the prefabs before it loads
  // UnitData. Without the catalogue or a matching unit, attack and hit points keep the component's
  // own defaults.
  if (UnitData::Exists()) {
    if (const EnemyUnit* unit = UnitData::Instance()->GetDataEnemy(look.type)) {
      enemy->atk = unit->baseDame;
      // Current and maximum hit points are set together, so a new enemy starts at full health.
      enemy->maxHp = enemy->currHp = unit->hp;
    }
  }

  GameObject* fxPoint = GameObject::Create("posFxDie", go->transform());
  // Half the body's height, level with the middle of the hit box, so the death effect appears
  // there and not at the object's point.
  fxPoint->transform()->SetLocalPosition({0.f, look.size.y * 0.5f, 0.f});
  enemy->posFxDie = fxPoint->transform();

  // The cast asks what AddBehaviour really made, so this block and the shield block below apply
  // only to their own kinds.
  if (auto* ranger = dynamic_cast<RangerEnemy*>(enemy)) {
    GameObject* muzzle = GameObject::Create("bulletSpawnPos", go->transform());
    // The muzzle sits at the right edge and 60 percent of the height: for f1, 1.2 by 1, that is
    // (0.6, 0.6).
    muzzle->transform()->SetLocalPosition({look.size.x * 0.5f, look.size.y * 0.6f, 0.f});
    ranger->bulletSpawnPos = muzzle->transform();
    ranger->skeletonAnimation = skeleton;
  }

  if (auto* shielded = dynamic_cast<EnemyMeleShield*>(enemy)) {
    GameObject* shield = GameObject::Create("shield", go->transform());
    // Placed just beyond the body's edge, which is at half the width. For g3, 1.1 by 1.5, that
    // gives (0.66, 0.75), and the shield is 1.35 high.
    shield->transform()->SetLocalPosition({look.size.x * 0.6f, look.size.y * 0.5f, -0.1f});
    auto* shieldSprite = shield->AddComponent<engine::SpriteRenderer>();
    shieldSprite->shape = engine::SpriteShape::Rect;
    shieldSprite->color = {0.75f, 0.8f, 0.9f, 1.f};
    shieldSprite->size = {0.3f, look.size.y * 0.9f};
    shieldSprite->sortingOrder = 1;
    shieldSprite->sprite = "enemy/shield";
    shielded->shield = shield;
    // The shield has an animator and rig of its own, so it can animate apart from the body; a
    // shielded row must therefore name a shieldRig.
    shielded->animatorShield = shield->AddComponent<engine::Animator>(std::string(look.shieldRig));
  }

  GameObject* bar = GameObject::Create("HealthBar", go->transform());
  // The bar follows the drawn head and not the box: g1 has its head at 0.57, so the bar is at
  // 0.77, although the box is 1.3 high.
  bar->transform()->SetLocalPosition({0.f, look.head + 0.2f, 0.f});
  auto* mesh = bar->AddComponent<engine::MeshRenderer>();
  mesh->mesh = "health_bar";
  mesh->material = "health_bar_enemy";
  mesh->size = {look.size.x, 0.12f, 0.01f};
  mesh->color = {0.9f, 0.15f, 0.15f, 1.f};
  // One above the shield's order of 1, so the shield does not cover the bar.
  mesh->sortingOrder = 2;
  auto* healthBar = bar->AddComponent<HealthBarEnemy>();
  healthBar->meshRenderer = mesh;
  healthBar->enemyBase = enemy;
  // The bar holds the name of the floating-number prefab, which RegisterCombatVisualPrefabs
  // registers under the same constant.
  healthBar->atkTextTemplate = std::string(names::kTextFly);
  return go;
}

}  // namespace

// Capturing the row by reference holds because kEnemies has static storage and outlives the
// callbacks; a local table would leave them dangling.
void RegisterEnemyPrefabs() {
  for (const EnemyLook& look : kEnemies)
    engine::Prefabs::Register(std::string(look.name), [&look](Transform* parent) { return BuildEnemy(look, parent); });
}

// A linear search over the eight rows; a type that has no row gives an empty name.
std::string_view EnemyPrefabName(EnemyType type) {
  for (const EnemyLook& look : kEnemies)
    if (look.type == type) return look.name;
  return {};
}
