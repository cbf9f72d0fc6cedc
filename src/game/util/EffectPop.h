#pragma once
// The picture of a pooled burst effect (an impact, a muzzle flash, a death): each time the effect
// is shown it grows from `fromScale` to `toScale` over `seconds`, quickly at first, while it fades
// to nothing, then stays hidden until the next showing; it stands upright whatever the effect's
// own turn. Cosmetic: no random numbers, no rules;
// posts and hears no events.
//
// A fight shows thousands of these at once, so they have no tick of their own: EffectPops
// advances the showing ones in one pass before the behaviours' Update.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

class EffectPop : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> sprite;  // found on the object when not set
  float seconds = 0.2f;
  float fromScale = 0.4f;
  float toScale = 1.f;
  float alpha = 1.f;  // opacity when it appears

  void Awake() override;
  // Makes room for this pop among the showing ones, so showing it never allocates.
  void Prewarm() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // 0 when shown, 1 once it has faded.
  float progress() const { return seconds > 0.f && age_ < seconds ? age_ / seconds : 1.f; }

 private:
  friend class EffectPops;
  static constexpr uint32_t kNotShowing = UINT32_MAX;
  // Moves the pop on by `dt` seconds; false once it has faded.
  bool Advance(float dt);
  void Apply();
  float age_ = 0.f;
  uint32_t showingAt_ = kNotShowing;  // its place among EffectPops' showing ones
  bool roomMade_ = false;
};

// The pops of one engine still growing and fading, advanced together once a frame, just after
// the pools have taken back the effects whose time is up.
class EffectPops : public engine::EngineSystem {
 public:
  explicit EffectPops(engine::Engine&) {}
  static EffectPops& Current();

  int Order() const override { return Place(engine::PreUpdateOrder::TimedReturns) + 10; }
  void PreUpdate() override;

  void Add(EffectPop* pop);
  void Remove(EffectPop* pop);
  // Room for one more pop that may show, and the room of one that is gone.
  void MakeRoomForOneMore();
  void ForgetOne() { --pops_; }

 private:
  std::vector<EffectPop*> showing_;  // in no particular order
  size_t pops_ = 0;                  // pops that made room
};
