/*
 * Turns event calls into JSON objects and appends them to a log with the game's realtime stamp.
 * Events with no parameter or a list of them go through Write, which takes a finished object,
 * while single-parameter overloads go through WriteOne, which fills the log's own object. Both
 * paths first pass names through CheckName, which warns but never drops an event. The dependency
 * check is separate: it posts its answer to the main thread.
 */
#include "sdk/AnalyticsSink.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sdk {

namespace {

// The rules a real analytics backend applies to names: 1 to 40 letters, digits and underscores,
// starting with a letter. Breaking them is a mistake in the caller, so it is reported (once per
// name) but the event is still written.
bool ValidName(std::string_view name) {
  // The cast matters: isalpha and isalnum are undefined for negative values, which a plain char
  // can hold in non-ASCII text. A name of 40 characters passes, one of 41 fails.
  if (name.empty() || name.size() > 40 || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

}  // namespace

const char* ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired:
      return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "UnavailableOther";
}

AnalyticsSink::AnalyticsSink(engine::Engine& engine) : engine_(engine), log_(kFileName) {}

void AnalyticsSink::CheckName(std::string_view name, std::string_view what, std::string_view event) {
  // Valid names return before the set is searched. Event and parameter names share the set, so a
  // bad name used as both is reported once.
  if (ValidName(name) || reportedNames_.find(name) != reportedNames_.end()) return;
  reportedNames_.emplace(name);
  engine::Debug::LogWarning("analytics: {} \"{}\" of event \"{}\" would be rejected by the backend", what, name, event);
}

void AnalyticsSink::Write(std::string_view name, nlohmann::ordered_json params) {
  CheckName(name, "the name", name);
  for (auto& item : params.items()) CheckName(item.key(), "parameter", name);
  log_.Append(name, std::move(params), engine_.realtimeSinceStartup());
}

void AnalyticsSink::LogEvent(std::string_view name) { Write(name, nlohmann::ordered_json::object()); }

// One parameter, written straight into the log's kept event: the events sent on every coin
// change cost no allocation.
template <class Value>
void AnalyticsSink::WriteOne(std::string_view name, std::string_view parameter, const Value& value) {
  CheckName(name, "the name", name);
  CheckName(parameter, "parameter", name);
  log_.AppendWith(name, engine_.realtimeSinceStartup(),
                  [&](nlohmann::ordered_json& params) { params[parameter] = value; });
}

void AnalyticsSink::LogEvent(std::string_view name, std::string_view parameter, int value) {
  // Widened so that int and int64_t values take the same WriteOne instantiation.
  WriteOne(name, parameter, int64_t{value});
}

void AnalyticsSink::LogEvent(std::string_view name, std::string_view parameter, int64_t value) {
  WriteOne(name, parameter, value);
}

void AnalyticsSink::LogEvent(std::string_view name, std::string_view parameter, double value) {
  WriteOne(name, parameter, value);
}

void AnalyticsSink::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
  WriteOne(name, parameter, value);
}

void AnalyticsSink::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // Visiting stores each value under its own type, so numbers stay JSON numbers. A repeated
  // parameter name overwrites the earlier value.
  for (const AnalyticsParameter& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  Write(name, std::move(params));
}

void AnalyticsSink::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  if (!done) return;
  // The status is copied now, so a SetDependencyStatus call made before delivery does not change
  // this answer.
  DependencyStatus status = dependencyStatus_;
  engine_.PostToMainThread([done = std::move(done), status] { done(status); });
}

}  // namespace sdk
