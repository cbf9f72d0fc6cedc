#pragma once
// One offer slot of the ability choice: shows an ability's icon, frame, name and one line of what
// it does after a short
// roll (taps are ignored while it rolls) and hands the offered record to its callback when
// picked. Reads the ability catalogue; posts no events.

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/scheduler/Routine.h"
#include "game/data/AbilityBtnType.h"

namespace engine {
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

class AbilityBtnHandel : public engine::Behaviour {
 public:
  using Callback = std::function<void(const AbilityBtnType&)>;

  static constexpr float kRollSeconds = 0.8f;

  engine::Ref<engine::UIImage> imgIcon;
  engine::Ref<engine::UIImage> imgFrame;
  engine::Ref<engine::UIButton> btn;  // found on this object when empty
  Callback m_OnClick;
  AbilityBtnType m_Type;
  engine::Ref<engine::GameObject> fakeIcon;
  engine::Ref<engine::GameObject> effSlot;
  bool isGift = false;
  engine::Ref<engine::UIText> pw_name;
  engine::Ref<engine::UIText> description;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void SetData(const AbilityBtnType& ability, Callback callback);
  void OnClick();
  void RunAnim();
  void OnEndAmin();

  // True while the roll runs and taps are ignored.
  bool rolling() const { return rolling_; }

 private:
  engine::RoutineHandle rollRoutine_;
  bool rolling_ = false;
};
