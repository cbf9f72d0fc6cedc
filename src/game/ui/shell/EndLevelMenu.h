#pragma once
// Shared half of the win and lose screens: the coins of the level, the arrow sweeping a
// multiplier bar and the bonus it points at, the rewarded claim of that bonus, and the home,
// upgrade and gold-mode ways out. Reads Gold_In_Level and the player's level number; the claim
// pays through GameManager::ChangeCoin (which posts CHANGE_COIN).

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ui/shell/View.h"

namespace engine {
class GameObject;
class RectTransform;
class UIButton;
class UIText;
}  // namespace engine

class EndLevelMenu : public View {
 public:
  engine::Ref<engine::UIButton> HomeBtn;
  engine::Ref<engine::UIButton> claimGoldAds;
  engine::Ref<engine::UIButton> btnUpgrade;
  engine::Ref<engine::UIText> gold;
  engine::Ref<engine::RectTransform> arrow;
  float min_dist_arrow = -300.f;
  float max_dist_arrow = 300.f;
  // Half-widths of the x4, x2 and x1 zones around the bar's centre; 0 < x5D < x3D < x2D.
  float x5D = 60.f;
  float x3D = 160.f;
  float x2D = 260.f;
  float speed_arrow = 400.f;  // local units per second
  engine::Ref<engine::GameObject> hand;
  engine::Ref<engine::GameObject> goldFx;
  // Child 0: marker once gold mode has been opened; child 2: marker before the first opening.
  engine::Ref<engine::GameObject> btnMode2;

  void Update() override;

  void GoHome();
  void OnClickClamAds();
  void BtnMode2();
  void BtnUpgrade();
  void arrow_spin();
  void multi_number_spin();

  // The bonus for coins `g` with the arrow at local x: 4g in the centre zone, 2g in the next,
  // g in the widest, 0 beyond it. Each zone includes its inner edge and excludes its outer one.
  static int BonusAt(float x, int g, float x5D, float x3D, float x2D);

  bool isActive() const { return active; }
  int currentEarning() const { return earning; }

 protected:
  // The frame time the arrow moves by.
  virtual float ArrowDeltaTime() const = 0;
  // What the label shows for the current bonus.
  virtual int LabelAmount(int bonus) const = 0;
  // Wires home, claim, upgrade and gold mode; resets the label and the claim feedback.
  void ShowCommon();
  // Home and upgrade from level 3 on; the gold-mode button and its markers.
  void ShowLevelButtons();
  void UnwireButtons();

  engine::Vector2 direction{0.f, 0.f};
  bool active = true;
  int earning = 0;
};
