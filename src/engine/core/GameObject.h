#pragma once
// A named node of a scene: an active flag, a layer, a tag, one Transform and any number of
// components. Game objects are owned by the engine; game code holds them as raw pointers for
// the current call only, and as Ref<GameObject> beyond it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;

class GameObject final : public Object {
 public:
  // Creates an active object in the engine's active scene. Under a build scope (prefab or scene
  // builder) its hooks wait until the whole tree is built.
  static GameObject* Create(std::string name, Transform* parent = nullptr);

  Transform* transform() const { return transform_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      static_cast<Behaviour*>(raw)->tickHooks_ = Behaviour::TickHooksOf<T>();
      static_cast<Behaviour*>(raw)->contactHooks_ = Behaviour::ContactHooksOf<T>();
    }
    Attach(std::move(owned));
    return raw;
  }

  // Remembers the answer per type (found or not) until a component is added or removed: UI
  // layout, physics and the bots ask the same objects the same questions every frame.
  template <class T>
  T* GetComponent() const {
    return static_cast<T*>(LookupOf<T>().found);
  }
  // Whether more than one component is a T, remembered like GetComponent: callers that want
  // every T skip the casts when the first one is the only one.
  template <class T>
  bool HasSeveralComponents() const {
    return Several<T>(LookupOf<T>());
  }
  // The object's only T; null when it has none, or several (and then `several` is set): both
  // answers from one look at the remembered lookups.
  template <class T>
  T* GetOnlyComponent(bool& several) const {
    Lookup& lookup = LookupOf<T>();
    if (lookup.found && Several<T>(lookup)) {
      several = true;
      return nullptr;
    }
    return static_cast<T*>(lookup.found);
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    // The remembered answers skip the casts on the many objects that have none or one.
    T* first = GetComponent<T>();
    if (!first) return;
    if (HasSeveralComponents<T>()) {
      for (auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
      return;
    }
    out.push_back(first);
  }
  // Depth first, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_->children())
      if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* c : transform_->children()) c->gameObject()->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The behaviours among the components, in the same order: activation, teardown and contact
  // delivery walk these without fetching every component only to ask whether it is one.
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
  // Changes whenever a component is added or removed: for callers that remember what they found.
  uint32_t componentsVersion() const { return componentsVersion_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // Scene the object belongs to; kPersistentScene for objects kept across loads.
  int scene() const { return scene_; }
  static constexpr int kPersistentScene = -1;

  bool isBeingDestroyed() const { return destroying_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Behaviour;
  explicit GameObject(std::string name);

  void Attach(std::unique_ptr<Component> component);
  // One address per component type, the key of the lookup cache.
  template <class T>
  static inline const char kTypeKey = 0;
  // The already-cast pointer (T may be an interface beside Component, at another address).
  struct Lookup {
    enum Several : uint8_t { kUnknown, kNo, kYes };
    const void* key;
    void* found;
    Several several = kUnknown;  // asked for apart: most callers want the first one only
  };
  template <class T>
  Lookup& LookupOf() const {
    const void* key = &kTypeKey<T>;
    for (size_t i = 0; i < lookupCount_; ++i)
      if (lookups_[i].key == key) return lookups_[i];
    for (auto& lookup : moreLookups_)
      if (lookup.key == key) return lookup;
    T* result = nullptr;
    for (auto& c : components_)
      if ((result = ComponentCast<T>(c.get()))) break;
    return Remember({key, const_cast<std::remove_const_t<T>*>(result)});
  }
  Lookup& Remember(Lookup lookup) const;
  template <class T>
  bool Several(Lookup& lookup) const {
    if (lookup.several == Lookup::kUnknown) {
      lookup.several = Lookup::kNo;
      bool first = true;
      for (auto& c : components_) {
        if (!ComponentCast<T>(c.get())) continue;
        if (!first) {
          lookup.several = Lookup::kYes;
          break;
        }
        first = false;
      }
    }
    return lookup.several == Lookup::kYes;
  }
  void ForgetLookups();
  void OnParentChanged();
  // Recomputes activeInHierarchy for this subtree and runs the hooks of what changed.
  void RefreshActiveState(bool runHooks);

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Behaviour*> behaviours_;
  // The answers remembered, forgotten whenever components_ changes: the first few in place, so
  // an object asked for its usual types allocates nothing for it, the rest beside them.
  static constexpr size_t kLookupsInPlace = 8;
  static constexpr size_t kLookupsBeside = 24;
  mutable std::array<Lookup, kLookupsInPlace> lookups_{};
  mutable size_t lookupCount_ = 0;
  mutable std::vector<Lookup> moreLookups_;
  uint32_t componentsVersion_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool underConstruction_ = false;
  bool everActive_ = false;
  int layer_ = 0;
  int scene_ = 0;
  size_t slotIndex_ = 0;  // place in the engine's object list
  std::string tag_ = "Untagged";
};

}  // namespace engine
