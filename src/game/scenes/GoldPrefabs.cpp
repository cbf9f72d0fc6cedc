/*
 * Builds the objects the gold mode creates by prefab name: a banana-cat with its collider,
 * pictures and drop effect, and two coin icons. RegisterGoldPrefabs installs the BananaGold hooks
 * and then registers one builder function per name. The banana-cat builder keeps its own copy of
 * the tuning, so the layout passed in may go away afterwards, and the cats it builds share one
 * Wardrobe.
 */
#include "game/scenes/GoldPrefabs.h"

#include <memory>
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
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/modes/gold/BananaGold.h"
#include "game/scenes/GoldSceneLayout.h"

namespace {

using engine::GameObject;
using engine::Transform;

constexpr engine::Vector2 kBananaSize{1.4f, 1.4f};

GameObject* BuildBananaGold(const GoldSceneLayout::BananaCat& tuning,
                            const std::shared_ptr<BananaGold::Wardrobe>& wardrobe, Transform* parent) {
  GameObject* go = GameObject::Create(std::string(GoldPrefabNames::kBananaGold), parent);
  // On the enemies' layer, so the gun's and the supports' shots reach it.
  const int layer = engine::LayerMask::NameToLayer("enemy");
  // A negative index means the layer is unknown. The cat is still built then, on the layer it was
  // created with, and the log names the file to look in.
  if (layer >= 0)
    go->SetLayer(layer);
  else
    engine::Debug::LogError("prefab 'BananaGold': physics layer 'enemy' is not defined (layers.json)");
  auto* body = go->AddComponent<engine::Rigidbody>();
  // The kinematic body is not moved by forces or gravity, and the trigger box reports overlaps
  // without pushing anything away.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({kBananaSize.x, kBananaSize.y, 1.f});
  // The box is 1.4 high and its centre is raised by half of that, 0.7, so it spans 0 to 1.4 above
  // the object's origin.
  box->SetCenter({0.f, kBananaSize.y * 0.5f, 0.f});

  // A banana costume with the cat's head poking out of its top end. Each picture is named after
  // the rig's slot it shows, so the window draws the outfit and body the cat was dressed in.
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  sprite->shape = engine::SpriteShape::Capsule;
  sprite->color = {1.f, 0.88f, 0.2f, 1.f};
  sprite->size = {kBananaSize.x, kBananaSize.y * 0.6f};
  sprite->sprite = "banana_cat/costume";
  sprite->sortingOrder = 3;
  GameObject* head = GameObject::Create("head", go->transform());
  // The offset works out to 0.49 across and 0.63 up, towards one end of the 1.4 by 0.84 costume;
  // sorting order 4 against the costume's 3 keeps the face in front.
  head->transform()->SetLocalPosition({kBananaSize.x * 0.35f, kBananaSize.y * 0.45f, -0.05f});
  auto* face = head->AddComponent<engine::SpriteRenderer>();
  face->shape = engine::SpriteShape::Circle;
  face->color = {0.95f, 0.6f, 0.25f, 1.f};
  face->size = {kBananaSize.x * 0.45f, kBananaSize.x * 0.45f};
  face->sprite = "banana_cat/body";
  face->sortingOrder = 4;

  auto* cat = go->AddComponent<BananaGold>();
  cat->animator = go->AddComponent<engine::Animator>("banana_cat");
  cat->skeleton = go->AddComponent<engine::SkeletonAnimation>("banana_cat");
  cat->m_collider = box;
  cat->hp = cat->currentHp = tuning.hp;
  cat->timeFly = tuning.timeFly;
  cat->dropSpeed = tuning.dropSpeed;
  cat->moveSpeed = tuning.moveSpeed;
  cat->skinBase = tuning.skinBase;
  cat->skinOutFit = tuning.skinOutFit;
  cat->wardrobe = wardrobe;

  GameObject* dust = GameObject::Create("fxDrop", go->transform());
  auto* fx = dust->AddComponent<engine::ParticleEffect>();
  // Building the prefab must not set off the burst; the cat reaches the effect through fxDrop.
  fx->playOnAwake = false;
  fx->startColor = {0.85f, 0.75f, 0.55f, 1.f};
  fx->burstCount = 10;
  fx->startSpeed = 2.f;
  fx->startLifetime = 0.5f;
  cat->fxDrop = fx;
  return go;
}

GameObject* BuildCoinIcon(std::string_view name, std::string sprite, Transform* parent) {
  GameObject* go = GameObject::Create(std::string(name), parent);
  engine::RectTransform::Ensure(go)->SetSizeDelta({44.f, 44.f});
  auto* image = go->AddComponent<engine::UIImage>();
  image->sprite = std::move(sprite);
  image->raycastTarget = false;
  return go;
}

}  // namespace

void RegisterGoldPrefabs(const GoldSceneLayout& layout) {
  BananaGold::InstallHooks();
  // Registering again makes a new Wardrobe and a fresh copy of the tuning, so nothing carries over
  // from the earlier builder.
  engine::Prefabs::Register(std::string(GoldPrefabNames::kBananaGold),
                            [tuning = layout.bananaCat, wardrobe = std::make_shared<BananaGold::Wardrobe>()](
                                Transform* parent) { return BuildBananaGold(tuning, wardrobe, parent); });
  engine::Prefabs::Register(std::string(GoldPrefabNames::kCoinIconGold), [](Transform* parent) {
    return BuildCoinIcon(GoldPrefabNames::kCoinIconGold, "icon_coin", parent);
  });
  engine::Prefabs::Register(std::string(GoldPrefabNames::kCoinIconCat), [](Transform* parent) {
    return BuildCoinIcon(GoldPrefabNames::kCoinIconCat, "icon_coin_cat", parent);
  });
}
