#pragma once
// The physics step: owns every collider and rigid body of one engine, moves the bodies, finds
// which colliders overlap and sends OnTriggerEnter/Stay/Exit. Reads the layer table of
// LayerMask. Runs first in the FixedStep slot, after every FixedUpdate of the step.
//
// Contact rules:
// - A pair reports when at least one of the two colliders is a trigger, both are enabled on
//   active objects, their layers may touch, and they are not parts of one object or one body.
//   No rigid body is needed: the game's trains, supports, enemies and gates are moved by tweens
//   and carry none, and their trigger contacts (support reach, flame, gates) must still report.
// - Enter on the first step of an overlap, Stay on each later step, Exit on the step they part.
// - Disabling a collider, deactivating or destroying its object ends its contacts at once with
//   Exit, even while time is stopped, since the game ended the contact itself (re-enabling
//   inside a trigger gives a fresh Enter on the next step). Inside a callback that Exit is
//   queued and sent before the step ends. Nothing else fires at time scale 0: no step runs.
// - Each message goes to every behaviour of the collider's object, enabled or not, and to the
//   object of its rigid body when that is a parent. A behaviour being destroyed gets no Enter or
//   Stay but does get the Exit of a contact it entered; an Exit only follows an Enter that was
//   sent, and nothing ever names or reaches an object already released.
// - Callbacks may disable, destroy, despawn or spawn colliders: the pair set is never changed
//   while it is walked; messages already queued for a pair that ended are dropped.

#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/BroadphaseGrid.h"
#include "engine/physics/ContactGeometry.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Behaviour;
class Collider;
class Engine;
class GameObject;
class Rigidbody;
class SphereCollider;
class Transform;

class PhysicsWorld final : public EngineSystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  int Order() const override { return Place(FixedStepOrder::Physics); }
  void FixedStep(float fixedDeltaTime) override;

  const Vector3& gravity() const { return gravity_; }
  void SetGravity(const Vector3& gravity) { gravity_ = gravity; }
  void SetBroadphaseCellSize(float size) { grid_.SetCellSize(size); }
  float broadphaseCellSize() const { return grid_.cellSize(); }

  // Nearest collider the ray enters within maxDistance on the layers of layerMask, against the
  // colliders' current transforms. Rays starting inside a collider do not hit it.
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit, int layerMask,
               QueryTriggerInteraction triggers) const;

  // Contacts as of the latest step (or as ended since), for tools and tests.
  size_t contactCount() const { return contacts_.size() - endedContacts_; }
  bool AreTouching(const Collider* a, const Collider* b) const;
  size_t colliderCount() const { return active_.size(); }

 private:
  friend class Collider;
  friend class Rigidbody;

  enum class Phase : uint8_t { Enter, Stay, Exit };
  struct Slot {
    Collider* collider = nullptr;
    const SphereCollider* sphere = nullptr;  // the same collider when it is a sphere, as bullets are
    GameObject* object = nullptr;            // the collider's, fixed for its life
    Transform* transform = nullptr;
    int32_t active = -1;                // index in active_, -1 while out of the world
    uint32_t contacts = 0;              // live contacts involving this collider
    uint32_t firstContact = kNoContact;  // its first entry in contacts_, the rest linked in key order
    Ref<Rigidbody> body;                // cached attached body
    const GameObject* group = nullptr;  // the body's object, or its own: parts of one never touch
    Transform* seenParent = nullptr;
    uint32_t bodyVersion = 0;
    bool layerWarned = false;
  };
  struct Proxy {
    uint32_t slot;
    uint32_t layerBit;  // 0 for a layer outside 0..31: touches nothing
    uint32_t collideMask;
    bool trigger;
    const GameObject* group;
  };
  static constexpr uint32_t kNoContact = UINT32_MAX;
  struct Contact {
    uint64_t key;
    // The next entries of the same low and high slot: a collider leaving ends its own contacts
    // without a walk over everyone's.
    uint32_t nextOfLow = kNoContact;
    uint32_t nextOfHigh = kNoContact;
    bool announced = false;  // its Enter was sent, so it owes an Exit
    // Ended between steps or by a callback: it sends nothing more, and the next step drops it.
    // Kept in place so the entries' indices hold until then.
    bool ended = false;
  };
  struct Event {
    uint64_t key;
    Ref<Collider> a, b;
    uint32_t contact;  // Enter and Stay: the entry in contacts_
    Phase phase;
  };

  void Register(Collider* collider);
  void Unregister(Collider* collider);
  void Activate(Collider* collider);
  void Deactivate(Collider* collider);
  void Register(Rigidbody* body);
  void Unregister(Rigidbody* body);
  void StartMoving(Rigidbody* body);
  void StopMoving(Rigidbody* body);

  static uint64_t Key(uint32_t a, uint32_t b);
  void IntegrateBodies(float dt);
  void Gather();
  void Merge();
  void LinkContacts();
  void EndContactsOf(uint32_t slot);
  // The behaviours of a collider's object that hear contact messages, found once and kept until
  // the object's components change: the walk over every component, most of which hear nothing,
  // is left to objects with more of them than fit.
  struct Receivers {
    static constexpr size_t kInPlace = 4;
    bool found = false;
    uint8_t count = 0;  // kInPlace + 1 for more than fit
    uint8_t hooks = 0;  // every message any of them hears
    uint32_t version = 0;
    Behaviour* behaviour[kInPlace] = {};
    uint8_t hooksOf[kInPlace] = {};
    uint16_t index[kInPlace] = {};  // among the object's components
  };

  void Drain();
  void Deliver(const Event& event);
  // Whether the collider in `slot` and its object surely hear nothing of this message.
  bool HearsNothing(uint32_t slot, const Collider* self, uint8_t hook);
  void SendTo(uint32_t slot, Collider* self, const Ref<Collider>& other, Phase phase);
  void SendToOwnObject(uint32_t slot, GameObject* go, const Ref<Collider>& other, Phase phase);
  static void FindReceivers(Receivers& receivers, const GameObject& go);
  // From the component at `from` on, each behaviour that hears the message.
  void SendToObject(GameObject* target, const Ref<Collider>& other, Phase phase, size_t from);
  const Slot* SlotOf(const Collider* collider) const;

  Vector3 gravity_{0.f, -9.81f, 0.f};
  BroadphaseGrid grid_;

  std::vector<Slot> slots_;
  std::vector<Receivers> receivers_;  // parallel to slots_, apart: the step's walks skip them
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> active_;
  std::vector<Rigidbody*> bodies_;
  uint32_t bodyVersion_ = 1;
  // The enabled bodies, the ones a step moves: a pool's idle instances keep their bodies.
  std::vector<Rigidbody*> moving_;

  // Rebuilt each step, parallel to active_.
  std::vector<WorldShape> shapes_;
  std::vector<Aabb> boxes_;
  std::vector<Proxy> proxies_;
  std::vector<uint8_t> classes_;
  std::vector<uint64_t> queryMasks_;
  // Per layer and trigger flag (layer * 2 + trigger), what a collider brings to the step;
  // entry kLayerCount * 2 for a layer out of range.
  struct LayerTerms {
    uint32_t layerBit;
    uint32_t collideMask;
    uint8_t gridClass;
    uint64_t queryMask;
  };
  LayerTerms layerTerms_[65] = {};

  std::vector<uint64_t> found_;
  std::vector<Contact> contacts_;  // sorted by key
  size_t endedContacts_ = 0;       // entries of contacts_ marked ended
  std::vector<Contact> nextContacts_;
  std::vector<Event> events_;
  bool draining_ = false;
};

}  // namespace engine
