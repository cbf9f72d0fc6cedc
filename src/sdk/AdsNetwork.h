#pragma once
// The in-house ads network: interstitial, rewarded, banner and app-open units that load after a
// delay and fill at a set rate, a full-screen "ad on screen" with a countdown and a close action
// that the front ends draw and the bot presses, and the SDK notifications (AdsListener, app-open
// handlers), all delivered on the main thread in PreUpdate (Deliveries). Clocks are unscaled, so
// ads run while the game is paused. Reached as engine.System<sdk::AdsNetwork>().

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Random.h"
#include "sdk/AdsTypes.h"

namespace engine {
class Engine;
}

namespace sdk {

class AdsListener;

// Front ends and tests set these; they are read when a load, show or impression happens.
struct AdsSettings {
  float initDelaySeconds = 0.5f;
  float loadDelaySeconds = 1.f;
  float fillRate = 1.f;  // chance in [0, 1] that a load fills
  // Fill rate of particular app-open ad units, overriding fillRate (to test fallback chains).
  std::map<std::string, float> unitFillRates;
  float rewardedRetrySeconds = 10.f;  // the network reloads rewarded ads by itself
  float interstitialSeconds = 5.f;    // countdown before the close action is offered
  float rewardedSeconds = 15.f;
  float appOpenSeconds = 3.f;
  std::string rewardName = "Reward";
  int rewardAmount = 1;
  std::string country = "US";
  std::string networkName = "house";  // ad network named in impressions
  double interstitialRevenue = 0.004;
  double rewardedRevenue = 0.012;
  double bannerRevenue = 0.0004;
  double appOpenRevenue = 0.003;
};

// The full-screen advertisement the front end must draw, if any.
struct AdScreen {
  bool visible = false;
  AdKind kind = AdKind::Interstitial;
  std::string placement;  // placement name, or the ad unit of an app-open ad
  float secondsLeft = 0.f;
  bool canClose = false;
};

// Handlers attached to one app-open advertisement before it is shown.
struct AppOpenAdHandlers {
  std::function<void(const AdValue&)> onPaid;
  std::function<void()> onImpressionRecorded;
  std::function<void()> onClicked;
  std::function<void()> onFullScreenContentOpened;
  std::function<void()> onFullScreenContentClosed;
  std::function<void(const AdError&)> onFullScreenContentFailed;
};

class AdsNetwork : public engine::EngineSystem {
 public:
  using AppOpenAdId = int;  // 0 names no advertisement
  using AppOpenLoaded = std::function<void(AppOpenAdId ad, const AdError* error)>;

  explicit AdsNetwork(engine::Engine& engine);
  ~AdsNetwork() override;

  int Order() const override { return Place(engine::PreUpdateOrder::Deliveries); }
  void PreUpdate() override;

  AdsSettings& settings() { return settings_; }

  void AddListener(AdsListener* listener);
  void RemoveListener(AdsListener* listener);

  // ---- mediation side: interstitial, rewarded, banner ----
  // Starts the units; OnInitializationCompleted follows after the init delay, and rewarded ads
  // then load by themselves. The house network needs no key; it is accepted for the interface's
  // sake, never stored or logged.
  void Init(std::string appKey, std::vector<AdKind> units);
  bool initialized() const { return initialized_; }
  void SetConsent(bool consent) { consent_ = consent; }
  bool consent() const { return consent_; }
  void ShouldTrackNetworkState(bool track) { trackNetworkState_ = track; }
  void SetClientSideCallbacks(bool enabled) { clientSideCallbacks_ = enabled; }
  void SetAdaptersDebug(bool enabled) { adaptersDebug_ = enabled; }
  void InitAdQuality(std::string appKey);
  bool adQualityStarted() const { return adQualityStarted_; }
  // Logs which units are set up; never the key.
  void ValidateIntegration();
  // While paused (the application is in the background) the on-screen countdown holds.
  void SetPauseState(bool paused) { paused_ = paused; }

  void LoadInterstitial();
  bool IsInterstitialReady() const { return interstitial_.state == UnitState::Ready; }
  void ShowInterstitial(std::string placement);

  bool IsRewardedAvailable() const { return rewarded_.state == UnitState::Ready; }
  void ShowRewarded(std::string placement);

  void LoadBanner(BannerPosition position, bool adaptive);
  void DisplayBanner();
  void HideBanner();
  void DestroyBanner();
  bool bannerLoaded() const { return banner_.state == UnitState::Ready; }
  bool bannerVisible() const { return bannerVisible_; }
  BannerPosition bannerPosition() const { return bannerPosition_; }

  // ---- ad network side: app-open advertisements ----
  void SetTestDeviceIds(std::vector<std::string> ids) { testDeviceIds_ = std::move(ids); }
  void InitializeAdNetwork(std::function<void(const std::vector<AdapterStatus>&)> done);
  bool adNetworkInitialized() const { return adNetworkInitialized_; }
  // `done` receives the new advertisement, or 0 and the error.
  void LoadAppOpenAd(std::string adUnitId, AppOpenLoaded done);
  bool CanShowAppOpenAd(AppOpenAdId ad) const;
  void SetAppOpenAdHandlers(AppOpenAdId ad, AppOpenAdHandlers handlers);
  void ShowAppOpenAd(AppOpenAdId ad);
  void DestroyAppOpenAd(AppOpenAdId ad);
  std::string AppOpenResponseInfo(AppOpenAdId ad) const;
  // The inspector is a developer view; here it closes at once, reporting an error when the ad
  // network has not been initialised.
  void OpenAdInspector(std::function<void(const AdError*)> closed);
  // Front ends report focus changes; listeners hear OnAppStateChanged.
  void SetApplicationForeground(bool foreground);

  // ---- front ends ----
  const AdScreen& screen() const { return screen_; }
  // The close action: only once the countdown has run out. Returns whether it closed.
  bool PressClose();
  // A click on the advertisement on screen.
  bool PressAd();
  // A click on the banner; it opens a landing view in the game, or leaves the application.
  bool ClickBanner(bool leavesApplication = false);

  int impressionCount() const { return impressionCount_; }

 private:
  enum class UnitState { Idle, Loading, Ready };
  struct Unit {
    UnitState state = UnitState::Idle;
    float secondsToEvent = 0.f;  // to the end of a load or to a retry
    bool retryPending = false;
  };
  struct AppOpenAd {
    std::string adUnitId;
    UnitState state = UnitState::Loading;
    float secondsToLoad = 0.f;
    bool shown = false;
    AppOpenLoaded loaded;
    AppOpenAdHandlers handlers;
    std::string responseId;
  };

  template <class F>
  void Notify(F call);
  // Calls one handler of an app-open ad at delivery time, if the ad still exists.
  template <class Member, class... Args>
  void DeliverAppOpen(AppOpenAdId id, Member member, Args... args);
  void Post(std::function<void()> action) { pending_.push_back(std::move(action)); }
  bool Fills(float rate);
  void StartLoad(Unit& unit);
  void AdvanceUnits(float dt);
  void AdvanceScreen(float dt);
  void FinishInterstitialLoad();
  void FinishRewardedLoad();
  void FinishBannerLoad();
  void FinishAppOpenLoad(AppOpenAdId id, AppOpenAd& ad);
  bool OpenScreen(AdKind kind, std::string placement, float seconds);
  // Why a full-screen ad cannot show now, if it cannot.
  std::optional<AdError> ShowRefusal(bool ready, const char* notReady) const;
  ImpressionData MakeImpression(AdKind kind, const std::string& placement, double revenue);
  bool HasUnit(AdKind kind) const;

  engine::Engine& engine_;
  AdsSettings settings_;
  engine::RandomGenerator random_;

  std::vector<AdsListener*> listeners_;
  int dispatchDepth_ = 0;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> delivering_;

  bool initStarted_ = false;
  bool initialized_ = false;
  float secondsToInit_ = 0.f;
  std::vector<AdKind> units_;
  bool consent_ = false;
  bool trackNetworkState_ = false;
  bool clientSideCallbacks_ = false;
  bool adaptersDebug_ = false;
  bool adQualityStarted_ = false;
  bool paused_ = false;

  Unit interstitial_;
  Unit rewarded_;
  Unit banner_;
  bool bannerVisible_ = false;
  bool bannerHidden_ = false;
  BannerPosition bannerPosition_ = BannerPosition::Bottom;

  bool adNetworkInitialized_ = false;
  std::vector<std::function<void(const std::vector<AdapterStatus>&)>> adNetworkInitWaiters_;
  float secondsToAdNetworkInit_ = 0.f;
  std::vector<std::string> testDeviceIds_;
  std::map<AppOpenAdId, AppOpenAd> appOpenAds_;
  AppOpenAdId nextAppOpenId_ = 1;
  bool foreground_ = true;

  AdScreen screen_;
  AppOpenAdId screenAppOpen_ = 0;
  bool rewardedEndedSent_ = false;
  int impressionCount_ = 0;
};

// What a phone does while a full-screen advertisement covers the game: game time stands still
// until it closes (its own countdown runs on unscaled time). Front ends call this before every
// tick; without an ads network it does nothing.
void HoldGameUnderAd(engine::Engine& engine);

}  // namespace sdk
