#include "game/ui/shell/LoadingProgress.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace LoadingProgress {

std::string PercentText(float fraction) {
  // nearbyint rounds half to even under the default rounding mode, as the bar's label always did.
  return std::to_string(static_cast<int>(std::nearbyint(fraction * 100.f))) + " %";
}

engine::Vector3 CarPosition(const engine::Vector3& p1, const engine::Vector3& p2, float fraction) {
  engine::Vector3 p = p1;
  p.x = p1.x + fraction * (p2.x - p1.x);
  return p;
}

void Show(engine::UIImage* bar, engine::UIText* label, engine::Transform* car, const engine::Vector3& p1,
          const engine::Vector3& p2, float fraction) {
  if (bar) bar->SetFillAmount(fraction);
  if (label) label->text = PercentText(fraction);
  if (car) car->SetPosition(CarPosition(p1, p2, fraction));
}

}  // namespace LoadingProgress
