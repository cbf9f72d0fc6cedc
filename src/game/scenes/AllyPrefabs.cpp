/*
 * Turns rows of a fixed table into prefab builders, so that a support character or the pet is
 * assembled from parts whenever its builder runs. RegisterAllyPrefabs hands the builders to
 * engine::Prefabs under their names. BuildSupport puts the shared parts on a root object, lets the
 * type choose the behaviour class, then hangs a muzzle below it and, for Support3, a flame volume
 * below the muzzle. SupportPrefabName reads the same table, so a name it returns is one that was
 * registered.
 */
#include "game/scenes/AllyPrefabs.h"

#include <array>
#include <string>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/allies/FlameThrower.h"
#include "game/combat/allies/PetBase.h"
#include "game/combat/allies/Support2.h"
#include "game/combat/allies/Support3.h"
#include "game/combat/allies/SupportMain.h"
#include "game/scenes/CombatPrefabs.h"

namespace {

using engine::GameObject;
using engine::Transform;

// The string views own no text, so whatever a row names must outlive the table. An empty bullet
// gives the component an empty bulletTemplate.
struct SupportLook {
  SupportType type;
  std::string_view prefab;
  std::string_view rig;
  engine::SpriteShape shape;
  engine::Color color;
  float reachRadius;  // the support's reach volume; 0 = none (the main gunner picks no targets)
  std::string_view bullet;
};

namespace names = CombatPrefabNames;

// clang-format off
constexpr std::array<SupportLook, 4> kSupports{{
    // type               prefab            rig       shape                          colour                      reach  bullet
    {SupportType::Type_1, "Support_Type_1", "Type_1", engine::SpriteShape::Capsule,  {0.2f, 0.45f, 0.95f, 1.f},  16.f,  names::kBulletSupport},
    {SupportType::Type_2, "Support_Type_2", "Type_2", engine::SpriteShape::Rect,     {0.15f, 0.3f, 0.7f, 1.f},   18.f,  names::kBulletShell},
    {SupportType::Type_3, "Support_Type_3", "Type_3", engine::SpriteShape::Diamond,  {0.95f, 0.4f, 0.1f, 1.f},   12.f,  ""},
    {SupportType::Main,   "Support_Main",   "Main",   engine::SpriteShape::Circle,   {0.95f, 0.85f, 0.3f, 1.f},  0.f,   ""},
}};
// clang-format on

int SupportLayer(std::string_view prefab) {
  const int layer = engine::LayerMask::NameToLayer("support");
  if (layer >= 0) return layer;
  // A negative index means the name is unknown. The prefab is still built, on layer 0, and the log
  // says which one was affected.
  engine::Debug::LogError("prefab '{}': physics layer 'support' is not defined (layers.json)", prefab);
  return 0;
}

// The effect waits until something plays it. The looping flag also picks the tuning: at constant
// speed a looping particle travels 8 * 0.4 = 3.2 units, a one-shot particle 2 * 0.6 = 1.2.
engine::ParticleEffect* AddEffect(Transform* parent, const char* name, engine::Color color, bool looping) {
  GameObject* go = GameObject::Create(name, parent);
  auto* fx = go->AddComponent<engine::ParticleEffect>();
  fx->playOnAwake = false;
  fx->looping = looping;
  fx->startColor = color;
  fx->burstCount = looping ? 6 : 12;
  fx->startSpeed = looping ? 8.f : 2.f;
  fx->startLifetime = looping ? 0.4f : 0.6f;
  if (looping) fx->shape = engine::ParticleEffect::EmitShape::Cone;
  return fx;
}

// Type_1 leaves the switch to reach the plain SupportBase below, which also serves a value without
// a case, so the result is a component for any input.
SupportBase* AddSupport(GameObject* go, SupportType type) {
  switch (type) {
    case SupportType::Type_2:
      return go->AddComponent<Support2>();
    case SupportType::Type_3:
      return go->AddComponent<Support3>();
    case SupportType::Main:
      return go->AddComponent<SupportMain>();
    case SupportType::Type_1:
      break;
  }
  return go->AddComponent<SupportBase>();
}

GameObject* BuildSupport(const SupportLook& look, Transform* parent) {
  GameObject* go = GameObject::Create(std::string(look.prefab), parent);
  const int layer = SupportLayer(look.prefab);
  go->SetLayer(layer);

  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  sprite->shape = look.shape;
  sprite->color = look.color;
  sprite->size = {0.7f, 1.1f};
  sprite->sprite = "support/" + std::string(look.rig);
  sprite->sortingOrder = 3;
  auto* skeleton = go->AddComponent<engine::SkeletonAnimation>(std::string(look.rig));

  // Support_Main has radius 0 and so gets no sphere at all, rather than one of zero size.
  if (look.reachRadius > 0.f) {
    auto* reach = go->AddComponent<engine::SphereCollider>();
    reach->SetIsTrigger(true);
    reach->SetRadius(look.reachRadius);
  }

  SupportBase* support = AddSupport(go, look.type);
  support->supportType = look.type;
  support->skeletonAnimation = skeleton;
  support->bulletTemplate = std::string(look.bullet);
  support->fxAppear = AddEffect(go->transform(), "fxAppear", {1.f, 1.f, 0.8f, 1.f}, false);

  GameObject* muzzle = GameObject::Create("bulletSpawnPos", go->transform());
  muzzle->transform()->SetLocalPosition({-0.5f, 0.6f, 0.f});
  support->bulletSpawnPos = muzzle->transform();

  // The cast tests the class AddSupport really made, so the flame parts follow that choice.
  // Hanging them under the muzzle makes them move and turn with it.
  if (auto* flamer = dynamic_cast<Support3*>(support)) {
    GameObject* flame = GameObject::Create("flameThrower", muzzle->transform());
    flame->SetLayer(layer);
    auto* volume = flame->AddComponent<engine::BoxCollider>();
    volume->SetIsTrigger(true);
    // The flame reaches forward along the object's +Z, which Shoot turns toward the target.
    volume->SetSize({1.5f, 1.5f, 6.f});
    // Half the length of 6, so the box runs from z = 0 at the muzzle to z = 6; centred on 0 it
    // would reach 3 units behind.
    volume->SetCenter({0.f, 0.f, 3.f});
    flamer->flameThrower = flame->AddComponent<FlameThrower>();
    flamer->flamethrowerFx = AddEffect(flame->transform(), "flamethrowerFx", {1.f, 0.5f, 0.1f, 1.f}, true);
  }
  return go;
}

// Unlike a support, the pet is given no collider, layer or effect here.
GameObject* BuildPet(Transform* parent) {
  GameObject* go = GameObject::Create(std::string(kPetPrefab), parent);
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  sprite->shape = engine::SpriteShape::Circle;
  sprite->color = {1.f, 0.75f, 0.85f, 1.f};
  sprite->size = {0.6f, 0.5f};
  sprite->sprite = "pet";
  sprite->sortingOrder = 3;
  auto* pet = go->AddComponent<PetBase>();
  pet->skeletonAnimation = go->AddComponent<engine::SkeletonAnimation>("pet");
  return go;
}

}  // namespace

// The builders keep references to table rows and run after this function has returned. That works
// because kSupports lives as long as the program; a local table would leave them dangling.
void RegisterAllyPrefabs() {
  for (const SupportLook& look : kSupports)
    engine::Prefabs::Register(std::string(look.prefab),
                              [&look](Transform* parent) { return BuildSupport(look, parent); });
  engine::Prefabs::Register(std::string(kPetPrefab), [](Transform* parent) { return BuildPet(parent); });
}

std::string_view SupportPrefabName(SupportType type) {
  for (const SupportLook& look : kSupports)
    if (look.type == type) return look.prefab;
  // A type without a row gives an empty view, so callers can test for it.
  return {};
}
