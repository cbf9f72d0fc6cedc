#pragma once
// One-shot HTTP GET requests (libcurl), each on its own worker thread with a time limit. Owns the
// workers and their results; the caller's callback runs on the main thread in the frame slot for
// network deliveries (PreUpdate, Deliveries). Reached as engine.System<sdk::HttpClient>(), so it
// lives exactly as long as the engine; destroying it stops and joins every worker at once.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {
class Engine;
}

namespace sdk {

struct HttpResponse {
  bool ok = false;  // transfer finished and the status is 2xx
  long status = 0;  // 0 when no reply arrived
  std::string body;
  std::string error;  // why ok is false
};

class HttpClient : public engine::EngineSystem {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  static constexpr float kDefaultTimeoutSeconds = 10.f;
  // Replies larger than this are refused instead of filling memory (a caller may set less).
  static constexpr size_t kMaxBodyBytes = 8u << 20;

  explicit HttpClient(engine::Engine& engine);
  ~HttpClient() override;

  int Order() const override { return Place(engine::PreUpdateOrder::Deliveries); }
  void PreUpdate() override;

  // Starts a GET of `url` (http or https only). `done` runs once, during a later Tick, with the
  // reply or the failure. A body longer than `maxBodyBytes` (at most kMaxBodyBytes) ends the
  // transfer as a failure. Returns false when the address is refused before any request is made;
  // `done` still receives that failure on the next Tick.
  bool Get(std::string url, Callback done, float timeoutSeconds = kDefaultTimeoutSeconds,
           size_t maxBodyBytes = kMaxBodyBytes);

  int pendingRequests() const { return static_cast<int>(requests_.size()); }
  // Blocks until every request started so far has its reply or failure (each is bounded by its
  // own time limit), so the next Tick delivers them: a headless run that must not depend on how
  // fast the network answers calls this before each frame.
  void WaitForReplies();

 private:
  struct Request;
  static void Run(Request& request);

  std::vector<std::unique_ptr<Request>> requests_;
  std::vector<std::unique_ptr<Request>> finished_;
};

}  // namespace sdk
