#pragma once
// Flickers the image on its object through random pictures for two seconds of real time, as a
// placeholder before an ability button shows its real icon; `onEndAnim` then runs (the ability
// button sets it to reveal the icon). Random picks come from the cosmetic generator.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class SpriteRandomize : public engine::Behaviour {
 public:
  std::vector<std::string> sprites;
  bool start = false;
  std::function<void()> onEndAnim;

  void Update() override;
  // A flicker cut short by hiding does not resume on its own when the button shows again.
  void OnDisable() override;

  void StartRand();
  void RandomingImage();
};
