/*
 * Screens appear and disappear by toggling their whole game object.
 */
#include "game/ui/shell/View.h"

#include "engine/core/GameObject.h"

void View::Show() { gameObject()->SetActive(true); }

void View::Hide() { gameObject()->SetActive(false); }
