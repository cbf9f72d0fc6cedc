#pragma once
// The runtime: owns the game objects, the clocks, the systems and the scene manager, and runs one
// frame per Tick. A process has one current engine (the latest one constructed that is still
// alive, whatever order engines go in; an engine being destroyed is current while it tears
// down), which the static facades (Time, Random, GameObject::Create, ...) use.
//
// Frame order of Tick(realDt):
//   scene activation → Start flush → fixed steps (FixedUpdate, systems' FixedStep) →
//   Start flush → main-thread deliveries, systems' PreUpdate → Update → systems' PostUpdate →
//   Start flush → LateUpdate → systems' LateUpdate → timed destroys → deferred destroys →
//   render hook → systems' EndOfFrame → systems' FrameEnd.
// Within a slot the systems run in the order EngineSystem.h enumerates for it.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace engine {

class SceneManager;

struct EngineSettings {
  float fixedDeltaTime = 0.02f;
  // Longest frame the clocks will advance by; longer gaps are dropped, as the original did.
  float maximumDeltaTime = 0.33333334f;
  uint64_t seed = 1;
};

class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current() {
    if (!current_) [[unlikely]] NoEngine();
    return *current_;
  }
  static Engine* TryCurrent() { return current_; }

  void Tick(float realDeltaSeconds);

  // ---- clocks ----
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
  // The host can stop game time without touching the game's own time scale (a phone does while
  // a full-screen advertisement covers the game): scaled clocks and fixed steps stand still,
  // unscaled ones run on.
  void SetGameClockHeld(bool held) { gameClockHeld_ = held; }
  bool gameClockHeld() const { return gameClockHeld_; }
  float deltaTime() const { return inFixedStep_ ? settings_.fixedDeltaTime : deltaTime_; }
  float unscaledDeltaTime() const { return inFixedStep_ ? settings_.fixedDeltaTime : unscaledDeltaTime_; }
  float fixedDeltaTime() const { return settings_.fixedDeltaTime; }
  float time() const { return inFixedStep_ ? fixedTime_ : time_; }
  float unscaledTime() const { return unscaledTime_; }
  double realtimeSinceStartup() const { return realtimeSinceStartup_; }
  int64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  // ---- objects ----
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // Deferred: OnDisable now, OnDestroy and release at the end of the frame.
  void Destroy(GameObject* object);
  void Destroy(GameObject* object, float delaySeconds);
  void Destroy(Component* component);
  // Destroy and release at once (scene unload, shutdown, tests).
  void DestroyImmediate(GameObject* object);
  // Keeps a root object and its subtree across scene loads.
  void DontDestroyOnLoad(GameObject* object);

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& go : objects_) {
      if (!go || go->destroying_ || (!includeInactive && !go->activeInHierarchy_)) continue;
      if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (auto& go : objects_) {
      if (!go || go->destroying_ || (!includeInactive && !go->activeInHierarchy_)) continue;
      go->GetComponents(out);
    }
  }
  // First active object with that name.
  GameObject* Find(std::string_view name) const;
  size_t objectCount() const;

  // ---- building object trees ----
  // Inside a build scope new objects receive no hooks; when the outermost scope ends every object
  // built in it that is active in the hierarchy gets Awake/OnEnable, parents first.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  // ---- systems ----
  template <class T>
  T& System() {
    size_t slot = SystemSlot<T>();
    if (slot >= systemsBySlot_.size()) systemsBySlot_.resize(slot + 1, nullptr);
    if (!systemsBySlot_[slot]) {
      auto sys = std::make_unique<T>(*this);
      sys->hooks_ = EngineSystem::HooksOf<T>();
      systemsBySlot_[slot] = sys.get();
      AddSystem(std::move(sys));
    }
    return *static_cast<T*>(systemsBySlot_[slot]);
  }
  template <class T>
  T* FindSystem() const {
    size_t slot = SystemSlot<T>();
    return slot < systemsBySlot_.size() ? static_cast<T*>(systemsBySlot_[slot]) : nullptr;
  }

  // ---- threads ----
  // Thread-safe: the action runs on the main thread at the next frame's PreUpdate slot.
  void PostToMainThread(std::function<void()> action);

  SceneManager& scenes() { return *scenes_; }
  RandomGenerator& random() { return random_; }
  // Cosmetic draws (particles, shake noise) so that what is drawn never changes what happens.
  RandomGenerator& cosmeticRandom() { return cosmeticRandom_; }

  // Called between LateUpdate work and end-of-frame routines; the desktop front end draws here.
  void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }

  const EngineSettings& settings() const { return settings_; }

  // Used by the scene manager.
  int activeScene() const { return activeScene_; }
  void SetActiveScene(int sceneId) { activeScene_ = sceneId; }
  void DestroySceneObjects();  // every object not kept across loads, at once

 private:
  friend class GameObject;
  friend class Behaviour;

  [[noreturn]] static void NoEngine();
  template <class T>
  static size_t SystemSlot() {
    static const size_t slot = nextSystemSlot_++;
    return slot;
  }
  void AddSystem(std::unique_ptr<EngineSystem> system);
  void InsertSystem(std::unique_ptr<EngineSystem> system);
  // Calls fn on every system working in the slot of `hook`, in order.
  template <class Fn>
  void ForEachSystem(uint8_t hook, Fn fn);

  void RegisterBehaviour(Behaviour* b);
  void UnregisterBehaviour(Behaviour* b);
  // A behaviour's ticking may have changed: its bit in each list it is on follows.
  void NoteTicking(Behaviour* b) {
    if (!b->tickHooks_) return;
    const bool ticking = b->ticks();
    for (size_t list = 0; list < Behaviour::kTickSlotCount; ++list)
      if (b->tickHooks_ & (1 << list)) SetTicking(list, b->tickIndex_[list], ticking);
  }
  template <class Hook>
  void TickList(Behaviour::TickSlot slot, Hook hook);
  void QueueStart(Behaviour* b);
  void FlushStarts();
  void RunFixedSteps();
  void DrainMainThread();
  void ProcessTimedDestroys();
  void ProcessDestroyQueue();
  void MarkDestroying(GameObject* go);
  void Deactivate(GameObject* go);
  void Finalize(GameObject* go);
  void Compact();

  static inline Engine* current_ = nullptr;
  static inline std::vector<Engine*> live_;  // in construction order
  static inline size_t nextSystemSlot_ = 0;

  EngineSettings settings_;

  float timeScale_ = 1.f;
  bool gameClockHeld_ = false;
  float deltaTime_ = 0.f;
  float unscaledDeltaTime_ = 0.f;
  float time_ = 0.f;
  float fixedTime_ = 0.f;
  float unscaledTime_ = 0.f;
  float fixedAccumulator_ = 0.f;
  double realtimeSinceStartup_ = 0.0;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;

  std::vector<std::unique_ptr<GameObject>> objects_;
  // One list per tick slot, holding the behaviours that override that hook, in creation order;
  // null = gone. Indexed by Behaviour::TickSlot.
  std::vector<Behaviour*> tickLists_[Behaviour::kTickSlotCount];
  // Bit i of each list's words: whether entry i ticks (Behaviour::ticks; never set for a gone
  // one). Bits, so the walk passes over a pool's idle run 64 at a time.
  std::vector<uint64_t> tickBits_[Behaviour::kTickSlotCount];
  void SetTicking(size_t list, size_t index, bool ticking) {
    uint64_t& word = tickBits_[list][index >> 6];
    const uint64_t bit = uint64_t{1} << (index & 63);
    word = ticking ? word | bit : word & ~bit;
  }
  std::vector<Ref<Behaviour>> pendingStart_;
  std::vector<Ref<Behaviour>> spareStarts_;  // the last flushed batch, emptied, kept for its room
  std::vector<Ref<GameObject>> constructed_;
  std::vector<Ref<Behaviour>> pendingActivation_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  struct TimedDestroy {
    Ref<GameObject> object;
    float remainingSeconds;
  };
  std::vector<TimedDestroy> timedDestroys_;
  bool needsCompaction_ = false;
  int buildDepth_ = 0;
  int activeScene_ = 0;

  std::vector<std::unique_ptr<EngineSystem>> systems_;  // sorted by Order()
  // Per slot (bit k of EngineSystem's hooks), the systems working in it, in systems_'s order.
  static constexpr int kSystemSlots = 6;
  std::vector<EngineSystem*> slotSystems_[kSystemSlots];
  // Systems created while a slot walks systems_ join after that walk, so none runs twice.
  std::vector<std::unique_ptr<EngineSystem>> newSystems_;
  int walkingSystems_ = 0;
  std::vector<EngineSystem*> systemsBySlot_;

  std::mutex mainThreadMutex_;
  std::vector<std::function<void()>> mainThreadQueue_;
  std::vector<std::function<void()>> mainThreadWork_;

  std::unique_ptr<SceneManager> scenes_;
  RandomGenerator random_;
  RandomGenerator cosmeticRandom_;
  std::function<void()> renderHook_;
};

// RAII build scope.
class BuildScope {
 public:
  explicit BuildScope(Engine& engine) : engine_(engine) { engine_.BeginBuild(); }
  ~BuildScope() { engine_.EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  Engine& engine_;
};

// Free functions in the original engine's spirit.
inline void Destroy(GameObject* object) { Engine::Current().Destroy(object); }
inline void Destroy(GameObject* object, float delaySeconds) { Engine::Current().Destroy(object, delaySeconds); }
inline void DontDestroyOnLoad(GameObject* object) { Engine::Current().DontDestroyOnLoad(object); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
