#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(std::string name) { name_ = std::move(name); }

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Engine::Current().CreateGameObject(std::move(name), parent);
}

GameObject::Lookup& GameObject::Remember(Lookup lookup) const {
  if (lookupCount_ < kLookupsInPlace) return lookups_[lookupCount_++] = lookup;
  // Objects that scene-wide searches by type walk over are asked for many types: room for them
  // all at once, so an object spills over once in its life rather than at every doubling.
  if (moreLookups_.capacity() == 0) moreLookups_.reserve(kLookupsBeside);
  return moreLookups_.emplace_back(lookup);
}

void GameObject::ForgetLookups() {
  ++componentsVersion_;
  lookupCount_ = 0;
  moreLookups_.clear();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->transform_ = transform_;
  components_.push_back(std::move(component));
  ForgetLookups();
  c->OnAttached();
  auto* b = c->AsBehaviour();
  if (!b) return;
  behaviours_.push_back(b);
  Engine& engine = Engine::Current();
  engine.RegisterBehaviour(b);
  if (destroying_) {
    b->destroying_ = true;
    return;
  }
  if (underConstruction_) return;  // the build scope's end activates it
  if (engine.building()) {
    engine.pendingActivation_.push_back(b);
    return;
  }
  if (activeInHierarchy_) b->HandleActivated();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  // A screen shown again is laid out by the next UI pass (hidden ones are skipped).
  transform_->MarkLayoutChanged();
  RefreshActiveState(!underConstruction_);
}

void GameObject::OnParentChanged() {
  Transform* p = transform_->parent();
  if (p && p->gameObject()->scene_ != scene_) {
    // A child belongs to its parent's scene.
    int s = p->gameObject()->scene_;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      g->scene_ = s;
      for (Transform* c : g->transform_->children()) stack.push_back(c->gameObject());
    }
  }
  RefreshActiveState(!underConstruction_);
}

void GameObject::RefreshActiveState(bool runHooks) {
  Transform* p = transform_->parent();
  bool parentActive = p ? p->gameObject()->activeInHierarchy_ : true;
  bool now = activeSelf_ && parentActive;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) everActive_ = true;
  if (runHooks && !destroying_) {
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
      Behaviour* b = behaviours_[i];
      if (now) {
        if (!activeInHierarchy_) break;  // a hook turned us off again
        b->HandleActivated();
      } else {
        b->HandleDeactivated();
      }
    }
  }
  for (size_t i = 0; i < transform_->children().size(); ++i) {
    GameObject* child = transform_->children()[i]->gameObject();
    child->RefreshActiveState(runHooks && !child->underConstruction_);
  }
}

bool CreatedBefore(const Component* a, const Component* b) {
  const int64_t objectA = a->gameObject()->GetInstanceID();
  const int64_t objectB = b->gameObject()->GetInstanceID();
  return objectA != objectB ? objectA < objectB : a->GetInstanceID() < b->GetInstanceID();
}

}  // namespace engine
