#pragma once
// Named object pools ("Bullets", "Effects", ...). Each pool keeps, per prefab, the instances it
// made; Spawn reuses a despawned one (activating it, so OnEnable runs) or builds a new one, and
// Despawn deactivates the instance and puts it back. Nothing is allocated once a pool is warm.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class PoolMember;

class SpawnPool {
 public:
  explicit SpawnPool(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  // Null (and an error logged) when the prefab is unknown.
  GameObject* Spawn(std::string_view prefab, const Vector3& position, const Quaternion& rotation,
                    Transform* parent = nullptr);
  GameObject* Spawn(std::string_view prefab) { return Spawn(prefab, Vector3(0.f), Quaternion(1, 0, 0, 0)); }
  // False (with a warning) when the object is not a spawned instance of this pool.
  bool Despawn(GameObject* instance);
  bool IsSpawned(const GameObject* instance) const;
  // How many times the pool has handed the instance out (0 for one it did not make): a holder
  // that noted it at its spawn can tell whether the instance has since gone to someone else.
  uint32_t TimesSpawned(const GameObject* instance) const;
  // Builds instances ahead of time, each component prewarmed, so the first spawns do not
  // allocate; they are handed out after the instances already free, in the order they were made.
  void Preload(std::string_view prefab, int count);
  // Despawns every live instance.
  void DespawnAll();

  int spawnedCount() const;
  int freeCount(std::string_view prefab) const;

 private:
  friend class PoolMember;
  struct PrefabPool {
    std::string prefab;
    std::vector<GameObject*> free;
    std::vector<GameObject*> spawned;
  };
  PrefabPool& PoolFor(std::string_view prefab);
  PrefabPool* Find(std::string_view prefab) const;
  Transform* Root();
  void Forget(PoolMember* member);
  void TakeOffSpawned(PrefabPool& pool, PoolMember* member);
  void MakeRoom(PrefabPool& pool);
  static void Prewarm(GameObject* go);

  std::string name_;
  Ref<GameObject> root_;
  // In the order first asked for, each held apart so the place a member keeps stays put. A pool
  // makes a handful of prefabs: a look along them beats hashing the name at every spawn.
  std::vector<std::unique_ptr<PrefabPool>> prefabs_;
};

// Marks an instance as made by a pool; it takes itself off the pool's lists if destroyed.
class PoolMember : public Component {
 public:
  SpawnPool* pool = nullptr;
  void* prefabPool = nullptr;
  bool spawned = false;
  size_t spawnedAt = 0;  // its place in the spawned list while spawned
  uint32_t timesSpawned = 0;

 protected:
  void OnDetached() override;
};

class PoolManager : public EngineSystem {
 public:
  explicit PoolManager(Engine&) {}
  SpawnPool& Pool(std::string_view name);
  bool HasPool(std::string_view name) const;

 private:
  std::vector<std::unique_ptr<SpawnPool>> pools_;
};

// Whether two pool or prefab names are the same, lengths and first letters compared before the
// rest: a pool's name is looked up at every spawn, among a handful of others.
inline bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a.empty() || a.front() == b.front()) && a == b;
}

// Facade over the current engine's pools: PoolManager::Pool by name.
struct Pools {
  static SpawnPool& Get(std::string_view name);
};

}  // namespace engine
