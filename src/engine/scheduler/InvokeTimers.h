#pragma once
// Owns the named delayed and repeating calls of behaviours (the Invoke family); reads no content,
// posts no events. Calls count scaled time and fire in PreUpdate (after UI events) in the order made;
// they keep firing while the host is disabled or inactive, never at time scale 0, and vanish
// when the host is destroyed.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class Engine;

class InvokeTimers : public EngineSystem {
 public:
  explicit InvokeTimers(Engine& engine) : engine_(engine) {}

  int Order() const override { return Place(PreUpdateOrder::InvokeTimers); }
  void PreUpdate() override;

  // A delay of zero or less fires in the next frame.
  void Invoke(Behaviour* host, std::string name, float delaySeconds, std::function<void()> action);
  // First call after delaySeconds, then every rateSeconds (which must be above zero).
  void InvokeRepeating(Behaviour* host, std::string name, float delaySeconds, float rateSeconds,
                       std::function<void()> action);
  void Cancel(const Behaviour* host, std::string_view name);
  void Cancel(const Behaviour* host);
  bool IsInvoking(const Behaviour* host, std::string_view name) const;
  bool IsInvoking(const Behaviour* host) const;

 private:
  struct Pending {
    Ref<Behaviour> host;
    std::string name;
    std::function<void()> action;
    float remaining = 0.f;
    float rate = 0.f;
    bool repeating = false;
    bool cancelled = false;
    int64_t madeInFrame = 0;
  };

  void Add(Behaviour* host, std::string name, float delaySeconds, float rateSeconds, bool repeating,
           std::function<void()> action);
  static bool Live(const Pending& p);

  Engine& engine_;
  std::vector<Pending> pending_;
  int64_t lastFrame_ = -1;  // once per frame, even if the engine calls the slot twice
};

// ---- the facade game code uses (current engine) ----
void Invoke(Behaviour* host, std::string name, float delaySeconds, std::function<void()> action);
void InvokeRepeating(Behaviour* host, std::string name, float delaySeconds, float rateSeconds,
                     std::function<void()> action);
void CancelInvoke(const Behaviour* host, std::string_view name);
void CancelInvoke(const Behaviour* host);
bool IsInvoking(const Behaviour* host, std::string_view name);
bool IsInvoking(const Behaviour* host);

}  // namespace engine
