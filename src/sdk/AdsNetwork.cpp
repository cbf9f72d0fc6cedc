/*
 * Simulates an ad network in-process: loads finish on timers, a fill rate decides whether an ad
 * arrives, and a full-screen ad is a record with a countdown that is closed through PressClose.
 * Requests change state and queue their notifications; PreUpdate advances the timers and then
 * delivers the queue, so listeners are not called from inside a request. Interstitial, rewarded
 * and app-open ads share one screen record, so one is refused while another is up. The mediated
 * units need Init first, whereas app-open ads are tracked one by one under an id.
 */
#include "sdk/AdsNetwork.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/AdsListener.h"

namespace sdk {

namespace {

// Timers count down by frame times; this absorbs the float drift of many small steps.
constexpr float kTimerSlack = 1e-4f;

// These names also go into the impression data, as adUnit and inside instanceName, so changing one
// changes what listeners receive.
const char* UnitName(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Rewarded:
      return "rewarded_video";
    case AdKind::Banner:
      return "banner";
    case AdKind::AppOpen:
      return "app_open";
  }
  return "unknown";
}

}  // namespace

const char* ToString(AdKind kind) { return UnitName(kind); }

AdsNetwork::AdsNetwork(engine::Engine& engine)
    // Its own generator: whether an ad fills must never shift the gameplay sequence.
    : engine_(engine), random_(engine.settings().seed ^ 0xAD5AD5AD5ull) {}

AdsNetwork::~AdsNetwork() = default;

// Null and repeated pointers are ignored, so a listener added twice still hears each call once and
// needs one removal.
void AdsNetwork::AddListener(AdsListener* listener) {
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

// During a dispatch the slot is only nulled: erasing would shift later listeners down, and the
// loop in Notify would skip one.
void AdsNetwork::RemoveListener(AdsListener* listener) {
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it == listeners_.end()) return;
  if (dispatchDepth_ > 0)
    *it = nullptr;  // compacted when the dispatch ends
  else
    listeners_.erase(it);
}

// Queues a call for the listeners. The list is read at delivery, so a listener added after the
// event but before delivery still hears it, and one removed in between does not.
template <class F>
void AdsNetwork::Notify(F call) {
  Post([this, call = std::move(call)] {
    ++dispatchDepth_;
    // Indexing against the current size keeps the loop valid when a handler adds a listener and
    // the vector reallocates.
    for (size_t i = 0; i < listeners_.size(); ++i)
      if (AdsListener* listener = listeners_[i]) call(*listener);
    if (--dispatchDepth_ == 0) std::erase(listeners_, nullptr);
  });
}

// Queues one handler call for one app-open ad. The ad is looked up by id when the action runs, so
// a call for an ad destroyed meanwhile is dropped; the arguments are kept by value.
template <class Member, class... Args>
void AdsNetwork::DeliverAppOpen(AppOpenAdId id, Member member, Args... args) {
  Post([this, id, member, args...] {
    auto found = appOpenAds_.find(id);
    if (found == appOpenAds_.end()) return;
    // A copy: the handler may destroy its own advertisement.
    auto handler = found->second.handlers.*member;
    if (handler) handler(args...);
  });
}

bool AdsNetwork::Fills(float rate) {
  if (!(rate > 0.f)) return false;
  if (rate >= 1.f) return true;
  return random_.value() < rate;
}

bool AdsNetwork::HasUnit(AdKind kind) const { return std::find(units_.begin(), units_.end(), kind) != units_.end(); }

// Load and rewarded retry share secondsToEvent, so a pending retry is cancelled as the load takes
// the timer over.
void AdsNetwork::StartLoad(Unit& unit) {
  unit.state = UnitState::Loading;
  unit.retryPending = false;
  unit.secondsToEvent = settings_.loadDelaySeconds;
}

// ---------------------------------------------------------------------------------------------
// Frame

void AdsNetwork::PreUpdate() {
  // Unscaled time keeps loads and ad countdowns independent of the game's time scale.
  const float dt = engine_.unscaledDeltaTime();

  if (initStarted_ && !initialized_) {
    secondsToInit_ -= dt;
    if (secondsToInit_ <= kTimerSlack) {
      initialized_ = true;
      Notify([](AdsListener& l) { l.OnInitializationCompleted(); });
      // Rewarded videos start loading by themselves here; interstitials and banners wait for their
      // load calls.
      if (HasUnit(AdKind::Rewarded)) StartLoad(rewarded_);
    }
  }
  // This countdown runs only while somebody waits; the first waiter sets it in
  // InitializeAdNetwork.
  if (!adNetworkInitWaiters_.empty()) {
    secondsToAdNetworkInit_ -= dt;
    if (secondsToAdNetworkInit_ <= kTimerSlack) {
      adNetworkInitialized_ = true;
      std::vector<AdapterStatus> statuses{{settings_.networkName, true, "Ready"}};
      for (auto& waiter : adNetworkInitWaiters_) Post([waiter = std::move(waiter), statuses] { waiter(statuses); });
      adNetworkInitWaiters_.clear();
    }
  }
  // Timers advance before the queue is delivered, so a load that ends in this frame is also
  // announced in it.
  AdvanceUnits(dt);
  AdvanceScreen(dt);

  // What a notification posts is delivered next frame, so a handler can never loop us here.
  delivering_.swap(pending_);
  for (auto& action : delivering_) action();
  delivering_.clear();
}

void AdsNetwork::AdvanceUnits(float dt) {
  // due takes dt off the timer as it tests it, so the checks below look at the state first and
  // leave idle timers alone.
  auto due = [dt](Unit& unit) {
    unit.secondsToEvent -= dt;
    return unit.secondsToEvent <= kTimerSlack;
  };
  if (interstitial_.state == UnitState::Loading && due(interstitial_)) FinishInterstitialLoad();
  if (rewarded_.state == UnitState::Loading && due(rewarded_)) FinishRewardedLoad();
  // A load that fails on the line above reaches this check in the same frame, so its retry wait
  // already loses dt: 10 seconds with a dt of 0.5 leaves 9.5.
  if (rewarded_.state == UnitState::Idle && rewarded_.retryPending && due(rewarded_)) StartLoad(rewarded_);
  if (banner_.state == UnitState::Loading && due(banner_)) FinishBannerLoad();
  for (auto it = appOpenAds_.begin(); it != appOpenAds_.end();) {
    AppOpenAd& ad = it->second;
    if (ad.state == UnitState::Loading) {
      ad.secondsToLoad -= dt;
      if (ad.secondsToLoad <= kTimerSlack) {
        FinishAppOpenLoad(it->first, ad);
        // An ad that did not fill is dropped at once; its callback is already queued and needs no
        // entry. erase returns the next iterator, so the loop must not step again.
        if (ad.state != UnitState::Ready) {
          it = appOpenAds_.erase(it);
          continue;
        }
      }
    }
    ++it;
  }
}

// Runs the countdown of the ad on screen, which stands still while paused_ is set. Reaching zero
// does not close the ad; it lets PressClose succeed.
void AdsNetwork::AdvanceScreen(float dt) {
  if (!screen_.visible || paused_) return;
  screen_.secondsLeft = std::max(0.f, screen_.secondsLeft - dt);
  if (screen_.secondsLeft > kTimerSlack) return;
  screen_.secondsLeft = 0.f;
  screen_.canClose = true;
  // This point is reached each frame until the ad is closed, so the flag keeps the ended notice to
  // one per video.
  if (screen_.kind == AdKind::Rewarded && !rewardedEndedSent_) {
    rewardedEndedSent_ = true;
    Notify([](AdsListener& l) { l.OnRewardedEnded(); });
  }
}

// Returns why an ad can't be shown, or nullopt if it can. The busy screen is tested first, so that
// error wins even when the ad is not ready either.
std::optional<AdError> AdsNetwork::ShowRefusal(bool ready, const char* notReady) const {
  if (screen_.visible) return AdError{AdErrorCode::kAlreadyShowing, "another advertisement is on screen"};
  if (!ready) return AdError{AdErrorCode::kNotReady, notReady};
  return std::nullopt;
}

// Overwrites the shared screen record, so callers must pass ShowRefusal first. A negative length
// counts as zero, but the ad still can't be closed until AdvanceScreen has run.
bool AdsNetwork::OpenScreen(AdKind kind, std::string placement, float seconds) {
  screen_.visible = true;
  screen_.kind = kind;
  screen_.placement = std::move(placement);
  screen_.secondsLeft = std::max(0.f, seconds);
  screen_.canClose = false;
  rewardedEndedSent_ = false;
  return true;
}

// The counter is shared with app-open ads, so auction ids may skip: after house-1, an app-open
// show makes the next one house-3.
ImpressionData AdsNetwork::MakeImpression(AdKind kind, const std::string& placement, double revenue) {
  ++impressionCount_;
  ImpressionData data;
  data.auctionId = fmt::format("house-{}", impressionCount_);
  data.adUnit = UnitName(kind);
  data.country = settings_.country;
  data.placement = placement;
  data.adNetwork = settings_.networkName;
  data.instanceName = fmt::format("house_{}", UnitName(kind));
  data.precision = "BID";
  // Without positive revenue both fields keep their defaults. A revenue of 0.012 is scaled to
  // 12000000 and written as 0000000000b71b00.
  if (revenue > 0.0) {
    data.revenue = revenue;
    // Opaque to the game, as a real network's encrypted CPM is.
    data.encryptedCPM = fmt::format("{:016x}", static_cast<uint64_t>(std::llround(revenue * 1e9)));
  }
  return data;
}

// ---------------------------------------------------------------------------------------------
// Mediation side

void AdsNetwork::Init(std::string /*appKey*/, std::vector<AdKind> units) {
  if (initStarted_) {
    engine::Debug::LogWarning("AdsNetwork: Init called again; the first initialisation stands");
    return;
  }
  initStarted_ = true;
  units_ = std::move(units);
  // Until PreUpdate has counted this down, interstitial and banner loads are answered with
  // kNotInitialized.
  secondsToInit_ = settings_.initDelaySeconds;
}

void AdsNetwork::InitAdQuality(std::string /*appKey*/) { adQualityStarted_ = true; }

void AdsNetwork::ValidateIntegration() {
  std::string units;
  // The separator is left out while units is still empty, which gives "interstitial, banner".
  for (AdKind kind : units_) units += fmt::format("{}{}", units.empty() ? "" : ", ", UnitName(kind));
  engine::Debug::Log("AdsNetwork: integration check passed (units: {}; consent: {}; network tracking: {})",
                     units.empty() ? "none" : units, consent_ ? "given" : "not given",
                     trackNetworkState_ ? "on" : "off");
}

// A ready unit announces itself again instead of reloading. During a running load the call adds
// nothing, as that load's result answers it.
void AdsNetwork::LoadInterstitial() {
  if (!initialized_ || !HasUnit(AdKind::Interstitial)) {
    AdError error{AdErrorCode::kNotInitialized, "the interstitial unit is not initialised"};
    Notify([error](AdsListener& l) { l.OnInterstitialLoadFailed(error); });
    return;
  }
  if (interstitial_.state == UnitState::Ready) {
    Notify([](AdsListener& l) { l.OnInterstitialReady(); });
    return;
  }
  if (interstitial_.state == UnitState::Idle) StartLoad(interstitial_);
}

void AdsNetwork::FinishInterstitialLoad() {
  if (Fills(settings_.fillRate)) {
    interstitial_.state = UnitState::Ready;
    Notify([](AdsListener& l) { l.OnInterstitialReady(); });
  } else {
    // No retry is scheduled here, unlike for rewarded videos; another attempt takes another
    // LoadInterstitial.
    interstitial_.state = UnitState::Idle;
    AdError error{AdErrorCode::kNoFill, "no fill"};
    Notify([error](AdsListener& l) { l.OnInterstitialLoadFailed(error); });
  }
}

void AdsNetwork::ShowInterstitial(std::string placement) {
  if (auto error = ShowRefusal(interstitial_.state == UnitState::Ready, "no interstitial is ready")) {
    Notify([error = *error](AdsListener& l) { l.OnInterstitialShowFailed(error); });
    return;
  }
  // Showing spends the ad, so the next show needs a new load first.
  interstitial_.state = UnitState::Idle;
  // The impression has to be built before OpenScreen, which moves the placement away.
  ImpressionData impression = MakeImpression(AdKind::Interstitial, placement, settings_.interstitialRevenue);
  OpenScreen(AdKind::Interstitial, std::move(placement), settings_.interstitialSeconds);
  Notify([](AdsListener& l) { l.OnInterstitialOpened(); });
  Notify([](AdsListener& l) { l.OnInterstitialShowSucceeded(); });
  Notify([impression](AdsListener& l) { l.OnImpressionDataReady(impression); });
}

void AdsNetwork::FinishRewardedLoad() {
  if (Fills(settings_.fillRate)) {
    rewarded_.state = UnitState::Ready;
    Notify([](AdsListener& l) { l.OnRewardedAvailabilityChanged(true); });
  } else {
    // A miss leaves the unit idle with a retry pending, which AdvanceUnits counts down and turns
    // into a new load without the game asking.
    rewarded_.state = UnitState::Idle;
    rewarded_.retryPending = true;
    rewarded_.secondsToEvent = settings_.rewardedRetrySeconds;
    AdError error{AdErrorCode::kNoFill, "no fill"};
    Notify([error](AdsListener& l) { l.OnRewardedLoadFailed(error); });
  }
}

void AdsNetwork::ShowRewarded(std::string placement) {
  if (auto error = ShowRefusal(rewarded_.state == UnitState::Ready, "no rewarded video is available")) {
    Notify([error = *error](AdsListener& l) { l.OnRewardedShowFailed(error); });
    return;
  }
  // The video is spent, and no new one loads while it is on screen; PressClose starts that load.
  rewarded_.state = UnitState::Idle;
  ImpressionData impression = MakeImpression(AdKind::Rewarded, placement, settings_.rewardedRevenue);
  OpenScreen(AdKind::Rewarded, std::move(placement), settings_.rewardedSeconds);
  Notify([](AdsListener& l) { l.OnRewardedAvailabilityChanged(false); });
  Notify([](AdsListener& l) { l.OnRewardedOpened(); });
  Notify([](AdsListener& l) { l.OnRewardedStarted(); });
  Notify([impression](AdsListener& l) { l.OnImpressionDataReady(impression); });
}

void AdsNetwork::LoadBanner(BannerPosition position, bool /*adaptive*/) {
  if (!initialized_ || !HasUnit(AdKind::Banner)) {
    AdError error{AdErrorCode::kNotInitialized, "the banner unit is not initialised"};
    Notify([error](AdsListener& l) { l.OnBannerLoadFailed(error); });
    return;
  }
  // The position is stored even when a load is already running, so the latest call decides it.
  bannerPosition_ = position;
  if (banner_.state == UnitState::Loading) return;
  // A banner on show goes down while its replacement loads; clearing the flag also lets
  // DisplayBanner record a new impression.
  bannerVisible_ = false;
  StartLoad(banner_);
}

void AdsNetwork::FinishBannerLoad() {
  if (!Fills(settings_.fillRate)) {
    banner_.state = UnitState::Idle;
    AdError error{AdErrorCode::kNoFill, "no fill"};
    Notify([error](AdsListener& l) { l.OnBannerLoadFailed(error); });
    return;
  }
  banner_.state = UnitState::Ready;
  Notify([](AdsListener& l) { l.OnBannerLoaded(); });
  // A loaded banner shows itself unless the game hid banners.
  if (!bannerHidden_) DisplayBanner();
}

// Records an impression when the banner turns visible, so repeated calls add none but hiding and
// displaying again does. Before a banner is ready it just lifts the hiding, and FinishBannerLoad
// shows the banner later.
void AdsNetwork::DisplayBanner() {
  bannerHidden_ = false;
  if (banner_.state != UnitState::Ready || bannerVisible_) return;
  bannerVisible_ = true;
  ImpressionData impression = MakeImpression(AdKind::Banner, "DefaultBanner", settings_.bannerRevenue);
  Notify([impression](AdsListener& l) { l.OnImpressionDataReady(impression); });
}

// The unit keeps its state, so DisplayBanner can bring a loaded banner back without a new load.
void AdsNetwork::HideBanner() {
  bannerHidden_ = true;
  bannerVisible_ = false;
}

// bannerHidden_ is kept, so a hidden banner's successor stays hidden too.
void AdsNetwork::DestroyBanner() {
  banner_ = Unit{};
  bannerVisible_ = false;
}

bool AdsNetwork::ClickBanner(bool leavesApplication) {
  if (!bannerVisible_) return false;
  Notify([](AdsListener& l) { l.OnBannerClicked(); });
  if (leavesApplication) {
    Notify([](AdsListener& l) { l.OnBannerLeftApplication(); });
  } else {
    Notify([](AdsListener& l) { l.OnBannerScreenPresented(); });
    Notify([](AdsListener& l) { l.OnBannerScreenDismissed(); });
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Ad network side

void AdsNetwork::InitializeAdNetwork(std::function<void(const std::vector<AdapterStatus>&)> done) {
  if (!done) return;
  // Even when the answer is known the callback is posted, so it does not run inside this call.
  if (adNetworkInitialized_) {
    std::vector<AdapterStatus> statuses{{settings_.networkName, true, "Ready"}};
    Post([done = std::move(done), statuses] { done(statuses); });
    return;
  }
  // A later waiter joins the running countdown and does not prolong it.
  if (adNetworkInitWaiters_.empty()) secondsToAdNetworkInit_ = settings_.initDelaySeconds;
  adNetworkInitWaiters_.push_back(std::move(done));
}

// Each call makes its own entry, so several ads can load side by side. The caller learns the id
// through done, once the load has filled.
void AdsNetwork::LoadAppOpenAd(std::string adUnitId, AppOpenLoaded done) {
  AppOpenAdId id = nextAppOpenId_++;
  AppOpenAd& ad = appOpenAds_[id];
  ad.adUnitId = std::move(adUnitId);
  ad.secondsToLoad = settings_.loadDelaySeconds;
  ad.loaded = std::move(done);
  ad.responseId = fmt::format("house-app-open-{}", id);
}

void AdsNetwork::FinishAppOpenLoad(AppOpenAdId id, AppOpenAd& ad) {
  auto rate = settings_.unitFillRates.find(ad.adUnitId);
  // A rate set for this ad unit replaces the general one. An empty unit id does not fill and uses
  // up no random draw.
  bool fills = !ad.adUnitId.empty() && Fills(rate != settings_.unitFillRates.end() ? rate->second : settings_.fillRate);
  // Taken out of the entry first, because AdvanceUnits erases a failed ad right after this call.
  AppOpenLoaded done = std::move(ad.loaded);
  if (fills) {
    ad.state = UnitState::Ready;
    if (done) Post([done, id] { done(id, nullptr); });
    return;
  }
  ad.state = UnitState::Idle;
  AdError error = ad.adUnitId.empty() ? AdError{AdErrorCode::kUnknownAd, "no ad unit given"}
                                      : AdError{AdErrorCode::kNoFill, "no fill for " + ad.adUnitId};
  // The pointer refers to the error stored in the queued action, so a callback that needs it later
  // must copy it. Id 0 goes with a failure, a null error with success.
  if (done) Post([done, error] { done(0, &error); });
}

// The state stays Ready after a show, so the shown flag is what limits an ad to one showing.
bool AdsNetwork::CanShowAppOpenAd(AppOpenAdId ad) const {
  auto it = appOpenAds_.find(ad);
  return it != appOpenAds_.end() && it->second.state == UnitState::Ready && !it->second.shown;
}

// Handlers are read at delivery, so ones set just after ShowAppOpenAd still hear the opening. An
// unknown id is ignored.
void AdsNetwork::SetAppOpenAdHandlers(AppOpenAdId ad, AppOpenAdHandlers handlers) {
  auto it = appOpenAds_.find(ad);
  if (it != appOpenAds_.end()) it->second.handlers = std::move(handlers);
}

void AdsNetwork::ShowAppOpenAd(AppOpenAdId id) {
  auto it = appOpenAds_.find(id);
  if (it == appOpenAds_.end()) {
    engine::Debug::LogWarning("AdsNetwork: app-open advertisement {} does not exist (destroyed or never loaded)", id);
    return;
  }
  if (auto error = ShowRefusal(CanShowAppOpenAd(id), "the app-open advertisement was already shown")) {
    DeliverAppOpen(id, &AppOpenAdHandlers::onFullScreenContentFailed, *error);
    return;
  }
  AppOpenAd& ad = it->second;
  ad.shown = true;
  // Counted by hand because app-open ads bypass MakeImpression: their impression and payment reach
  // the ad's own handlers, not the listeners.
  ++impressionCount_;
  // PressAd and PressClose find the ad's handlers through this id.
  screenAppOpen_ = id;
  OpenScreen(AdKind::AppOpen, ad.adUnitId, settings_.appOpenSeconds);
  // The amount is scaled by a million and rounded: 0.005 becomes 5000.
  AdValue value{std::llround(settings_.appOpenRevenue * 1e6), "USD"};
  DeliverAppOpen(id, &AppOpenAdHandlers::onFullScreenContentOpened);
  DeliverAppOpen(id, &AppOpenAdHandlers::onImpressionRecorded);
  DeliverAppOpen(id, &AppOpenAdHandlers::onPaid, value);
}

// An ad destroyed while on screen leaves the screen up. It can still be closed, and its remaining
// handler calls are dropped at delivery.
void AdsNetwork::DestroyAppOpenAd(AppOpenAdId ad) { appOpenAds_.erase(ad); }

std::string AdsNetwork::AppOpenResponseInfo(AppOpenAdId ad) const {
  auto it = appOpenAds_.find(ad);
  if (it == appOpenAds_.end()) return {};
  return fmt::format("response {} from adapter {} for ad unit {}", it->second.responseId, settings_.networkName,
                     it->second.adUnitId);
}

void AdsNetwork::OpenAdInspector(std::function<void(const AdError*)> closed) {
  if (!closed) return;
  // Readiness is taken at the time of the call, so initialisation that finishes before delivery
  // does not change the answer.
  bool ready = adNetworkInitialized_;
  Post([closed = std::move(closed), ready] {
    AdError error{AdErrorCode::kNotInitialized, "the ad network is not initialised"};
    closed(ready ? nullptr : &error);
  });
}

// Repeating the current state is ignored, so listeners hear only changes.
void AdsNetwork::SetApplicationForeground(bool foreground) {
  if (foreground == foreground_) return;
  foreground_ = foreground;
  Notify([foreground](AdsListener& l) { l.OnAppStateChanged(foreground); });
}

// ---------------------------------------------------------------------------------------------
// Front ends

bool AdsNetwork::PressClose() {
  if (!screen_.visible || !screen_.canClose) return false;
  AdKind kind = screen_.kind;
  // Kind and placement are taken out first, as the reset below clears the record to make room for
  // the next ad.
  std::string placement = std::move(screen_.placement);
  screen_ = AdScreen{};
  switch (kind) {
    case AdKind::Interstitial:
      Notify([](AdsListener& l) { l.OnInterstitialClosed(); });
      break;
    case AdKind::Rewarded: {
      // The reward is granted on closing, and closing needs a finished countdown, so a video still
      // running pays nothing.
      RewardPlacement reward{std::move(placement), settings_.rewardName, settings_.rewardAmount};
      Notify([reward](AdsListener& l) { l.OnRewardedRewarded(reward); });
      Notify([](AdsListener& l) { l.OnRewardedClosed(); });
      StartLoad(rewarded_);
      break;
    }
    case AdKind::AppOpen: {
      AppOpenAdId id = screenAppOpen_;
      screenAppOpen_ = 0;
      DeliverAppOpen(id, &AppOpenAdHandlers::onFullScreenContentClosed);
      break;
    }
    case AdKind::Banner:
      break;
  }
  return true;
}

// A press counts while the ad is up, even before it can be closed, and neither closes it nor stops
// its countdown.
bool AdsNetwork::PressAd() {
  if (!screen_.visible) return false;
  switch (screen_.kind) {
    case AdKind::Interstitial:
      Notify([](AdsListener& l) { l.OnInterstitialClicked(); });
      break;
    case AdKind::Rewarded: {
      // The placement is copied, not moved, because PressClose still needs it for the reward.
      RewardPlacement placement{screen_.placement, settings_.rewardName, settings_.rewardAmount};
      Notify([placement](AdsListener& l) { l.OnRewardedClicked(placement); });
      break;
    }
    case AdKind::AppOpen: {
      DeliverAppOpen(screenAppOpen_, &AppOpenAdHandlers::onClicked);
      break;
    }
    case AdKind::Banner:
      break;
  }
  return true;
}

// Sets the hold afresh from the screen's current state, so it has to run again after an ad closes
// for the clock to go on. Without an AdsNetwork system the clock is released.
void HoldGameUnderAd(engine::Engine& engine) {
  const AdsNetwork* ads = engine.FindSystem<AdsNetwork>();
  engine.SetGameClockHeld(ads && ads->screen().visible);
}

}  // namespace sdk
