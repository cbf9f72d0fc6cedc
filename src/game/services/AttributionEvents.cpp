/*
 * Sends the two ad-shown events to the attribution SDK with an empty value list, and does nothing
 * when no engine is running.
 */
#include "game/services/AttributionEvents.h"

#include "engine/core/Engine.h"
#include "sdk/AttributionSink.h"

namespace {

void Send(std::string_view event) {
  if (engine::Engine* current = engine::Engine::TryCurrent())
    current->System<sdk::AttributionSink>().SendEvent(event, {});
}

}  // namespace

void AttributionEvents::InterstitialShow() { Send(Interstitial_show); }
void AttributionEvents::RewardedVideoShow() { Send(rewarded_video_show); }
