#pragma once
// One star of the rating request: a lit picture and a button that reports the star's index to
// the callback the popup gave it. Its click listener lives while the star is shown.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class UIButton;
}  // namespace engine

class StarBtn : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> imgSelect;
  engine::Ref<engine::UIButton> btn;
  int indexStar = 0;
  std::function<void(int)> action;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void InitBtnStar(std::function<void(int)> callback);
  void OnClick();
  void SelectStar();
  void UnSelectStar();
};
