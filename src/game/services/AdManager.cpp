/*
 * Passes requests for advertisements to the mediation layer and keeps the callbacks that belong to
 * the current one. Init must find the layer first; until then, or once it is destroyed,
 * mediation() gives null and requests to show an advertisement through it return false. A rewarded
 * request stores its callback before the ad is started, and PayReward later takes it out and runs
 * it.
 */
#include "game/services/AdManager.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/DynamicValue.h"
#include "game/data/GameData.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/AttributionEvents.h"
#include "game/services/IMediationManager.h"

void AdManager::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void AdManager::Init() {
  // Both are cleared first, so a failed search leaves advertisements off instead of keeping an
  // earlier layer.
  mediation_ = nullptr;
  mediationComponent_ = nullptr;
  engine::Transform* root = gameObject()->transform();
  engine::GameObject* child = root->childCount() > 0 ? root->GetChild(0)->gameObject() : nullptr;
  IMediationManager* found = child ? child->GetComponent<IMediationManager>() : nullptr;
  if (!found) {
    engine::Debug::LogError("AdManager: the first child of \"{}\" has no mediation layer; advertisements are off",
                            gameObject()->name());
    return;
  }
  mediation_ = found;
  // The interface pointer cannot tell whether its object still exists. The same object is
  // therefore also held as a component reference, which can.
  mediationComponent_ = dynamic_cast<engine::Component*>(found);
  mediation_->Init();
}

IMediationManager* AdManager::mediation() const { return mediationComponent_ ? mediation_ : nullptr; }

bool AdManager::ShowInterstitialAd(const std::string& placement) {
  if (!IsEnableAds) return false;
  IMediationManager* layer = mediation();
  if (!layer || !layer->IsLoadInterstitialAd()) {
    // Nothing is ready, so a load is requested for a later call; this one still returns false.
    if (layer) layer->LoadInterstitialAd();
    DynamicValue::isShowingAds = false;
    return false;
  }
  bool shown = ShowAd(placement, 1);
  AnalyticsEvents::InterstitialShow(GameData::userData.curentLevelNum, placement);
  DynamicValue::isShowingAds = true;
  AttributionEvents::InterstitialShow();
  return shown;
}

bool AdManager::ShowRewardedAd(OnRewarded callback, const std::string& placement) {
  if (DynamicValue::isTestAds) {
    // In test mode the reward of 1 is paid at once, inside this call, and the result is still
    // false because no advertisement was shown. Callers must not read false as "not paid".
    if (callback) callback(1);
    return false;
  }
  IMediationManager* layer = mediation();
  if (!layer || !layer->IsLoadRewardedAd()) {
    Notice("No Ad to load !");
    DynamicValue::isShowingAds = false;
    return false;
  }
  // Registered before the ad starts, so the reward finds its callback. The three nulls drop what
  // an earlier advertisement left behind.
  RegisterInterstitialListener(nullptr, nullptr, nullptr, [callback](int amount) {
    if (callback) callback(amount);
  });
  bool shown = ShowAd(placement, 2);
  AnalyticsEvents::RewardedVideoShow(GameData::userData.curentLevelNum, placement);
  DynamicValue::isShowingAds = true;
  AttributionEvents::RewardedVideoShow();
  return shown;
}

bool AdManager::BuyItemByRewardedAd(OnRewarded callback, const std::string& placement) {
  return ShowRewardedAd(std::move(callback), placement);
}

// True means that the request was passed on, not that the layer reported success. For id 0 it is
// true even with no layer.
bool AdManager::ShowAd(const std::string& placement, int id) {
  if (id == 0) return true;
  if (id != 1 && id != 2) return false;
  IMediationManager* layer = mediation();
  if (!layer) return false;
  if (id == 1)
    layer->ShowInterstitialAd(placement);
  else
    layer->ShowRewardedAd(placement);
  return true;
}

bool AdManager::ShowAd(const std::string& placement, Callback onOpened, Callback onClosedCallback,
                       Callback onAdClickedCallback, OnRewarded onGetRewardCallback, int id) {
  // The new callbacks replace the old ones even when the call below returns false.
  RegisterInterstitialListener(std::move(onOpened), std::move(onClosedCallback), std::move(onAdClickedCallback),
                               std::move(onGetRewardCallback));
  return ShowAd(placement, id);
}

void AdManager::RegisterInterstitialListener(Callback onOpened, Callback onClosedCallback, Callback onAdClickedCallback,
                                             OnRewarded onGetRewardCallback) {
  onOpening = std::move(onOpened);
  onClosed = std::move(onClosedCallback);
  onAdClicked = std::move(onAdClickedCallback);
  onGetReward = std::move(onGetRewardCallback);
}

bool AdManager::ShowBanner(int /*bannerId*/) {
  if (!IsEnableAds) return false;
  IMediationManager* layer = mediation();
  if (!layer) return false;
  try {
    return layer->ShowBanner();
  } catch (const std::exception& e) {
    // An exception from the layer stops here and counts as a banner that was not shown.
    engine::Debug::LogError("AdManager: showing the banner failed: {}", e.what());
    return false;
  }
}

bool AdManager::HideBanner(int /*bannerId*/) {
  // Not tied to IsEnableAds, so a banner already on screen can still be removed after
  // advertisements are switched off.
  if (IMediationManager* layer = mediation()) layer->HideBanner();
  return true;
}

bool AdManager::IsLoadedInter() {
  if (!IsEnableAds) return true;
  IMediationManager* layer = mediation();
  return layer && layer->IsLoadInterstitialAd();
}

bool AdManager::IsLoadedRV() {
  if (!IsEnableAds) return true;
  IMediationManager* layer = mediation();
  return layer && layer->IsLoadRewardedAd();
}

void AdManager::Notice(const std::string& contain) {
  if (showNotice)
    showNotice(contain);
  else
    engine::Debug::Log("Notice: {}", contain);
}

void AdManager::PayReward(int amount) {
  // One advertisement pays one reward: the slot is emptied before the call, so a repeated
  // notification (or a rewarded ad shown without a new callback) cannot pay an old caller again.
  OnRewarded pending = std::move(onGetReward);
  // A moved-from std::function may still hold something, so it is emptied explicitly. Doing this
  // before the call also keeps a callback that the reward code itself registers for a next
  // advertisement.
  onGetReward = nullptr;
  if (pending) pending(amount);
}
