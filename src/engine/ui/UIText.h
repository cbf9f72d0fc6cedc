#pragma once
// A text label in the UI: the string, its size in canvas units, colour and alignment in its
// rectangle. What font draws it is the front end's choice.

#include <string>

#include "engine/render/TextAnchor.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

class UIText : public UIGraphic {
 public:
  std::string text;
  int fontSize = 36;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
};

}  // namespace engine
