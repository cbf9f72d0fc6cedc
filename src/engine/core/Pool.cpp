#include "engine/core/Pool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

namespace engine {

namespace {
// Capacity for at least `count`, doubling so that a pool growing one instance at a time
// reallocates rarely.
void Room(std::vector<GameObject*>& list, size_t count) {
  if (list.capacity() < count) list.reserve(std::max(count, list.capacity() * 2));
}

void EraseUnordered(std::vector<GameObject*>& list, GameObject* go) {
  auto it = std::find(list.begin(), list.end(), go);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}
}  // namespace

void PoolMember::OnDetached() {
  if (pool) pool->Forget(this);
}

SpawnPool::PrefabPool* SpawnPool::Find(std::string_view prefab) const {
  for (const auto& p : prefabs_)
    if (SameName(p->prefab, prefab)) return p.get();
  return nullptr;
}

SpawnPool::PrefabPool& SpawnPool::PoolFor(std::string_view prefab) {
  if (PrefabPool* found = Find(prefab)) return *found;
  prefabs_.push_back(std::make_unique<PrefabPool>());
  prefabs_.back()->prefab = std::string(prefab);
  return *prefabs_.back();
}

void SpawnPool::Forget(PoolMember* member) {
  auto* pool = static_cast<PrefabPool*>(member->prefabPool);
  if (member->spawned) {
    TakeOffSpawned(*pool, member);
  } else {
    EraseUnordered(pool->free, member->gameObject());
  }
}

// The last spawned instance takes the place of the one leaving (the list's order is the one a
// search and swap would leave), found by its kept place: a fight spawns thousands of effects.
void SpawnPool::TakeOffSpawned(PrefabPool& pool, PoolMember* member) {
  const size_t at = member->spawnedAt;
  if (at >= pool.spawned.size() || pool.spawned[at] != member->gameObject()) return;
  GameObject* last = pool.spawned.back();
  pool.spawned[at] = last;
  pool.spawned.pop_back();
  if (last != member->gameObject()) last->GetComponent<PoolMember>()->spawnedAt = at;
}

Transform* SpawnPool::Root() {
  // The pool's holder belongs to the scene that first used it and dies with it, taking its
  // instances (which take themselves off the lists).
  if (!root_ || root_->isBeingDestroyed()) root_ = GameObject::Create("Pool " + name_);
  return root_->transform();
}

GameObject* SpawnPool::Spawn(std::string_view prefab, const Vector3& position, const Quaternion& rotation,
                             Transform* parent) {
  Transform* root = Root();
  PrefabPool& pool = PoolFor(prefab);
  GameObject* go = nullptr;
  while (!pool.free.empty() && !go) {
    go = pool.free.back();
    pool.free.pop_back();
    if (go->isBeingDestroyed()) go = nullptr;
  }
  if (!go) {
    go = Prefabs::InstantiateInactive(prefab, root);
    if (!go) return nullptr;
    auto* member = go->AddComponent<PoolMember>();
    member->pool = this;
    member->prefabPool = &pool;
    MakeRoom(pool);
  }
  auto* member = go->GetComponent<PoolMember>();
  member->spawned = true;
  member->spawnedAt = pool.spawned.size();
  ++member->timesSpawned;
  Transform* t = go->transform();
  Transform* wanted = parent ? parent : root;
  if (t->parent() != wanted) t->SetParent(wanted, false);
  t->SetPosition(position);
  t->SetRotation(rotation);
  pool.spawned.push_back(go);
  go->SetActive(true);
  return go;
}

bool SpawnPool::Despawn(GameObject* instance) {
  if (!instance) return false;
  auto* member = instance->GetComponent<PoolMember>();
  if (!member || member->pool != this || !member->spawned) {
    Debug::LogWarning("pool '{}': {} is not a spawned instance", name_, instance->name());
    return false;
  }
  auto* pool = static_cast<PrefabPool*>(member->prefabPool);
  TakeOffSpawned(*pool, member);
  member->spawned = false;
  instance->SetActive(false);
  if (root_ && instance->transform()->parent() != root_->transform())
    instance->transform()->SetParent(root_->transform(), false);
  pool->free.push_back(instance);
  return true;
}

uint32_t SpawnPool::TimesSpawned(const GameObject* instance) const {
  auto* member = instance ? instance->GetComponent<PoolMember>() : nullptr;
  return member && member->pool == this ? member->timesSpawned : 0;
}

bool SpawnPool::IsSpawned(const GameObject* instance) const {
  if (!instance) return false;
  auto* member = instance->GetComponent<PoolMember>();
  return member && member->pool == this && member->spawned;
}

void SpawnPool::Preload(std::string_view prefab, int count) {
  Transform* root = Root();
  PrefabPool& pool = PoolFor(prefab);
  // Handed out after the instances already free, in the order they were made, as instances
  // made on demand would have been: what plays does not depend on having preloaded.
  const size_t alreadyFree = pool.free.size();
  for (int i = 0; i < count; ++i) {
    GameObject* go = Prefabs::InstantiateInactive(prefab, root);
    if (!go) break;
    auto* member = go->AddComponent<PoolMember>();
    member->pool = this;
    member->prefabPool = &pool;
    MakeRoom(pool);
    pool.free.push_back(go);
    Prewarm(go);
  }
  std::reverse(pool.free.begin() + static_cast<std::ptrdiff_t>(alreadyFree), pool.free.end());
  std::rotate(pool.free.begin(), pool.free.begin() + static_cast<std::ptrdiff_t>(alreadyFree), pool.free.end());
}

void SpawnPool::Prewarm(GameObject* go) {
  for (const auto& c : go->components()) c->Prewarm();
  for (Transform* child : go->transform()->children()) Prewarm(child->gameObject());
}

void SpawnPool::MakeRoom(PrefabPool& pool) {
  // Every instance made so far, the new one included (already under the holder), may come back
  // to the holder and the free list at once: they get room for all of them now, so a later
  // peak of despawns allocates nothing.
  const size_t instances = pool.free.size() + pool.spawned.size() + 1;
  Room(pool.free, instances);
  Room(pool.spawned, instances);
  size_t all = 0;
  for (const auto& p : prefabs_) all += p->free.size() + p->spawned.size();
  Transform* root = Root();
  const size_t children = std::max(all + 1, root->children().size());
  if (root->children().capacity() < children)
    root->ReserveChildren(std::max(children, root->children().capacity() * 2));
}

void SpawnPool::DespawnAll() {
  std::vector<GameObject*> live;
  for (const auto& pool : prefabs_) live.insert(live.end(), pool->spawned.begin(), pool->spawned.end());
  for (GameObject* go : live) Despawn(go);
}

int SpawnPool::spawnedCount() const {
  size_t n = 0;
  for (const auto& pool : prefabs_) n += pool->spawned.size();
  return static_cast<int>(n);
}

int SpawnPool::freeCount(std::string_view prefab) const {
  const PrefabPool* pool = Find(prefab);
  return pool ? static_cast<int>(pool->free.size()) : 0;
}

SpawnPool& PoolManager::Pool(std::string_view name) {
  for (auto& p : pools_)
    if (SameName(p->name(), name)) return *p;
  pools_.push_back(std::make_unique<SpawnPool>(std::string(name)));
  return *pools_.back();
}

bool PoolManager::HasPool(std::string_view name) const {
  for (auto& p : pools_)
    if (SameName(p->name(), name)) return true;
  return false;
}

SpawnPool& Pools::Get(std::string_view name) { return Engine::Current().System<PoolManager>().Pool(name); }

}  // namespace engine
