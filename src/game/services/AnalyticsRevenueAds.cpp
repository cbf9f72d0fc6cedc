/*
 * Translates one ad impression into the differing field names of two SDKs. Both senders take the
 * same impression, look up the running engine and give up quietly without one. They also refuse an
 * impression whose revenue is absent, and the attribution path logs that case while the analytics
 * path does not. The two are independent, so a caller that wants both reports has to call both.
 */
#include "game/services/AnalyticsRevenueAds.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/AnalyticsEvents.h"
#include "sdk/AdsTypes.h"
#include "sdk/AnalyticsSink.h"
#include "sdk/AttributionSink.h"

void AnalyticsRevenueAds::SendEventRealtime(const sdk::ImpressionData& data) {
  engine::Engine* current = engine::Engine::TryCurrent();
  // The revenue is optional and is dereferenced below, so this check has to stay ahead of the
  // event. A revenue that is present but 0 still passes.
  if (!current || !data.revenue) return;
  // The currency is the fixed text USD and the amount is passed on without conversion. The
  // ad_format parameter is filled from the impression's instanceName.
  current->System<sdk::AnalyticsSink>().LogEvent(AnalyticsEvents::ad_impression, {
                                                                                     {"ad_platform", adPlatform},
                                                                                     {"ad_source", data.adNetwork},
                                                                                     {"ad_unit_name", data.adUnit},
                                                                                     {"currency", "USD"},
                                                                                     {"value", *data.revenue},
                                                                                     {"placement", data.placement},
                                                                                     {"country_code", data.country},
                                                                                     {"ad_format", data.instanceName},
                                                                                 });
}

void AnalyticsRevenueAds::SendEventAF(const sdk::ImpressionData& data) {
  engine::Engine* current = engine::Engine::TryCurrent();
  if (!current) return;
  // A revenue report needs an amount; inventing 0 would count an impression that earned nothing
  // known as one that earned nothing.
  if (!data.revenue) {
    // The auction id goes into the line so that a skipped impression can be told from others in
    // the log.
    engine::Debug::Write(engine::LogLevel::Debug,
                         "AnalyticsRevenueAds: impression " + data.auctionId + " carries no revenue; not reported");
    return;
  }
  // The first group holds the network, mediation platform, currency and amount; the second holds
  // descriptive extras as name and value pairs. Here instanceName is sent as ad_type.
  current->System<sdk::AttributionSink>().LogAdRevenue({data.adNetwork, mediationNetwork, "USD", *data.revenue},
                                                       {
                                                           {"country", data.country},
                                                           {"ad_unit", data.adUnit},
                                                           {"ad_type", data.instanceName},
                                                           {"placement", data.placement},
                                                           {"ecpm_payload", data.encryptedCPM},
                                                       });
}
