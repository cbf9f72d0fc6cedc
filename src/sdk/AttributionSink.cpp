/*
 * Builds one JSON object for each attribution event or revenue report and appends it to the log
 * with the game's realtime stamp.
 */
#include "sdk/AttributionSink.h"

#include "engine/core/Engine.h"

namespace sdk {

AttributionSink::AttributionSink(engine::Engine& engine) : engine_(engine), log_(kFileName) {}

void AttributionSink::SendEvent(std::string_view name, const AttributionValues& values) {
  // Starts as an object so that an event without values logs {} and not null.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values) params[key] = value;
  log_.Append(name, std::move(params), engine_.realtimeSinceStartup());
}

void AttributionSink::LogAdRevenue(const AdRevenue& revenue, const AttributionValues& additional) {
  nlohmann::ordered_json params;
  params["monetization_network"] = revenue.monetizationNetwork;
  params["mediation_network"] = revenue.mediationNetwork;
  params["currency"] = revenue.currencyIso4217Code;
  params["revenue"] = revenue.eventRevenue;
  // An additional key equal to one of the four above replaces its value.
  for (const auto& [key, value] : additional) params[key] = value;
  log_.Append(kAdRevenueEvent, std::move(params), engine_.realtimeSinceStartup());
}

}  // namespace sdk
