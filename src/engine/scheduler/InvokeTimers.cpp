/*
 * Invoke and InvokeRepeating both go through Add, which appends an entry to pending_; PreUpdate
 * counts the entries down once per frame and runs those that are due. Cancelling only marks an
 * entry, and the sweep at the end of PreUpdate is the one place that removes entries, so indexes
 * stay valid while callbacks run. The free functions at the end forward to the current engine's
 * InvokeTimers.
 */
#include "engine/scheduler/InvokeTimers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Repeated subtraction of frame times leaves float residue; a remainder this small counts as due
// instead of costing another frame.
constexpr float kTimeTolerance = 1e-5f;
constexpr float kMinimumRate = 1e-5f;
}  // namespace

bool InvokeTimers::Live(const Pending& p) {
  if (p.cancelled) return false;
  Behaviour* host = p.host.Get();
  return host && !host->isBeingDestroyed();
}

void InvokeTimers::Add(Behaviour* host, std::string name, float delaySeconds, float rateSeconds, bool repeating,
                       std::function<void()> action) {
  if (!host) {
    Debug::LogError("Invoke '{}' needs a host behaviour; nothing was scheduled", name);
    return;
  }
  if (host->isBeingDestroyed()) return;  // it would vanish at once anyway
  Pending p;
  p.host = host;
  p.name = std::move(name);
  p.action = std::move(action);
  // NaN would compare as due, and std::max would then keep it for a repeating call, which would
  // fire every frame.
  p.remaining = std::isnan(delaySeconds) ? 0.f : delaySeconds;
  p.rate = rateSeconds;
  p.repeating = repeating;
  // PreUpdate skips entries made in the running frame, so even a zero delay waits for the next
  // one.
  p.madeInFrame = engine_.frameCount();
  pending_.push_back(std::move(p));
}

void InvokeTimers::Invoke(Behaviour* host, std::string name, float delaySeconds, std::function<void()> action) {
  Add(host, std::move(name), delaySeconds, 0.f, false, std::move(action));
}

void InvokeTimers::InvokeRepeating(Behaviour* host, std::string name, float delaySeconds, float rateSeconds,
                                   std::function<void()> action) {
  // Written as a negation so that a NaN rate is refused as well.
  if (!(rateSeconds >= kMinimumRate)) {
    // A zero rate would fire every frame forever; refuse it loudly instead.
    Debug::LogError("InvokeRepeating '{}' on '{}': the repeat rate {} must be above {}; nothing was scheduled", name,
                    host && host->gameObject() ? host->gameObject()->name() : std::string("?"), rateSeconds,
                    kMinimumRate);
    return;
  }
  Add(host, std::move(name), delaySeconds, rateSeconds, true, std::move(action));
}

// Entries are marked, not erased, because a callback may call this while PreUpdate is walking the
// list.
void InvokeTimers::Cancel(const Behaviour* host, std::string_view name) {
  for (Pending& p : pending_)
    if (p.host == host && p.name == name) p.cancelled = true;
}

void InvokeTimers::Cancel(const Behaviour* host) {
  for (Pending& p : pending_)
    if (p.host == host) p.cancelled = true;
}

// A one-shot call already reads as not invoking inside its own callback, while a repeating one
// still reads as invoking.
bool InvokeTimers::IsInvoking(const Behaviour* host, std::string_view name) const {
  return std::any_of(pending_.begin(), pending_.end(),
                     [&](const Pending& p) { return p.host == host && p.name == name && Live(p); });
}

bool InvokeTimers::IsInvoking(const Behaviour* host) const {
  return std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.host == host && Live(p); });
}

void InvokeTimers::PreUpdate() {
  if (pending_.empty() || lastFrame_ == engine_.frameCount()) return;
  lastFrame_ = engine_.frameCount();
  const bool paused = engine_.timeScale() <= 0.f;
  const float dt = engine_.deltaTime();
  const int64_t frame = engine_.frameCount();
  // Calls made by a callback join the list and wait for a later frame.
  for (size_t i = 0, n = pending_.size(); i < n; ++i) {
    // Live is tested again at each entry because an earlier callback in this pass may have
    // cancelled it or begun destroying its host.
    if (!Live(pending_[i]) || paused || pending_[i].madeInFrame >= frame) continue;
    pending_[i].remaining -= dt;
    if (pending_[i].remaining > kTimeTolerance) continue;
    // The overshoot carries over to keep the rhythm: at rate 0.5 a remainder of -0.1 becomes 0.4.
    // At rate 0.1 a remainder of -0.3 would become -0.2 and is raised to 0, so it fires next
    // frame.
    if (pending_[i].repeating) {
      // At most one call per frame; a rate shorter than the frame drops the backlog.
      pending_[i].remaining = std::max(pending_[i].remaining + pending_[i].rate, 0.f);
    } else {
      pending_[i].cancelled = true;
    }
    // The callback may add calls and so move the list: run it from a local.
    std::function<void()> action = std::move(pending_[i].action);
    // A moved-from std::function has an unspecified state, so it is cleared explicitly for the
    // test after the call.
    pending_[i].action = nullptr;
    if (action) action();
    // The entry is looked up by index again, since a push_back in the callback may have
    // reallocated the list. The action returns only if the callback did not cancel the repeat.
    if (pending_[i].repeating && !pending_[i].cancelled && !pending_[i].action) pending_[i].action = std::move(action);
  }
  std::erase_if(pending_, [](const Pending& p) { return !Live(p); });
}

// ---- facade ----

void Invoke(Behaviour* host, std::string name, float delaySeconds, std::function<void()> action) {
  Engine::Current().System<InvokeTimers>().Invoke(host, std::move(name), delaySeconds, std::move(action));
}

void InvokeRepeating(Behaviour* host, std::string name, float delaySeconds, float rateSeconds,
                     std::function<void()> action) {
  Engine::Current().System<InvokeTimers>().InvokeRepeating(host, std::move(name), delaySeconds, rateSeconds,
                                                           std::move(action));
}

void CancelInvoke(const Behaviour* host, std::string_view name) {
  // Without a current engine or an InvokeTimers system there is nothing to cancel, so this quietly
  // does nothing.
  if (Engine* e = Engine::TryCurrent())
    if (auto* t = e->FindSystem<InvokeTimers>()) t->Cancel(host, name);
}

void CancelInvoke(const Behaviour* host) {
  if (Engine* e = Engine::TryCurrent())
    if (auto* t = e->FindSystem<InvokeTimers>()) t->Cancel(host);
}

bool IsInvoking(const Behaviour* host, std::string_view name) {
  // Likewise answers false when no engine or system exists.
  Engine* e = Engine::TryCurrent();
  auto* t = e ? e->FindSystem<InvokeTimers>() : nullptr;
  return t && t->IsInvoking(host, name);
}

bool IsInvoking(const Behaviour* host) {
  Engine* e = Engine::TryCurrent();
  auto* t = e ? e->FindSystem<InvokeTimers>() : nullptr;
  return t && t->IsInvoking(host);
}

}  // namespace engine
