#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/FreeSlots.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Engine&) {
  // Room for a busy fight's contacts from the start, so a step that reaches a new peak of them
  // does not allocate mid-fight; crowds beyond it grow the lists once.
  constexpr size_t kContactRoom = 512;
  found_.reserve(kContactRoom);
  contacts_.reserve(kContactRoom);
  nextContacts_.reserve(kContactRoom);
  events_.reserve(kContactRoom);
}

PhysicsWorld::~PhysicsWorld() {
  // The engine releases every object before its systems; anything left must not call back.
  for (Slot& s : slots_)
    if (s.collider) s.collider->world_ = nullptr;
  for (Rigidbody* b : bodies_) b->world_ = nullptr;
}

uint64_t PhysicsWorld::Key(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

// ---------------------------------------------------------------------------------------------
// Membership

void PhysicsWorld::Register(Collider* collider) {
  const uint32_t slot = TakeSlot(slots_, freeSlots_);
  slots_[slot] = Slot{};
  receivers_.resize(slots_.size());
  receivers_[slot] = Receivers{};
  slots_[slot].collider = collider;
  slots_[slot].sphere = dynamic_cast<const SphereCollider*>(collider);
  slots_[slot].object = collider->gameObject();
  slots_[slot].transform = collider->transform();
  collider->slot_ = slot;
}

void PhysicsWorld::Unregister(Collider* collider) {
  Deactivate(collider);
  slots_[collider->slot_] = Slot{};
  freeSlots_.push_back(collider->slot_);
}

void PhysicsWorld::Activate(Collider* collider) {
  Slot& s = slots_[collider->slot_];
  if (s.active >= 0) return;
  s.active = static_cast<int32_t>(active_.size());
  s.bodyVersion = 0;  // resolve its body on the next step
  active_.push_back(collider->slot_);
}

void PhysicsWorld::Deactivate(Collider* collider) {
  uint32_t slot = collider->slot_;
  Slot& s = slots_[slot];
  if (s.active < 0) return;
  uint32_t last = active_.back();
  active_[s.active] = last;
  slots_[last].active = s.active;
  active_.pop_back();
  s.active = -1;
  if (s.contacts == 0) return;
  EndContactsOf(slot);
  Drain();
}

void PhysicsWorld::Register(Rigidbody* body) {
  body->index_ = bodies_.size();
  bodies_.push_back(body);
  ++bodyVersion_;
}

void PhysicsWorld::Unregister(Rigidbody* body) {
  size_t i = body->index_;
  if (i >= bodies_.size() || bodies_[i] != body) return;
  bodies_[i] = bodies_.back();
  bodies_[i]->index_ = i;
  bodies_.pop_back();
  ++bodyVersion_;
}

void PhysicsWorld::StartMoving(Rigidbody* body) {
  if (body->movingAt_ != Rigidbody::kNotMoving) return;
  body->movingAt_ = moving_.size();
  moving_.push_back(body);
}

void PhysicsWorld::StopMoving(Rigidbody* body) {
  const size_t i = body->movingAt_;
  if (i >= moving_.size() || moving_[i] != body) return;
  moving_[i] = moving_.back();
  moving_[i]->movingAt_ = i;
  moving_.pop_back();
  body->movingAt_ = Rigidbody::kNotMoving;
}

const PhysicsWorld::Slot* PhysicsWorld::SlotOf(const Collider* collider) const {
  if (!collider || collider->world_ != this || collider->slot_ >= slots_.size()) return nullptr;
  const Slot& s = slots_[collider->slot_];
  return s.collider == collider ? &s : nullptr;
}

bool PhysicsWorld::AreTouching(const Collider* a, const Collider* b) const {
  if (!SlotOf(a) || !SlotOf(b)) return false;
  uint64_t key = Key(a->slot_, b->slot_);
  auto it =
      std::lower_bound(contacts_.begin(), contacts_.end(), key, [](const Contact& c, uint64_t k) { return c.key < k; });
  return it != contacts_.end() && it->key == key && !it->ended;
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
  IntegrateBodies(fixedDeltaTime);
  Gather();
  found_.clear();
  const Proxy* proxies = proxies_.data();
  const WorldShape* shapes = shapes_.data();
  grid_.FindPairs(
      boxes_.data(), classes_.data(), queryMasks_.data(), static_cast<uint32_t>(proxies_.size()),
      [proxies](uint32_t i, uint32_t j) {
        const Proxy& a = proxies[i];
        const Proxy& b = proxies[j];
        return (a.trigger || b.trigger) && (a.collideMask & b.layerBit) != 0 && a.group != b.group;
      },
      [this, proxies, shapes](uint32_t i, uint32_t j) {
        if (ContactGeometry::Overlap(shapes[i], shapes[j])) found_.push_back(Key(proxies[i].slot, proxies[j].slot));
      });
  std::sort(found_.begin(), found_.end());
  Merge();
  Drain();
}

void PhysicsWorld::IntegrateBodies(float dt) {
  for (Rigidbody* body : moving_) {
    if (body->isKinematic_ || !body->isActiveAndEnabled()) continue;
    if (body->useGravity_) body->velocity_ += gravity_ * dt;
    Transform* t = body->transform();
    if (t->parent())
      t->SetPosition(t->position() + body->velocity_ * dt);
    else
      t->SetLocalPosition(t->localPosition() + body->velocity_ * dt);
  }
}

namespace {
// Bit k of a 32-bit mask moved to bit 2k of a 64-bit one.
uint64_t SpreadBits(uint32_t m) {
  uint64_t x = m;
  x = (x | x << 16) & 0x0000FFFF0000FFFFull;
  x = (x | x << 8) & 0x00FF00FF00FF00FFull;
  x = (x | x << 4) & 0x0F0F0F0F0F0F0F0Full;
  x = (x | x << 2) & 0x3333333333333333ull;
  x = (x | x << 1) & 0x5555555555555555ull;
  return x;
}
}  // namespace

void PhysicsWorld::Gather() {
  const uint32_t* masks = LayerMask::CollisionMasks();
  for (int layer = 0; layer < LayerMask::kLayerCount; ++layer)
    for (int trigger = 0; trigger < 2; ++trigger) {
      // Grid class = layer and trigger flag: a solid collider only looks for triggers on the
      // layers it touches, a trigger for anything on them.
      const uint64_t spread = SpreadBits(masks[layer]);
      layerTerms_[layer * 2 + trigger] = {1u << layer, masks[layer], static_cast<uint8_t>(layer * 2 + trigger),
                                          spread << 1 | (trigger ? spread : 0u)};
    }
  layerTerms_[LayerMask::kLayerCount * 2] = {0u, 0u, 0, 0u};
  size_t n = active_.size();
  shapes_.resize(n);
  boxes_.resize(n);
  proxies_.resize(n);
  classes_.resize(n);
  queryMasks_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    uint32_t slot = active_[i];
    Slot& s = slots_[slot];
    Collider* c = s.collider;
    GameObject* go = s.object;
    Transform* parent = s.transform->parent();
    if (s.bodyVersion != bodyVersion_ || s.seenParent != parent) {
      Rigidbody* body = c->attachedRigidbody();
      s.body = body;
      s.group = body ? body->gameObject() : go;
      s.bodyVersion = bodyVersion_;
      s.seenParent = parent;
    }
    int layer = go->layer();
    bool layerOk = layer >= 0 && layer < LayerMask::kLayerCount;
    if (!layerOk && !s.layerWarned) {
      Debug::LogWarning("collider on \"{}\" has layer {}, outside 0..{}: it touches nothing", go->name(), layer,
                        LayerMask::kLayerCount - 1);
      s.layerWarned = true;
    }
    const WorldPose pose = ContactGeometry::PoseOf(*s.transform);
    WorldShape& shape = shapes_[i];
    shape = s.sphere ? ContactGeometry::Sphere(pose, s.sphere->center(), s.sphere->radius()) : c->ShapeAt(pose);
    boxes_[i] = ContactGeometry::BoundsOf(shape);
    const bool trigger = c->isTrigger();
    const LayerTerms& terms = layerTerms_[layerOk ? layer * 2 + (trigger ? 1 : 0) : LayerMask::kLayerCount * 2];
    proxies_[i] = Proxy{slot, terms.layerBit, terms.collideMask, trigger, s.group};
    classes_[i] = terms.gridClass;
    queryMasks_[i] = terms.queryMask;
  }
}

void PhysicsWorld::Merge() {
  nextContacts_.clear();
  size_t i = 0, j = 0;
  auto refOf = [this](uint32_t slot) { return Ref<Collider>(slots_[slot].collider); };
  auto lo = [](uint64_t key) { return static_cast<uint32_t>(key >> 32); };
  auto hi = [](uint64_t key) { return static_cast<uint32_t>(key); };
  // Every slot of the old list loses its links; the new list's are made below.
  for (const Contact& c : contacts_) {
    slots_[lo(c.key)].firstContact = kNoContact;
    slots_[hi(c.key)].firstContact = kNoContact;
  }
  while (i < contacts_.size() || j < found_.size()) {
    if (i < contacts_.size() && contacts_[i].ended) {
      ++i;  // already ended and announced as such; met again, it enters anew
    } else if (j == found_.size() || (i < contacts_.size() && contacts_[i].key < found_[j])) {
      const Contact& ended = contacts_[i++];
      --slots_[lo(ended.key)].contacts;
      --slots_[hi(ended.key)].contacts;
      if (ended.announced)
        events_.push_back({ended.key, refOf(lo(ended.key)), refOf(hi(ended.key)), kNoContact, Phase::Exit});
    } else if (i == contacts_.size() || found_[j] < contacts_[i].key) {
      uint64_t key = found_[j++];
      ++slots_[lo(key)].contacts;
      ++slots_[hi(key)].contacts;
      events_.push_back({key, refOf(lo(key)), refOf(hi(key)), static_cast<uint32_t>(nextContacts_.size()), Phase::Enter});
      nextContacts_.push_back({.key = key});
    } else {
      uint64_t key = found_[j++];
      events_.push_back({key, refOf(lo(key)), refOf(hi(key)), static_cast<uint32_t>(nextContacts_.size()), Phase::Stay});
      nextContacts_.push_back({.key = key, .announced = contacts_[i++].announced});
    }
  }
  contacts_.swap(nextContacts_);
  endedContacts_ = 0;
  LinkContacts();
}

void PhysicsWorld::LinkContacts() {
  // From the back, each entry put in front: every slot's list comes out in key order, the order
  // its Exits go out in when it leaves.
  for (size_t k = contacts_.size(); k-- > 0;) {
    Contact& c = contacts_[k];
    Slot& low = slots_[static_cast<uint32_t>(c.key >> 32)];
    Slot& high = slots_[static_cast<uint32_t>(c.key)];
    c.nextOfLow = low.firstContact;
    c.nextOfHigh = high.firstContact;
    low.firstContact = high.firstContact = static_cast<uint32_t>(k);
  }
}

void PhysicsWorld::EndContactsOf(uint32_t slot) {
  for (uint32_t k = slots_[slot].firstContact; k != kNoContact;) {
    Contact& c = contacts_[k];
    const uint32_t a = static_cast<uint32_t>(c.key >> 32), b = static_cast<uint32_t>(c.key);
    k = a == slot ? c.nextOfLow : c.nextOfHigh;
    if (c.ended) continue;
    c.ended = true;
    ++endedContacts_;
    --slots_[a].contacts;
    --slots_[b].contacts;
    if (c.announced) events_.push_back({c.key, slots_[a].collider, slots_[b].collider, kNoContact, Phase::Exit});
  }
}

// ---------------------------------------------------------------------------------------------
// Messages

void PhysicsWorld::Drain() {
  if (draining_) return;  // the outer drain sends what was queued
  draining_ = true;
  struct Reset {
    PhysicsWorld& w;
    ~Reset() {
      w.events_.clear();
      w.draining_ = false;
    }
  } reset{*this};
  // Index loop: callbacks append Exits of the contacts they end.
  for (size_t i = 0; i < events_.size(); ++i) {
    Event event = events_[i];
    Deliver(event);
  }
}

namespace {
void Call(Behaviour* behaviour, uint8_t phase, Collider* other) {
  switch (phase) {
    case Behaviour::kEnterHook:
      behaviour->OnTriggerEnter(other);
      break;
    case Behaviour::kStayHook:
      behaviour->OnTriggerStay(other);
      break;
    default:
      behaviour->OnTriggerExit(other);
      break;
  }
}
uint8_t HookOf(uint8_t phase) { return static_cast<uint8_t>(1u << phase); }
}  // namespace

void PhysicsWorld::Deliver(const Event& event) {
  Collider* a = event.a.Get();
  Collider* b = event.b.Get();
  if (!a || !b) return;
  if (event.phase != Phase::Exit) {
    Contact& contact = contacts_[event.contact];
    if (contact.ended || contact.key != event.key) return;  // ended by an earlier callback
    contact.announced = true;
  }
  const uint32_t low = static_cast<uint32_t>(event.key >> 32), high = static_cast<uint32_t>(event.key);
  // Most Stays of a crowd (enemies standing in each other) reach no one: settle that at once.
  const uint8_t hook = HookOf(static_cast<uint8_t>(event.phase));
  if (HearsNothing(low, a, hook) && HearsNothing(high, b, hook)) return;
  SendTo(low, a, event.b, event.phase);
  if (Collider* again = event.b.Get(); again && event.a.Get()) SendTo(high, again, event.a, event.phase);
}


bool PhysicsWorld::HearsNothing(uint32_t slot, const Collider* self, uint8_t hook) {
  const Slot& s = slots_[slot];
  // A collider out of the world, or with its body on another object: SendTo looks at it whole.
  if (s.collider != self || s.group != s.object) return false;
  Receivers& known = receivers_[slot];
  if (!known.found || known.version != s.object->componentsVersion()) FindReceivers(known, *s.object);
  return !(known.hooks & hook);
}

void PhysicsWorld::SendTo(uint32_t slot, Collider* self, const Ref<Collider>& other, Phase phase) {
  const Slot& s = slots_[slot];
  // A collider that left the world since its message was queued: its object alone hears it.
  if (s.collider != self) return SendToObject(self->gameObject(), other, phase, 0);
  GameObject* own = s.object;
  Ref<GameObject> bodyObject;
  if (s.group != own)
    if (Rigidbody* body = s.body.Get(); body && body->gameObject() != own) bodyObject = body->gameObject();
  SendToOwnObject(slot, own, other, phase);
  if (GameObject* extra = bodyObject.Get()) SendToObject(extra, other, phase, 0);
}

void PhysicsWorld::SendToOwnObject(uint32_t slot, GameObject* go, const Ref<Collider>& other, Phase phase) {
  Receivers& known = receivers_[slot];
  if (!known.found || known.version != go->componentsVersion()) FindReceivers(known, *go);
  const uint8_t hook = HookOf(static_cast<uint8_t>(phase));
  if (!(known.hooks & hook)) return;
  if (known.count > Receivers::kInPlace) return SendToObject(go, other, phase, 0);
  // A copy: a callback may add colliders, and with them places in receivers_.
  const Receivers r = known;
  Ref<GameObject> targetRef(go);
  Collider* o = other.Get();
  if (!o) return;
  for (size_t k = 0; k < r.count; ++k) {
    Behaviour* behaviour = r.behaviour[k];
    if (!(r.hooksOf[k] & hook) || (phase != Phase::Exit && behaviour->isBeingDestroyed())) continue;
    Call(behaviour, hook, o);
    go = targetRef.Get();
    o = other.Get();
    if (!go || !o) return;
    // Components added or removed by the callback: the rest are found afresh.
    if (go->componentsVersion() != r.version) return SendToObject(go, other, phase, r.index[k] + 1u);
  }
}

void PhysicsWorld::FindReceivers(Receivers& receivers, const GameObject& go) {
  receivers.found = true;
  receivers.version = go.componentsVersion();
  receivers.count = 0;
  receivers.hooks = 0;
  const auto& components = go.components();
  for (size_t i = 0; i < components.size(); ++i) {
    Behaviour* behaviour = components[i]->AsBehaviour();
    const uint8_t hooks = behaviour ? behaviour->contactHooks() : uint8_t{0};
    if (!hooks) continue;
    receivers.hooks |= hooks;
    if (receivers.count < Receivers::kInPlace && i <= UINT16_MAX) {
      receivers.behaviour[receivers.count] = behaviour;
      receivers.hooksOf[receivers.count] = hooks;
      receivers.index[receivers.count++] = static_cast<uint16_t>(i);
    } else {
      receivers.count = Receivers::kInPlace + 1;  // too many to keep: walk them all
    }
  }
}

void PhysicsWorld::SendToObject(GameObject* target, const Ref<Collider>& other, Phase phase, size_t from) {
  const uint8_t hook = HookOf(static_cast<uint8_t>(phase));
  Ref<GameObject> targetRef(target);
  GameObject* go = target;
  Collider* o = other.Get();
  // Index loop with fresh lookups after each call: a callback may add components or release
  // either object.
  for (size_t i = from;; ++i) {
    if (!go || !o || i >= go->components().size()) return;
    Behaviour* behaviour = go->components()[i]->AsBehaviour();
    // Something being destroyed hears no new contact, but still hears the end of one it knew.
    if (!behaviour || !(behaviour->contactHooks() & hook) || (phase != Phase::Exit && behaviour->isBeingDestroyed()))
      continue;
    Call(behaviour, hook, o);
    go = targetRef.Get();
    o = other.Get();
  }
}

// ---------------------------------------------------------------------------------------------
// Casts

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                           int layerMask, QueryTriggerInteraction triggers) const {
  float length = glm::length(direction);
  if (!(length > 1e-6f) || !(maxDistance > 0.f) || !std::isfinite(length)) return false;
  Vector3 unit = direction / length;
  // A straight walk over the live colliders: casts are few per frame (the boss lasers), the
  // layer test rejects most colliders at once, and the shapes are read from the transforms as
  // they are now rather than as of the last step.
  uint32_t mask = static_cast<uint32_t>(layerMask);
  float best = maxDistance;
  bool found = false;
  for (uint32_t slot : active_) {
    const Slot& s = slots_[slot];
    Collider* c = s.collider;
    int layer = s.object->layer();
    if (layer < 0 || layer >= LayerMask::kLayerCount || !(mask >> layer & 1u)) continue;
    if (triggers == QueryTriggerInteraction::Ignore && c->isTrigger()) continue;
    float distance;
    Vector3 normal;
    if (!ContactGeometry::RayEnter(c->ShapeAt(ContactGeometry::PoseOf(*s.transform)), origin, unit, best, distance,
                                   normal))
      continue;
    if (found && distance >= best) continue;
    found = true;
    best = distance;
    hit.collider = c;
    hit.distance = distance;
    hit.point = origin + unit * distance;
    hit.normal = normal;
  }
  return found;
}

}  // namespace engine
