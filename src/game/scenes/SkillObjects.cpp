/*
 * Puts together two object trees in code and returns the component that drives each one, with its
 * fields already pointing at the parts. Both builders open a BuildScope on the current engine
 * before they create anything, and both add the skill component before the child objects, whose
 * pointers are then stored in it. Parts that should not be seen yet are switched off at the end,
 * once they are complete.
 */
#include "game/scenes/SkillObjects.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/abilities/AtomicBombSkill.h"
#include "game/combat/abilities/SkillShield.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr int kSkillSortingOrder = 30;

// Sets a picture and a plain shape together, the shape being what is drawn when there is no
// picture. The renderer is returned so that a caller can adjust it further, as the plane does with
// its flip.
engine::SpriteRenderer* Shape(GameObject* go, engine::SpriteShape shape, engine::Vector2 size, Color color, int order,
                              const char* picture) {
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = picture;
  sprite->shape = shape;
  sprite->size = size;
  sprite->color = color;
  sprite->sortingOrder = order;
  return sprite;
}

GameObject* Point(const char* name, engine::Transform* parent, Vector3 position) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetPosition(position);
  return go;
}

}  // namespace

SkillShield* BuildSkillShield(engine::Transform* train, float diameter) {
  engine::BuildScope scope(engine::Engine::Current());
  GameObject* go = GameObject::Create("SkillShield", train);
  // A negative index means that no layer has this name; the object then keeps the layer it was
  // created with.
  if (const int layer = engine::LayerMask::NameToLayer("shield"); layer >= 0) go->SetLayer(layer);
  go->AddComponent<engine::Animator>("skill_shield");
  auto* volume = go->AddComponent<engine::SphereCollider>();
  volume->SetIsTrigger(true);
  // The collider takes a radius and the picture a full width: a diameter of 6 gives a radius of 3
  // under a disc 6 wide, so the two edges coincide.
  volume->SetRadius(diameter * 0.5f);
  SkillShield* skill = go->AddComponent<SkillShield>();
  // The picture is a child: the skill object itself stays active to keep listening.
  GameObject* picture = GameObject::Create("shield", go->transform());
  // The bubble's picture is translucent itself; the flat disc drawn without it is not.
  Shape(picture, engine::SpriteShape::Circle, {diameter, diameter}, {0.4f, 0.8f, 1.f, 0.9f}, 15, "skill/shield_bubble");
  picture->SetActive(false);
  skill->shield = picture;
  // There are two switches: turning on this object alone still leaves the bubble hidden, until the
  // picture is turned on as well.
  go->SetActive(false);
  return skill;
}

AtomicBombSkill* BuildAtomicBomb(Vector3 skyStart, Vector3 target, Vector3 skyEnd) {
  engine::BuildScope scope(engine::Engine::Current());
  GameObject* go = GameObject::Create("AtomicBombSkill");
  AtomicBombSkill* skill = go->AddComponent<AtomicBombSkill>();
  engine::Transform* t = go->transform();

  // Five flight points: in, approach, over the target (the drop point), past it, out.
  GameObject* path = GameObject::Create("rootPath", t);
  // The drop point has the target's x and z at the entry height. With skyStart (20, 10, 0), target
  // (0, 0, 0) and skyEnd (-20, 10, 0) it is (0, 10, 0), p1 is (10, 10, 0) and p3 is (-10, 10, 0).
  const Vector3 over{target.x, skyStart.y, target.z};
  Point("p0", path->transform(), skyStart);
  Point("p1", path->transform(), (skyStart + over) * 0.5f);
  Point("p2", path->transform(), over);
  Point("p3", path->transform(), (over + skyEnd) * 0.5f);
  Point("p4", path->transform(), skyEnd);
  skill->rootPath = path->transform();
  // Same spot as p2, so the bomb's fall begins on the plane's path, straight above the target.
  skill->startBomb = Point("startBomb", t, over)->transform();
  skill->targetBomb = Point("targetBomb", t, target)->transform();

  GameObject* plane = Point("plane", t, skyStart);
  // It flies in from the right, over the train, nose first.
  Shape(plane, engine::SpriteShape::Triangle, {3.f, 1.2f}, {0.7f, 0.75f, 0.8f, 1.f}, kSkillSortingOrder, "skill/plane")
      ->flipX = true;
  skill->skeletonAnimation = plane->AddComponent<engine::SkeletonAnimation>("bomb_plane");
  skill->plane = plane;

  GameObject* bomb = Point("bomb", t, over);
  Shape(bomb, engine::SpriteShape::Capsule, {0.5f, 1.f}, {0.2f, 0.2f, 0.2f, 1.f}, kSkillSortingOrder, "skill/bomb");
  skill->bomb = bomb;

  GameObject* explosion = Point("fxBomExplosion", t, target);
  Shape(explosion, engine::SpriteShape::Circle, {12.f, 12.f}, {1.f, 0.55f, 0.1f, 0.7f}, kSkillSortingOrder,
        "fx/explosion");
  skill->fxBomExplosionkeleton = explosion->AddComponent<engine::SkeletonAnimation>("bomb_explosion");
  // Only the explosion is hidden here; the plane and the bomb stay active.
  explosion->SetActive(false);
  return skill;
}
