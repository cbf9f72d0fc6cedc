/*
 * Connects the game's ad calls to the ads network and reacts to the network's notifications.
 * Enabling the object registers it as a listener, Init starts the SDK, and the completion notice
 * then loads the first banner and interstitial. From there the notifications drive the cycle:
 * failures and closes lead to new loads, rewards go to AdManager and impressions go to the revenue
 * reports. The flag bannerAdsAvailable links the banner notices to ShowBanner, while
 * adEventsSubscribed_ holds back the handlers that change state or start loads until Init has run.
 */
#include "game/services/MediationManager.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/DynamicValue.h"
#include "game/data/SettingsKeys.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsRevenueAds.h"
#include "game/util/Extentions.h"
#include "sdk/AdsNetwork.h"

namespace {

// The SDK's notices come in a stream, most of them while nobody reads debug lines: they are
// formatted only when someone would.
bool Tracing() { return engine::Debug::Wanted(engine::LogLevel::Debug); }

template <class... Args>
void Trace(fmt::format_string<Args...> f, Args&&... args) {
  // Tested before formatting, so an unwanted line costs no string building. The arguments are
  // still evaluated by the caller, which is why callers with costly ones test Tracing themselves.
  if (!Tracing()) return;
  engine::Debug::Write(engine::LogLevel::Debug, "MediationManager: " + fmt::format(f, std::forward<Args>(args)...));
}

std::string Describe(const char* what, const sdk::AdError& error) {
  return fmt::format("{} (code {}: {})", what, error.code, error.description);
}

}  // namespace

sdk::AdsNetwork& MediationManager::Ads() const { return engine::Engine::Current().System<sdk::AdsNetwork>(); }

// Registration follows the enabled state, and OnDisable undoes it, so the SDK does not keep
// notifying a disabled object.
void MediationManager::OnEnable() { Ads().AddListener(this); }

void MediationManager::OnDisable() { Ads().RemoveListener(this); }

void MediationManager::Init() {
  sdk::AdsNetwork& ads = Ads();
  // The three ad kinds the game uses are named here; the first loads wait for
  // OnInitializationCompleted.
  ads.Init(appKey, {sdk::AdKind::Rewarded, sdk::AdKind::Interstitial, sdk::AdKind::Banner});
  ads.ShouldTrackNetworkState(true);
  ads.SetClientSideCallbacks(true);
  ads.SetAdaptersDebug(false);
  // Just the stored value 1 counts as consent; a stored 2, the popup's decline, is passed on as
  // false. The value is read once here, so the player's answer has to be stored before Init runs.
  ads.SetConsent(SettingsKeys::Mediation_Consent.Get() == 1);
  // From here on the guarded handlers act; before this they return at once.
  adEventsSubscribed_ = true;
  ads.InitAdQuality(appKey);
}

bool MediationManager::IsLoadInterstitialAd() { return Ads().IsInterstitialReady(); }
void MediationManager::LoadInterstitialAd() { Ads().LoadInterstitial(); }
void MediationManager::ShowInterstitialAd(const std::string& placement) { Ads().ShowInterstitial(placement); }
bool MediationManager::IsLoadRewardedAd() { return Ads().IsRewardedAvailable(); }
void MediationManager::ShowRewardedAd(const std::string& placement) { Ads().ShowRewarded(placement); }
void MediationManager::HideBanner() { Ads().HideBanner(); }

// True means that a loaded banner was told to display. Otherwise a new load is scheduled and the
// caller gets false; the banner is not displayed within this call.
bool MediationManager::ShowBanner() {
  if (bannerAdsAvailable) {
    Ads().DisplayBanner();
    return true;
  }
  BannerRetry();
  return false;
}

void MediationManager::LoadBanner() {
  // The ads switch is read at each load, so a retry that was already scheduled also stops here
  // once ads are turned off.
  if (!AdManager::Instance()->IsEnableAds) return;
  Ads().LoadBanner(sdk::BannerPosition::Bottom, true);
  engine::Debug::Log("Start load Banner Ad...");
}

void MediationManager::BannerRetry() {
  // A banner that is already loaded needs no retry.
  if (bannerAdsAvailable) return;
  engine::Debug::Log("Banner Ad Load Failed. Try again after 3s");
  // The delayed step goes through LoadBanner and not straight to the SDK, so the ads switch is
  // checked again when the delay ends.
  Extentions::StartDelayAction(this, 1.f, [this] { LoadBanner(); });
}

// The argument is fixed at 1; the amount named in the SDK's placement is only logged by
// OnRewardedRewarded.
void MediationManager::GetReward() { AdManager::Instance()->PayReward(1); }

void MediationManager::OnApplicationPause(bool isPaused) {
  engine::Debug::Log("MediationManager: application {}", isPaused ? "paused" : "resumed");
  Ads().SetPauseState(isPaused);
}

// ---------------------------------------------------------------------------------------------
// SDK notifications

void MediationManager::OnInitializationCompleted() {
  engine::Debug::Log("MediationManager: ads SDK initialised");
  Ads().ValidateIntegration();
  // The first loads of a session: the banner depends on AdManager's ads switch, the interstitial
  // does not.
  LoadBanner();
  LoadInterstitialAd();
}

// Not held back by adEventsSubscribed_, so revenue is reported whenever the object is listening.
void MediationManager::OnImpressionDataReady(const sdk::ImpressionData& impression) {
  // Checked here as well as in Trace because the revenue text below is formatted before Trace is
  // entered.
  if (Tracing())
    Trace("impression {} unit {} placement {} network {} revenue {}", impression.auctionId, impression.adUnit,
          impression.placement, impression.adNetwork,
          impression.revenue ? fmt::format("{}", *impression.revenue) : std::string("none"));
  // An impression without a network name is reported to neither SDK. One with a name but no
  // revenue goes on, and the two senders drop it themselves.
  if (impression.adNetwork.empty()) return;
  AnalyticsRevenueAds::SendEventAF(impression);
  AnalyticsRevenueAds::SendEventRealtime(impression);
}

void MediationManager::OnBannerLoaded() {
  if (!adEventsSubscribed_) return;
  Trace("banner loaded");
  // Lets the next ShowBanner display the banner instead of scheduling a load.
  bannerAdsAvailable = true;
}

void MediationManager::OnBannerLoadFailed(const sdk::AdError& error) {
  if (!adEventsSubscribed_) return;
  if (Tracing()) Trace("{}", Describe("banner load failed", error));
  // Has to be cleared before BannerRetry, which returns early while the flag is true.
  bannerAdsAvailable = false;
  BannerRetry();
}

void MediationManager::OnBannerClicked() { Trace("banner clicked"); }
void MediationManager::OnBannerScreenPresented() { Trace("banner screen presented"); }
void MediationManager::OnBannerScreenDismissed() { Trace("banner screen dismissed"); }
void MediationManager::OnBannerLeftApplication() { Trace("banner left application"); }

void MediationManager::OnInterstitialReady() { Trace("interstitial ready"); }

void MediationManager::OnInterstitialLoadFailed(const sdk::AdError& error) {
  if (!adEventsSubscribed_) return;
  if (Tracing()) Trace("{}", Describe("interstitial load failed", error));
  // The pause keeps a lasting failure, such as a lost connection, from turning into an unbroken
  // run of requests. Each new failure schedules the next try, with no upper limit.
  Extentions::StartDelayAction(this, 1.f, [this] { LoadInterstitialAd(); });
}

void MediationManager::OnInterstitialOpened() { Trace("interstitial opened"); }
void MediationManager::OnInterstitialShowSucceeded() { Trace("interstitial show succeeded"); }

void MediationManager::OnInterstitialShowFailed(const sdk::AdError& error) {
  if (!adEventsSubscribed_) return;
  if (Tracing()) Trace("{}", Describe("interstitial show failed", error));
  // A failed show asks for a new ad at once, without the pause used after a failed load.
  LoadInterstitialAd();
}

void MediationManager::OnInterstitialClicked() { Trace("interstitial clicked"); }

void MediationManager::OnInterstitialClosed() {
  if (!adEventsSubscribed_) return;
  Trace("interstitial closed");
  // Cleared before the reload, so other code that reads the shared flag, such as
  // AppOpenAdManager::ShowAd, no longer sees an ad as showing.
  DynamicValue::isShowingAds = false;
  LoadInterstitialAd();
}

void MediationManager::OnRewardedOpened() { Trace("rewarded video opened"); }
void MediationManager::OnRewardedStarted() { Trace("rewarded video started"); }
void MediationManager::OnRewardedEnded() { Trace("rewarded video ended"); }
void MediationManager::OnRewardedShowFailed(const sdk::AdError& error) {
  if (Tracing()) Trace("{}", Describe("rewarded video show failed", error));
}
void MediationManager::OnRewardedLoadFailed(const sdk::AdError& error) {
  if (Tracing()) Trace("{}", Describe("rewarded video load failed", error));
}

void MediationManager::OnRewardedAvailabilityChanged(bool available) {
  Trace("rewarded video availability changed: {}", available);
}

void MediationManager::OnRewardedRewarded(const sdk::RewardPlacement& placement) {
  if (!adEventsSubscribed_) return;
  engine::Debug::Log("MediationManager: rewarded {} {} ({})", placement.rewardAmount, placement.rewardName,
                     placement.placementName);
  // The payout hangs on this notice and not on OnRewardedClosed, so closing a video does not pay
  // by itself.
  GetReward();
}

void MediationManager::OnRewardedClosed() {
  if (!adEventsSubscribed_) return;
  Trace("rewarded video closed");
  // Only the shared flag is reset; unlike the interstitial, no new load is requested here.
  DynamicValue::isShowingAds = false;
}

// The SDK reports foreground while the handler expects paused, hence the negation: a return to the
// foreground becomes isPaused false.
void MediationManager::OnAppStateChanged(bool foreground) { OnApplicationPause(!foreground); }
