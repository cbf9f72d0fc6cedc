#pragma once
// The game's one entry point for interstitial, rewarded and banner advertisements. Owns the
// switch for interstitials and banners and the pending reward callback; delegates to the
// IMediationManager on its first child object; reports every advertisement shown to analytics
// and attribution; sets DynamicValue::isShowingAds. Kept alive across scene loads.

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "game/util/Singleton.h"

namespace engine {
class Component;
}
class IMediationManager;

class AdManager : public Singleton<AdManager> {
 public:
  using OnRewarded = std::function<void(int)>;
  using Callback = std::function<void()>;

  void Awake() override;

  // Takes the IMediationManager of the first child object and starts it (once, from the loading
  // screen).
  void Init();
  IMediationManager* mediation() const;

  bool ShowInterstitialAd(const std::string& placement);
  // `callback` runs (on a later frame) only if the reward is earned; false when nothing was shown.
  bool ShowRewardedAd(OnRewarded callback, const std::string& placement);
  // The same, where an advertisement pays for an in-game item.
  bool BuyItemByRewardedAd(OnRewarded callback, const std::string& placement);
  // id 1: interstitial, 2: rewarded, through the mediation layer; 0 shows nothing and is true;
  // any other id is false.
  bool ShowAd(const std::string& placement, int id = 1);
  bool ShowAd(const std::string& placement, Callback onOpened, Callback onClosed, Callback onAdClicked,
              OnRewarded onGetReward, int id = 1);
  void RegisterInterstitialListener(Callback onOpened, Callback onClosed, Callback onAdClicked, OnRewarded onGetReward);

  bool ShowBanner(int bannerId = 1);
  bool HideBanner(int bannerId = 1);
  // True while ads are switched off; otherwise whether the mediation layer has one ready.
  bool IsLoadedInter();
  bool IsLoadedRV();

  // The view manager's notice popup.
  void Notice(const std::string& contain);
  // Set by the view manager when it comes up; until then notices go to the log.
  static inline std::function<void(const std::string&)> showNotice;

  // Called by the mediation layer when a reward is earned: pays the pending callback once.
  void PayReward(int amount);

  Callback onOpening;
  Callback onClosed;
  Callback onAdClicked;
  Callback onLoaded;
  std::function<void(const std::string&)> onFailedToLoad;
  OnRewarded onGetReward;
  bool IsEnableAds = true;

 private:
  IMediationManager* mediation_ = nullptr;
  engine::Ref<engine::Component> mediationComponent_;  // reads null once the layer is destroyed
};
