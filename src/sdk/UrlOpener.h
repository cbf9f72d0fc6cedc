#pragma once
// Opens an address in the system browser or mail program: only http, https and mailto addresses
// without spaces or control characters; each one opened is recorded, and handed to the hook the
// desktop front end sets. Reached as engine.System<sdk::UrlOpener>().

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/EngineSystem.h"

namespace engine {
class Engine;
}

namespace sdk {

class UrlOpener : public engine::EngineSystem {
 public:
  // Returns whether the system took the address.
  using Hook = std::function<bool(const std::string& url)>;

  explicit UrlOpener(engine::Engine& engine);

  // False when the address is refused or the hook could not open it.
  bool Open(std::string_view url);
  void SetDesktopHook(Hook hook) { hook_ = std::move(hook); }

  // The latest addresses accepted, oldest first.
  const std::deque<std::string>& opened() const { return opened_; }

 private:
  Hook hook_;
  std::deque<std::string> opened_;
};

}  // namespace sdk
