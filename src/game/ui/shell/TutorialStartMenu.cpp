/*
 * Showing the screen stops game time and starts a looping hand tween; the button asks UIManager to
 * go back, which hides this screen and so runs OnDisable, where time restarts and the tween ends.
 */
#include "game/ui/shell/TutorialStartMenu.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "game/ui/shell/UIManager.h"

void TutorialStartMenu::OnEnable() {
  engine::Time::SetTimeScale(0.f);
  if (btnOk) btnOk->onClick.AddListener([this] { BackBtn(); });
  if (engine::Transform* t = hand.Get(); t && handSwing > 0.f) {
    // Remembered once, because hiding can stop the hand mid-swing and a later reading would shift
    // the centre. With home 100 and swing 70 it moves between 30 and 170.
    if (!handHomeKnown_) {
      handHomeX_ = t->localPosition().x;
      handHomeKnown_ = true;
    }
    // The game is frozen, so the swing runs on real time.
    engine::Vector3 start = t->localPosition();
    start.x = handHomeX_ - handSwing;
    t->SetLocalPosition(start);
    engine::Tweens::LocalMoveX(t, handHomeX_ + handSwing, kHandSwingSeconds)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true);
  }
}

void TutorialStartMenu::OnDisable() {
  engine::Time::SetTimeScale(1.f);
  if (btnOk) btnOk->onClick.RemoveAllListeners();
  if (engine::Transform* t = hand.Get()) engine::Tweens::Kill(t);
}

void TutorialStartMenu::BackBtn() { UIManager::Instance()->GoBack(); }
