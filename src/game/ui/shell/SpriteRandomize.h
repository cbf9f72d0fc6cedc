#pragma once
// Flickers the image on its object through random pictures for two seconds of real time, as a
// placeholder before an ability button shows its real icon; then the ability button on the same
// object (found when shown) reveals it through OnEndAmin, and `onEndAnim` runs if set. Random
// picks come from the cosmetic generator.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class AbilityBtnHandel;

class SpriteRandomize : public engine::Behaviour {
 public:
  std::vector<std::string> sprites;
  bool start = false;
  std::function<void()> onEndAnim;
  engine::Ref<AbilityBtnHandel> abilityBtnHandel;

  void OnEnable() override;
  void Update() override;
  // A flicker cut short by hiding does not resume on its own when the button shows again.
  void OnDisable() override;

  void StartRand();
  void RandomingImage();
};
