#include "game/scenes/BossPrefabs.h"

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
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/enemies/AnimationEvent.h"
#include "game/combat/enemies/Boss5.h"
#include "game/combat/enemies/BossBarFill.h"
#include "game/combat/enemies/BossFinal.h"
#include "game/combat/enemies/BossRob.h"
#include "game/combat/enemies/BossStartGame.h"
#include "game/combat/enemies/BossSupper.h"
#include "game/combat/enemies/GunBS1.h"
#include "game/combat/enemies/GunBS2.h"
#include "game/combat/enemies/LaserSkill.h"
#include "game/combat/train/HealthBar.h"
#include "game/data/UnitData.h"
#include "game/scenes/AllyPrefabs.h"
#include "game/scenes/CombatPrefabs.h"
#include "game/util/SpineMaterialPropertyBlock.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace names = CombatPrefabNames;

enum class BossClass { StartGame, Rob, Final };

// How each melee boss looks: bigger than any common enemy, each in its own colours.
struct MeleBossLook {
  EnemyType type;
  std::string_view name;
  BossClass kind;
  engine::SpriteShape shape;
  Color color;
  Vector2 size;
};

constexpr std::array<MeleBossLook, 3> kMeleBosses{{
    {EnemyType::b1, "b1", BossClass::StartGame, engine::SpriteShape::Rect, {0.85f, 0.25f, 0.2f, 1.f}, {2.2f, 2.8f}},
    {EnemyType::b2, "b2", BossClass::Rob, engine::SpriteShape::Capsule, {0.5f, 0.2f, 0.6f, 1.f}, {2.4f, 3.f}},
    {EnemyType::b3, "b3", BossClass::Final, engine::SpriteShape::Diamond, {0.15f, 0.15f, 0.2f, 1.f}, {3.f, 3.6f}},
}};

constexpr Vector2 kGunBossSize{3.2f, 3.4f};
constexpr Color kGunBossColor{0.35f, 0.6f, 0.65f, 1.f};
constexpr Color kBossBarColor{0.95f, 0.75f, 0.1f, 1.f};
constexpr Color kLaserColor{1.f, 0.1f, 0.3f, 0.9f};
// The bosses come from the left of the play area and face the train on their right (+x).
constexpr Vector3 kFacingTrainEuler{0.f, 90.f, 0.f};

int EnemyLayer(std::string_view prefab) {
  const int layer = engine::LayerMask::NameToLayer("enemy");
  if (layer >= 0) return layer;
  engine::Debug::LogError("prefab '{}': physics layer 'enemy' is not defined (layers.json)", prefab);
  return 0;
}

GameObject* Child(const char* name, Transform* parent, Vector3 localPosition) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(localPosition);
  return go;
}

engine::SpriteRenderer* Sprite(GameObject* go, engine::SpriteShape shape, Vector2 size, Color color, int order,
                               std::string sprite = {}) {
  auto* s = go->AddComponent<engine::SpriteRenderer>();
  s->shape = shape;
  s->size = size;
  s->color = color;
  s->sortingOrder = order;
  s->sprite = std::move(sprite);
  return s;
}

// A trigger box on the "enemy" layer, carried by a kinematic body because tweens move it.
engine::BoxCollider* HitBox(GameObject* go, Vector2 size, std::string_view prefab) {
  go->SetLayer(EnemyLayer(prefab));
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({size.x, size.y, 1.f});
  box->SetCenter({0.f, size.y * 0.5f, 0.f});
  return box;
}

// A boss-sized bar with floating numbers; hidden or shown by its owner.
HealthBar* Bar(Transform* parent, Vector3 at, float width) {
  GameObject* go = Child("HealthBar", parent, at);
  auto* mesh = go->AddComponent<engine::MeshRenderer>();
  mesh->mesh = "health_bar";
  mesh->material = "health_bar_boss";
  mesh->size = {width, 0.2f, 0.01f};
  mesh->color = kBossBarColor;
  mesh->sortingOrder = 3;
  auto* bar = go->AddComponent<HealthBar>();
  bar->atkTextTemplate = std::string(names::kTextFly);
  bar->txtPos = go->transform();
  auto* fill = go->AddComponent<BossBarFill>();
  fill->healthBar = bar;
  fill->meshRenderer = mesh;
  return bar;
}

// A short bright blink, so under steady fire a boss pulses with the hits instead of staying white.
SpineMaterialPropertyBlock* Flash(GameObject* go) {
  auto* flash = go->AddComponent<SpineMaterialPropertyBlock>();
  flash->hitColors = {0.8f, 0.8f, 0.8f, 1.f};
  flash->defauldColors = {0.f, 0.f, 0.f, 1.f};
  flash->timeInterval = 0.12f;
  return flash;
}

GameObject* HiddenFx(const char* name, Transform* parent, Vector3 at, Vector2 size, Color color, std::string picture) {
  GameObject* fx = Child(name, parent, at);
  Sprite(fx, engine::SpriteShape::Circle, size, color, 6, std::move(picture));
  fx->SetActive(false);
  return fx;
}

// The catalogue's values until InitEnemy scales them, so a boss placed by hand is not a 100 hp toy.
void CatalogueDefaults(EnemyBase* enemy) {
  if (!UnitData::Exists()) return;
  if (const EnemyUnit* unit = UnitData::Instance()->GetDataEnemy(enemy->type)) {
    enemy->atk = unit->baseDame;
    enemy->maxHp = enemy->currHp = unit->hp;
  }
}

void CommonEnemyParts(EnemyBase* enemy, GameObject* go, engine::BoxCollider* box, Vector2 size) {
  enemy->fxDieTemplate = std::string(names::kFxDeath);
  enemy->animator = go->GetComponent<engine::Animator>();
  enemy->animEvent = go->GetComponent<AnimationEvent>();
  enemy->collider = box;
  enemy->posFxDie = Child("posFxDie", go->transform(), {0.f, size.y * 0.5f, 0.f})->transform();
  CatalogueDefaults(enemy);
}

BossMeleBase* AddMeleBoss(GameObject* go, BossClass kind) {
  switch (kind) {
    case BossClass::StartGame:
      return go->AddComponent<BossStartGame>();
    case BossClass::Rob: {
      auto* rob = go->AddComponent<BossRob>();
      rob->petTemplate = std::string(kPetPrefab);
      return rob;
    }
    case BossClass::Final:
      break;
  }
  return go->AddComponent<BossFinal>();
}

GameObject* BuildMeleBoss(const MeleBossLook& look, Transform* parent) {
  const std::string rig(look.name);
  GameObject* go = GameObject::Create(rig, parent);
  engine::BoxCollider* box = HitBox(go, look.size, look.name);
  Sprite(go, look.shape, look.size, look.color, 1, "boss/" + rig);
  go->AddComponent<engine::Animator>(rig);
  go->AddComponent<AnimationEvent>();

  BossMeleBase* boss = AddMeleBoss(go, look.kind);
  boss->type = look.type;
  CommonEnemyParts(boss, go, box, look.size);
  if (look.kind != BossClass::Final) boss->expDropTemplate = std::string(names::kExpDrop);
  boss->hitChangeColor = Flash(go);
  // Just over the drawn head: the picture stands centred on the boss's point, below its hit box.
  boss->healthBar = Bar(go->transform(), {0.f, look.size.y * 0.5f + 0.25f, 0.f}, look.size.x);

  GameObject* blow = Child("effAttack", go->transform(), {-look.size.x * 0.5f, look.size.y * 0.4f, 0.f});
  auto* fx = blow->AddComponent<engine::ParticleEffect>();
  fx->playOnAwake = false;
  fx->startColor = {1.f, 0.85f, 0.4f, 1.f};
  fx->burstCount = 14;
  boss->effAttack = fx;
  return go;
}

// The weapons ride high on the boss, but the train's gun fires level at its mount's height: each
// weapon's hit box is a column from the boss's feet up to the weapon's top, so a shot aimed at a
// weapon on the ground plane reaches it (as it reaches every other enemy's box). `depth` spans the
// weapon's barrels front to back; `depthCenter` is their middle.
constexpr Vector2 kWeaponSize{1.4f, 0.9f};
constexpr float kWeaponDepth = 1.f;

void WeaponColumn(engine::BoxCollider* box, Vector3 at, Vector2 size, float depth, float depthCenter) {
  const float height = at.y + size.y;
  box->SetSize({size.x, height, depth});
  box->SetCenter({0.f, size.y - height * 0.5f, depthCenter});
}

// One weapon of the gun boss: its own rig, skins, hit box, bar, target marker and wreck effect.
template <class Gun>
Gun* BuildWeapon(const char* name, const char* rig, Transform* parent, Vector3 at, Color color,
                 float depth = kWeaponDepth, float depthCenter = 0.f) {
  GameObject* go = Child(name, parent, at);
  constexpr Vector2 size = kWeaponSize;
  auto* gun = go->AddComponent<Gun>();
  engine::BoxCollider* box = HitBox(go, size, name);
  WeaponColumn(box, at, size, depth, depthCenter);
  gun->coll = box;
  Sprite(go, engine::SpriteShape::Rect, size, color, 2, std::string("boss/") + rig);
  gun->gunAnimator = go->AddComponent<engine::Animator>(rig);
  gun->animEvent = go->AddComponent<AnimationEvent>();
  gun->skeleton = go->AddComponent<engine::SkeletonAnimation>(rig);
  gun->hitChangeColor = Flash(go);
  gun->nameSkinNormal = "normal";
  gun->nameSkinCrash = "crash";
  gun->healthBar = Bar(go->transform(), {0.f, size.y + 0.3f, 0.f}, 1.4f);
  gun->healthBar->gameObject()->SetActive(false);
  GameObject* marker = Child("target", go->transform(), {0.f, size.y * 0.5f, -0.2f});
  Sprite(marker, engine::SpriteShape::Circle, {0.5f, 0.5f}, {1.f, 0.2f, 0.2f, 0.8f}, 4, "ui/crosshair");
  gun->target = marker;
  gun->fxDie =
      HiddenFx("fxDie", go->transform(), {0.f, size.y * 0.5f, 0.f}, {1.2f, 1.2f}, {0.3f, 0.3f, 0.3f, 0.8f}, "fx/smoke");
  return gun;
}

LaserSkill* BuildLaser(const char* name, Transform* parent, Vector3 at) {
  GameObject* go = Child(name, parent, at);
  go->transform()->SetLocalEulerAngles(kFacingTrainEuler);
  auto* line = go->AddComponent<engine::LineRenderer>();
  line->SetPositionCount(2);
  line->SetWidth(0.25f);
  line->SetColor(kLaserColor);
  auto* beam = go->AddComponent<LaserSkill>();
  beam->laser = line;
  beam->vfxHit =
      HiddenFx("vfxHit", go->transform(), {0.f, 0.f, 0.f}, {0.8f, 0.8f}, {1.f, 0.5f, 0.6f, 0.9f}, "fx/spark");
  beam->vfxMuzzle =
      HiddenFx("vfxMuzzle", go->transform(), {0.f, 0.f, 0.f}, {0.5f, 0.5f}, {1.f, 0.8f, 0.8f, 0.9f}, "fx/spark");
  go->SetActive(false);
  return beam;
}

GameObject* BuildGunBoss(Transform* parent) {
  constexpr const char* kName = "b4";
  GameObject* go = GameObject::Create(kName, parent);
  engine::BoxCollider* box = HitBox(go, kGunBossSize, kName);
  Sprite(go, engine::SpriteShape::Rect, kGunBossSize, kGunBossColor, 1, "boss/b4");
  go->AddComponent<engine::Animator>(kName);
  go->AddComponent<AnimationEvent>();

  auto* boss = go->AddComponent<BossSupper>();
  boss->type = EnemyType::b4;
  CommonEnemyParts(boss, go, box, kGunBossSize);
  // One body box: on for the walk-in handover, off again until the laser phase.
  boss->colBoss = box;
  boss->hitChangeColor = Flash(go);
  boss->healthBar = Bar(go->transform(), {0.f, kGunBossSize.y + 0.5f, 0.f}, kGunBossSize.x);

  const float w = kGunBossSize.x;
  constexpr Vector3 kGun1At{-kGunBossSize.x * 0.5f, 1.9f, -0.6f};
  constexpr float kGunLeftZ = 1.2f;
  // The pair of blasters is one weapon: its column spans the right barrel and the left one behind it.
  auto* gun1 = BuildWeapon<GunBS1>("GunBS1", "b4_gun1", go->transform(), kGun1At, {0.55f, 0.55f, 0.6f, 1.f},
                                   kWeaponDepth + kGunLeftZ, kGunLeftZ * 0.5f);
  gun1->bulletTemplate = std::string(names::kBulletBoss);
  gun1->bulletSpawnPos = Child("bulletSpawnPos", gun1->transform(), {0.8f, 0.45f, 0.f})->transform();
  gun1->bulletSpawnPos->SetLocalEulerAngles(kFacingTrainEuler);
  GameObject* left = Child("GunL", gun1->transform(), {0.f, 0.f, kGunLeftZ});
  Sprite(left, engine::SpriteShape::Rect, {1.3f, 0.8f}, {0.5f, 0.5f, 0.55f, 1.f}, 2, "boss/b4_gun1_left");
  gun1->gunL = left->AddComponent<engine::Animator>("b4_gun1_left");
  gun1->skeletonLeft = left->AddComponent<engine::SkeletonAnimation>("b4_gun1_left");
  gun1->hitchangeColor_gun_left = Flash(left);
  gun1->fxDieL =
      HiddenFx("fxDieL", left->transform(), {0.f, 0.4f, 0.f}, {1.1f, 1.1f}, {0.3f, 0.3f, 0.3f, 0.8f}, "fx/smoke");
  gun1->bulletSpawnPos2 = Child("bulletSpawnPos2", left->transform(), {0.8f, 0.4f, 0.f})->transform();
  gun1->bulletSpawnPos2->SetLocalEulerAngles(kFacingTrainEuler);
  boss->gunBS1 = gun1;

  boss->gunBS2 = BuildWeapon<GunBS2>("GunBS2", "b4_gun2", go->transform(), {w * 0.1f, kGunBossSize.y + 0.2f, 0.f},
                                     {0.45f, 0.5f, 0.3f, 1.f});

  // The beams leave the body's side that faces the train.
  boss->laser1 = BuildLaser("Laser1", go->transform(), {w * 0.5f, 1.2f, -0.4f});
  boss->laser2 = BuildLaser("Laser2", go->transform(), {w * 0.5f, 1.2f, 0.4f});
  return go;
}

// The gold mode's boss: a big runner with its own bar and a knife thrown from its hand.
constexpr Vector2 kGoldBossSize{2.4f, 3.f};
constexpr Color kGoldBossColor{0.55f, 0.18f, 0.75f, 1.f};
// The held knife's middle in the picture (the picture stands centred on the boss's point).
constexpr Vector3 kGoldBossKnife{1.05f, 0.6f, 0.f};

GameObject* BuildGoldBoss(Transform* parent) {
  constexpr const char* kName = "b5";
  GameObject* go = GameObject::Create(kName, parent);
  engine::BoxCollider* box = HitBox(go, kGoldBossSize, kName);
  Sprite(go, engine::SpriteShape::Capsule, kGoldBossSize, kGoldBossColor, 1, "boss/b5");
  go->AddComponent<engine::Animator>(kName);
  go->AddComponent<AnimationEvent>();

  auto* boss = go->AddComponent<Boss5>();
  boss->type = EnemyType::b5;
  CommonEnemyParts(boss, go, box, kGoldBossSize);
  boss->timeDelayAction = 2.f;
  boss->moveSpeed = 3.f;
  boss->coinClaim = 3;
  boss->hitChangeColor = Flash(go);
  boss->healthBar = Bar(go->transform(), {0.f, kGoldBossSize.y * 0.5f + 0.25f, 0.f}, kGoldBossSize.x);
  boss->bulletTemplate = std::string(names::kBulletKnife);
  // The knife leaves from the one it holds: its rig's knife slot, in the throwing hand, drawn
  // with the arm as it pulls back and flings.
  boss->bulletSpawnPos = Child("bulletSpawnPos", go->transform(), kGoldBossKnife)->transform();

  GameObject* blow = Child("effAttack", go->transform(), {kGoldBossSize.x * 0.5f, kGoldBossSize.y * 0.4f, 0.f});
  auto* fx = blow->AddComponent<engine::ParticleEffect>();
  fx->playOnAwake = false;
  fx->startColor = {1.f, 0.9f, 0.3f, 1.f};
  fx->burstCount = 14;
  boss->effAttack = fx;
  return go;
}

}  // namespace

void RegisterBossPrefabs() {
  GunBSBase::InstallHooks();
  for (const MeleBossLook& look : kMeleBosses)
    engine::Prefabs::Register(std::string(look.name),
                              [&look](Transform* parent) { return BuildMeleBoss(look, parent); });
  engine::Prefabs::Register("b4", [](Transform* parent) { return BuildGunBoss(parent); });
  engine::Prefabs::Register("b5", [](Transform* parent) { return BuildGoldBoss(parent); });
}

std::string_view BossPrefabName(EnemyType type) {
  for (const MeleBossLook& look : kMeleBosses)
    if (look.type == type) return look.name;
  return type == EnemyType::b4 ? std::string_view("b4") : std::string_view();
}
