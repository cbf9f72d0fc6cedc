#include "engine/core/Engine.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Engine::Engine(EngineSettings settings)
    : settings_(settings),
      scenes_(std::make_unique<SceneManager>(*this)),
      random_(settings.seed),
      cosmeticRandom_(settings.seed ^ 0xC05E71Cull) {
  live_.push_back(this);
  current_ = this;
}

Engine::~Engine() {
  // Its objects' last hooks and its systems talk to this engine, even when a later one is current.
  current_ = this;
  // Everything gets OnDisable/OnDestroy while the systems still exist.
  for (auto& go : objects_)
    if (go && !go->transform_->parent() && !go->destroying_) Destroy(go.get());
  ProcessDestroyQueue();
  objects_.clear();
  newSystems_.clear();
  for (auto& list : slotSystems_) list.clear();
  systems_.clear();
  std::erase(live_, this);
  current_ = live_.empty() ? nullptr : live_.back();
}

void Engine::NoEngine() { throw std::logic_error("no engine: construct an engine::Engine first"); }

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
  if (walkingSystems_ > 0) {
    newSystems_.push_back(std::move(system));
    return;
  }
  InsertSystem(std::move(system));
}

template <class Fn>
void Engine::ForEachSystem(uint8_t hook, Fn fn) {
  ++walkingSystems_;
  // Never changed during a walk: systems made meanwhile join after it.
  for (EngineSystem* s : slotSystems_[std::countr_zero(hook)]) fn(*s);
  if (--walkingSystems_ == 0 && !newSystems_.empty()) {
    std::vector<std::unique_ptr<EngineSystem>> joining;
    joining.swap(newSystems_);
    for (auto& s : joining) InsertSystem(std::move(s));
  }
}

void Engine::InsertSystem(std::unique_ptr<EngineSystem> system) {
  int order = system->Order();
  auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                             [](int o, const std::unique_ptr<EngineSystem>& s) { return o < s->Order(); });
  systems_.insert(at, std::move(system));
  for (int slot = 0; slot < kSystemSlots; ++slot) {
    slotSystems_[slot].clear();
    for (auto& s : systems_)
      if (s->hooks_ & (1 << slot)) slotSystems_[slot].push_back(s.get());
  }
}

// ---------------------------------------------------------------------------------------------
// Frame

void Engine::Tick(float realDeltaSeconds) {
  if (realDeltaSeconds < 0.f) realDeltaSeconds = 0.f;
  ++frameCount_;
  realtimeSinceStartup_ += realDeltaSeconds;
  unscaledDeltaTime_ = std::min(realDeltaSeconds, settings_.maximumDeltaTime);
  deltaTime_ = gameClockHeld_ ? 0.f : unscaledDeltaTime_ * timeScale_;
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;

  scenes_->ProcessLoads();
  FlushStarts();
  RunFixedSteps();
  FlushStarts();

  DrainMainThread();
  ForEachSystem(EngineSystem::kPreUpdateHook, [](EngineSystem& s) { s.PreUpdate(); });

  TickList(Behaviour::TickSlot::Update, [](Behaviour* b) { b->Update(); });
  ForEachSystem(EngineSystem::kPostUpdateHook, [](EngineSystem& s) { s.PostUpdate(); });

  FlushStarts();
  TickList(Behaviour::TickSlot::Late, [](Behaviour* b) { b->LateUpdate(); });
  ForEachSystem(EngineSystem::kLateUpdateHook, [](EngineSystem& s) { s.LateUpdate(); });

  ProcessTimedDestroys();
  ProcessDestroyQueue();
  if (renderHook_) renderHook_();
  ForEachSystem(EngineSystem::kEndOfFrameHook, [](EngineSystem& s) { s.EndOfFrame(); });
  ForEachSystem(EngineSystem::kFrameEndHook, [](EngineSystem& s) { s.FrameEnd(); });
  ProcessDestroyQueue();
  if (needsCompaction_) Compact();
}

void Engine::RunFixedSteps() {
  fixedAccumulator_ += deltaTime_;
  const float step = settings_.fixedDeltaTime;
  // A small tolerance keeps 0.02 s frames at exactly one step despite float drift.
  while (fixedAccumulator_ >= step - 1e-6f) {
    fixedAccumulator_ -= step;
    fixedTime_ += step;
    inFixedStep_ = true;
    TickList(Behaviour::TickSlot::Fixed, [](Behaviour* b) { b->FixedUpdate(); });
    ForEachSystem(EngineSystem::kFixedStepHook, [step](EngineSystem& s) { s.FixedStep(step); });
    inFixedStep_ = false;
    FlushStarts();
  }
  if (fixedAccumulator_ < 0.f) fixedAccumulator_ = 0.f;
}

void Engine::QueueStart(Behaviour* b) {
  b->startQueued_ = true;
  pendingStart_.push_back(b);
}

void Engine::FlushStarts() {
  // Start may create objects whose Start must also run before any tick.
  for (int guard = 0; !pendingStart_.empty() && guard < 64; ++guard) {
    // The two lists trade places and keep their room, so spawning from a pool allocates nothing.
    // A flush inside a Start finds the spare list taken and makes its own.
    std::vector<Ref<Behaviour>> batch = std::move(spareStarts_);
    batch.clear();
    batch.swap(pendingStart_);
    for (auto& ref : batch) {
      Behaviour* b = ref.Get();
      if (!b) continue;
      b->startQueued_ = false;
      if (b->started_ || !b->enableCalled_ || b->destroying_) continue;
      b->started_ = true;
      NoteTicking(b);
      b->Start();
    }
    batch.clear();
    spareStarts_ = std::move(batch);
  }
}

void Engine::PostToMainThread(std::function<void()> action) {
  std::lock_guard lock(mainThreadMutex_);
  mainThreadQueue_.push_back(std::move(action));
}

void Engine::DrainMainThread() {
  {
    std::lock_guard lock(mainThreadMutex_);
    if (mainThreadQueue_.empty()) return;
    mainThreadWork_.swap(mainThreadQueue_);
  }
  for (auto& action : mainThreadWork_) action();
  mainThreadWork_.clear();
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  go->scene_ = activeScene_;
  go->underConstruction_ = buildDepth_ > 0;
  go->slotIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  go->transform_ = go->AddComponent<Transform>();
  go->transform_->transform_ = go->transform_;  // attached before the object had one to give
  if (go->underConstruction_) constructed_.push_back(go);
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
    go->scene_ = parent->gameObject()->scene_;
    go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
  }
  if (go->activeInHierarchy_) go->everActive_ = true;
  return go;
}

void Engine::EndBuild() {
  if (buildDepth_ <= 0) return;
  if (--buildDepth_ > 0) return;
  std::vector<Ref<GameObject>> built;
  built.swap(constructed_);
  std::vector<Ref<Behaviour>> extra;
  extra.swap(pendingActivation_);
  for (auto& ref : built)
    if (GameObject* go = ref.Get()) go->underConstruction_ = false;
  for (auto& ref : built) {
    GameObject* go = ref.Get();
    if (!go || go->destroying_ || !go->activeInHierarchy_) continue;
    for (size_t i = 0; i < go->behaviours_.size() && go->activeInHierarchy_; ++i) go->behaviours_[i]->HandleActivated();
  }
  for (auto& ref : extra) {
    Behaviour* b = ref.Get();
    if (b && b->gameObject()->activeInHierarchy_) b->HandleActivated();
  }
}

void Engine::RegisterBehaviour(Behaviour* b) {
  b->tickEngine_ = this;
  for (size_t list = 0; list < Behaviour::kTickSlotCount; ++list) {
    if (!(b->tickHooks_ & (1 << list))) continue;
    const size_t index = tickLists_[list].size();
    b->tickIndex_[list] = index;
    tickLists_[list].push_back(b);
    if ((index >> 6) >= tickBits_[list].size()) tickBits_[list].push_back(0);
    SetTicking(list, index, b->ticks());
  }
}

void Engine::UnregisterBehaviour(Behaviour* b) {
  for (size_t list = 0; list < Behaviour::kTickSlotCount; ++list)
    if (b->tickHooks_ & (1 << list)) {
      tickLists_[list][b->tickIndex_[list]] = nullptr;
      SetTicking(list, b->tickIndex_[list], false);
    }
  b->tickEngine_ = nullptr;
  needsCompaction_ = true;
}

template <class Hook>
void Engine::TickList(Behaviour::TickSlot slot, Hook hook) {
  // Behaviours added during the walk wait for the next one; the list may grow, so index it.
  // Only the ticking bits are read to choose: a pooled fight holds thousands of disabled
  // behaviours (and finished effects that paused their ticks), and reading each one's own flags
  // would fetch it from memory. The pools' idle instances lie in long runs, passed 64 at a time.
  // The next ticking entry is looked for afresh after each hook, which may enable or disable
  // later ones (or enable one not yet started, whose bit stays clear until its Start).
  const size_t list = static_cast<size_t>(slot);
  std::vector<Behaviour*>& ticks = tickLists_[list];
  const std::vector<uint64_t>& bits = tickBits_[list];
  const size_t n = ticks.size();
  const size_t words = (n + 63) >> 6;
  // The behaviours a few places ahead are fetched while this one runs: they are scattered over
  // the heap, and waiting for each in turn is most of the walk's time.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < n; ++i) {
    size_t w = i >> 6;
    uint64_t word = bits[w] & (~uint64_t{0} << (i & 63));
    while (!word) {
      if (++w >= words) return;
      word = bits[w];
    }
    i = (w << 6) | static_cast<size_t>(std::countr_zero(word));
    if (i >= n) return;
    if (const size_t ahead = i + kAhead; ahead < n && (bits[ahead >> 6] >> (ahead & 63) & 1u))
      __builtin_prefetch(ticks[ahead]);
    hook(ticks[i]);
  }
}

GameObject* Engine::Find(std::string_view name) const {
  for (auto& go : objects_)
    if (go && !go->destroying_ && go->activeInHierarchy_ && go->name() == name) return go.get();
  return nullptr;
}

size_t Engine::objectCount() const {
  size_t n = 0;
  for (auto& go : objects_)
    if (go) ++n;
  return n;
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->transform_->parent()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root objects: {}", object->name());
    return;
  }
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->scene_ = GameObject::kPersistentScene;
    for (Transform* c : g->transform_->children()) stack.push_back(c->gameObject());
  }
}

void Engine::MarkDestroying(GameObject* go) {
  go->destroying_ = true;
  for (Behaviour* b : go->behaviours_) {
    b->destroying_ = true;
    NoteTicking(b);  // one that an OnDisable enabled again after its own
  }
  for (Transform* t : go->transform_->children()) MarkDestroying(t->gameObject());
}

void Engine::Deactivate(GameObject* go) {
  // Children first, as a hierarchy torn down together does.
  for (Transform* t : go->transform_->children()) Deactivate(t->gameObject());
  for (Behaviour* b : go->behaviours_) {
    ++b->routineEpoch_;
    if (b->enableCalled_) {
      b->SetEnableCalled(false);
      b->OnDisable();
    }
  }
}

void Engine::Destroy(GameObject* object) {
  if (!object || object->destroying_) return;
  Deactivate(object);  // before marking, so OnDisable may still read a live object
  MarkDestroying(object);
  destroyQueue_.push_back(object);
}

void Engine::Destroy(GameObject* object, float delaySeconds) {
  if (!object) return;
  if (delaySeconds <= 0.f) {
    Destroy(object);
    return;
  }
  timedDestroys_.push_back({object, delaySeconds});
}

void Engine::Destroy(Component* component) {
  if (!component) return;
  if (dynamic_cast<Transform*>(component)) {
    Debug::LogError("a Transform cannot be destroyed on its own: {}", component->gameObject()->name());
    return;
  }
  if (auto* b = component->AsBehaviour()) {
    if (b->destroying_) return;
    ++b->routineEpoch_;
    if (b->enableCalled_) {
      b->SetEnableCalled(false);
      b->OnDisable();
    }
    b->destroying_ = true;
    NoteTicking(b);
  }
  componentDestroyQueue_.push_back(component);
}

void Engine::DestroyImmediate(GameObject* object) {
  if (!object) return;
  Destroy(object);
  ProcessDestroyQueue();
}

void Engine::ProcessTimedDestroys() {
  if (timedDestroys_.empty()) return;
  for (auto& td : timedDestroys_) {
    td.remainingSeconds -= deltaTime_;
    if (td.remainingSeconds <= 0.f) {
      if (GameObject* go = td.object.Get()) Destroy(go);
      td.object.Reset();
    }
  }
  std::erase_if(timedDestroys_, [](const TimedDestroy& td) { return !td.object; });
}

void Engine::ProcessDestroyQueue() {
  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    std::vector<Component*> comps;
    comps.swap(componentDestroyQueue_);
    for (Component* c : comps) {
      GameObject* go = c->gameObject_;
      if (!go || go->destroying_) continue;  // the whole object goes anyway
      auto* b = c->AsBehaviour();
      if (b && b->awoken_) b->OnDestroy();
      c->OnDetached();
      if (b) UnregisterBehaviour(b);
      std::erase_if(go->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
      if (b) std::erase(go->behaviours_, b);
      go->ForgetLookups();
      needsCompaction_ = true;
    }
    std::vector<GameObject*> batch;
    batch.swap(destroyQueue_);
    for (GameObject* go : batch) {
      if (Transform* p = go->transform_->parent()) {
        if (p->gameObject()->destroying_) continue;  // finalized with its parent
        auto& s = p->children_;
        s.erase(std::remove(s.begin(), s.end(), go->transform_), s.end());
        go->transform_->parent_ = nullptr;
        go->transform_->Invalidate();
        go->transform_->InvalidateRotation();
      }
      Finalize(go);
    }
  }
}

void Engine::Finalize(GameObject* go) {
  // OnDestroy parents first, then release children before the parent.
  for (Behaviour* b : go->behaviours_)
    if (b->awoken_) b->OnDestroy();
  for (size_t i = 0; i < go->transform_->children_.size(); ++i) Finalize(go->transform_->children_[i]->gameObject());
  for (auto it = go->components_.rbegin(); it != go->components_.rend(); ++it) (*it)->OnDetached();
  for (Behaviour* b : go->behaviours_) UnregisterBehaviour(b);
  objects_[go->slotIndex_].reset();
  needsCompaction_ = true;
}

void Engine::Compact() {
  for (size_t list = 0; list < Behaviour::kTickSlotCount; ++list) {
    std::erase(tickLists_[list], nullptr);
    tickBits_[list].assign((tickLists_[list].size() + 63) >> 6, 0);
    for (size_t i = 0; i < tickLists_[list].size(); ++i) {
      Behaviour* b = tickLists_[list][i];
      b->tickIndex_[list] = i;
      SetTicking(list, i, b->ticks());
    }
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& p) { return !p; });
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slotIndex_ = i;
  needsCompaction_ = false;
}

void Engine::DestroySceneObjects() {
  std::vector<GameObject*> roots;
  for (auto& go : objects_)
    if (go && !go->destroying_ && !go->transform_->parent() && go->scene_ != GameObject::kPersistentScene)
      roots.push_back(go.get());
  for (GameObject* go : roots) Destroy(go);
  ProcessDestroyQueue();
}

}  // namespace engine
