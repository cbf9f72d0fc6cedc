#pragma once
// The attribution stand-in: named events with string values, and advertisement revenue reports,
// appended to attribution.jsonl in the profile folder (one JSON line each, stamped with game
// realtime), the latest kept in memory. Reached as engine.System<sdk::AttributionSink>().

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "sdk/JsonLinesLog.h"

namespace engine {
class Engine;
}

namespace sdk {

using AttributionValues = std::vector<std::pair<std::string, std::string>>;

struct AdRevenue {
  std::string monetizationNetwork;
  std::string mediationNetwork;
  std::string currencyIso4217Code;
  double eventRevenue = 0.0;
};

class AttributionSink : public engine::EngineSystem {
 public:
  static constexpr const char* kFileName = "attribution.jsonl";
  // The event name a revenue report is written under.
  static constexpr const char* kAdRevenueEvent = "ad_revenue";

  explicit AttributionSink(engine::Engine& engine);

  void SendEvent(std::string_view name, const AttributionValues& values);
  // Written as "ad_revenue" with monetization_network, mediation_network, currency and revenue,
  // then the additional values in their order.
  void LogAdRevenue(const AdRevenue& revenue, const AttributionValues& additional);

  const engine::RingBuffer<LoggedEvent>& recent() const { return log_.recent(); }
  void ClearRecent() { log_.ClearRecent(); }
  const std::filesystem::path& filePath() const { return log_.path(); }

 private:
  engine::Engine& engine_;
  JsonLinesLog log_;
};

}  // namespace sdk
