#pragma once
// The start-up scene's backdrop: the game's title behind the consent popup and the start-up bar.
// A View with no behaviour of its own.

#include "game/ui/shell/View.h"

class SplashScreen : public View {};
