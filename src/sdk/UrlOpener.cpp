/*
 * Screens each address with UrlProblem, then records it and passes it to the hook if one is set.
 */
#include "sdk/UrlOpener.h"

#include "engine/core/Log.h"
#include "sdk/UrlCheck.h"

namespace sdk {

namespace {
constexpr size_t kRecentUrls = 64;
}

UrlOpener::UrlOpener(engine::Engine& /*engine*/) {}

bool UrlOpener::Open(std::string_view url) {
  std::string problem = UrlProblem(url, {"http", "https", "mailto"});
  if (!problem.empty()) {
    engine::Debug::LogWarning("UrlOpener: \"{}\" not opened: {}", UrlForLog(url), problem);
    return false;
  }
  // Recorded before the hook runs, so an address stays listed even when the hook fails.
  opened_.emplace_back(url);
  if (opened_.size() > kRecentUrls) opened_.pop_front();
  if (hook_ && !hook_(opened_.back())) {
    engine::Debug::LogWarning("UrlOpener: the system could not open {}", UrlForLog(url));
    return false;
  }
  return true;
}

}  // namespace sdk
