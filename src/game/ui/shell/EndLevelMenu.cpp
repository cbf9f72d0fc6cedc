/*
 * Turns the position of a sweeping arrow into a coin bonus and pays it once after a rewarded ad.
 * While active is true, Update moves the arrow and then recomputes earning and the label from its
 * new place. The ad's callback pays earning and clears active, which stops the sweep and blocks a
 * second payment. ShowCommon and UnwireButtons are a pair for derived screens to call around each
 * showing.
 */
#include "game/ui/shell/EndLevelMenu.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/core/DynamicValue.h"
#include "game/core/GameManager.h"
#include "game/data/GameData.h"
#include "game/services/AdManager.h"
#include "game/ui/shell/GoldModeEntry.h"
#include "game/ui/shell/UIManager.h"
#include "game/util/SetActive.h"

namespace {
constexpr engine::Vector2 kRight{1.f, 0.f};
constexpr engine::Vector2 kLeft{-1.f, 0.f};

}  // namespace

// Zones are half-open from the left on both sides of the centre: each includes its left edge and
// excludes its right one. With widths 60, 160 and 260, x = -60 gives 4g but x = 60 gives 2g, and x
// = -260 gives g but x = 260 gives 0. The product is taken in 64 bits, so g = 1,000,000,000 in the
// centre reaches 4,000,000,000 and is then cut to 2,147,483,647.
int EndLevelMenu::BonusAt(float x, int g, float x5D, float x3D, float x2D) {
  int64_t factor = 0;
  if ((-x2D <= x && x < -x3D) || (x3D <= x && x < x2D))
    factor = 1;
  else if ((-x3D <= x && x < -x5D) || (x5D <= x && x < x3D))
    factor = 2;
  else if (-x5D <= x && x < x5D)
    factor = 4;
  // A coin amount is 32 bits; a huge level total saturates instead of wrapping negative.
  const int64_t bonus = factor * static_cast<int64_t>(g);
  return static_cast<int>(std::clamp<int64_t>(bonus, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void EndLevelMenu::Update() {
  if (!active) return;
  arrow_spin();
  multi_number_spin();
}

// Any direction other than kRight moves left, including the initial zero vector. The turn is
// decided on the unclamped x, then the position is clamped: from 298 with a step of 6.4 the arrow
// reaches 304.4, turns left and is placed at 300.
void EndLevelMenu::arrow_spin() {
  if (!arrow) return;
  engine::Transform* t = arrow->transform();
  engine::Vector3 p = t->localPosition();
  const float step = speed_arrow * ArrowDeltaTime();
  const float x = direction == kRight ? p.x + step : p.x - step;
  if (x >= max_dist_arrow)
    direction = kLeft;
  else if (x <= min_dist_arrow)
    direction = kRight;
  p.x = std::clamp(x, min_dist_arrow, max_dist_arrow);
  t->SetLocalPosition(p);
}

// Without an arrow x counts as 0, the centre of the bar. earning keeps the full bonus that a claim
// pays; the label shows whatever LabelAmount makes of it.
void EndLevelMenu::multi_number_spin() {
  const float x = arrow ? arrow->transform()->localPosition().x : 0.f;
  earning = BonusAt(x, DynamicValue::Gold_In_Level, x5D, x3D, x2D);
  if (gold) gold->text = "x " + std::to_string(LabelAmount(earning));
}

// Adds handlers without clearing old ones, so UnwireButtons has to run between two calls or one
// press would act twice. It leaves active alone.
void EndLevelMenu::ShowCommon() {
  if (HomeBtn) HomeBtn->onClick.AddListener([this] { GoHome(); });
  if (claimGoldAds) claimGoldAds->onClick.AddListener([this] { OnClickClamAds(); });
  if (btnUpgrade) btnUpgrade->onClick.AddListener([this] { BtnUpgrade(); });
  if (engine::UIButton* mode2 = ButtonOf(btnMode2)) mode2->onClick.AddListener([this] { BtnMode2(); });

  if (gold) gold->text = "x " + std::to_string(DynamicValue::Gold_In_Level);
  if (claimGoldAds) claimGoldAds->gameObject()->SetActive(true);
  SetActive(hand, false);
  SetActive(goldFx, false);
}

void EndLevelMenu::ShowLevelButtons() {
  const bool later = GameData::userData.curentLevelNum > 2;
  if (HomeBtn) HomeBtn->gameObject()->SetActive(later);
  if (btnUpgrade) btnUpgrade->gameObject()->SetActive(later);
  GoldModeEntry::UpdateButton(btnMode2.Get());
}

void EndLevelMenu::UnwireButtons() {
  if (HomeBtn) HomeBtn->onClick.RemoveAllListeners();
  if (claimGoldAds) claimGoldAds->onClick.RemoveAllListeners();
  if (btnUpgrade) btnUpgrade->onClick.RemoveAllListeners();
  if (engine::UIButton* mode2 = ButtonOf(btnMode2)) mode2->onClick.RemoveAllListeners();
}

void EndLevelMenu::GoHome() {
  UIManager::Instance()->ClearHistoryBtn();
  if (GameManager* gm = GameManager::Instance()) gm->GoHome();
}

void EndLevelMenu::OnClickClamAds() {
  engine::Ref<EndLevelMenu> self = this;
  AdManager::Instance()->ShowRewardedAd(
      [self](int) {
        EndLevelMenu* menu = self.Get();
        if (!menu || !menu->active) return;  // gone, or this showing's bonus is already paid
        menu->active = false;
        // What the arrow points at now, not when the button was pressed.
        if (GameManager* gm = GameManager::Instance()) gm->ChangeCoin(menu->earning);
        SetActive(menu->hand, true);
        SetActive(menu->goldFx, true);
        if (menu->claimGoldAds) menu->claimGoldAds->gameObject()->SetActive(false);
      },
      "Click_more_reward_on_end_level");
}

void EndLevelMenu::BtnMode2() { GoldModeEntry::Request(this); }

void EndLevelMenu::BtnUpgrade() {
  AdManager::Instance()->ShowInterstitialAd("into_upgrade");
  // Set before GoHome, so the flag is already up when the home flow starts. The ad call takes no
  // callback and nothing here depends on its outcome.
  DynamicValue::openUpgrade = true;
  UIManager::Instance()->ClearHistoryBtn();
  if (GameManager* gm = GameManager::Instance()) gm->GoHome();
}
