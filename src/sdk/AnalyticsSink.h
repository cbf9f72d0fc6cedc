#pragma once
// The analytics stand-in: events with typed parameters appended to analytics.jsonl in the
// profile folder (one JSON line each, stamped with game realtime), the latest kept in memory,
// and the dependency check that answers on the main thread. Reached as
// engine.System<sdk::AnalyticsSink>().

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "sdk/JsonLinesLog.h"

namespace engine {
class Engine;
}

namespace sdk {

using AnalyticsValue = std::variant<int64_t, double, std::string>;

struct AnalyticsParameter {
  AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(int64_t{v}) {}
  AnalyticsParameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
  AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}
  AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}

  std::string name;
  AnalyticsValue value;
};

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};
const char* ToString(DependencyStatus status);

class AnalyticsSink : public engine::EngineSystem {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  explicit AnalyticsSink(engine::Engine& engine);

  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, std::string_view parameter, int value);
  void LogEvent(std::string_view name, std::string_view parameter, int64_t value);
  void LogEvent(std::string_view name, std::string_view parameter, double value);
  void LogEvent(std::string_view name, std::string_view parameter, std::string_view value);
  void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters);

  // Answers on the main thread at the next delivery slot of a Tick, never inside the call, with
  // the dependency status (Available unless set otherwise).
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  void SetDependencyStatus(DependencyStatus status) { dependencyStatus_ = status; }

  const engine::RingBuffer<LoggedEvent>& recent() const { return log_.recent(); }
  void ClearRecent() { log_.ClearRecent(); }
  const std::filesystem::path& filePath() const { return log_.path(); }

 private:
  void Write(std::string_view name, nlohmann::ordered_json params);
  template <class Value>
  void WriteOne(std::string_view name, std::string_view parameter, const Value& value);
  void CheckName(std::string_view name, std::string_view what, std::string_view event);

  engine::Engine& engine_;
  JsonLinesLog log_;
  DependencyStatus dependencyStatus_ = DependencyStatus::Available;
  std::set<std::string, std::less<>> reportedNames_;
};

}  // namespace sdk
